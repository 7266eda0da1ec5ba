// What a screen reader finds on the screen: the objects shown, each reader element with its role
// and name in reading order, and where a press of one lands.
#pragma once

#include "platform/display_object.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class Stage;

// The role's word in dumps and scripts ("button", "text-field", ...); "" for none.
const char* roleName(AccessibleRole role);
// The role a word names, or none when it names no role.
std::optional<AccessibleRole> roleNamed(const std::string& word);

// An object shown at least partly on the screen: its bounds and the part of them on the screen
// in content units, and whether it or a group above it takes touches or taps.
struct SeenObject {
    DisplayObject* object;
    Bounds bounds;
    Bounds shown;
    bool touchable;
};

// Every object shown (visible, not fully transparent) at least partly inside `screen` and inside
// the scroll views above it, back to front.
std::vector<SeenObject> seenObjects(DisplayObject& root, const Bounds& screen);

// True when the object itself answers touches or taps.
bool answersTouches(const DisplayObject& object);

class ScrollView;

struct ReaderElement {
    DisplayObject* object;
    AccessibleRole role;
    std::string name;
    Bounds bounds;        // in content units; inside a scroll view it may lie outside the screen
    Bounds shown;         // the part on the screen (empty: scrolled out of view)
    bool pressable;       // answers touches or taps
    ScrollView* scroller; // the scroll view holding it, or null
};

// What a reader reads on the stage's screen, in reading order: lines from the top, each from
// the left, and what a scroll view holds, in view or not, read whole where the view stands.
// Objects hidden from readers are skipped with what is under them; a control (anything with a
// role but text and picture) is read as one element; while a reader-modal object is shown,
// only what is under the front-most one is read.
std::vector<ReaderElement> readerElements(Stage& stage);

// Scrolls the element's scroll view so that the element stands in the middle of it, as far as
// the view goes; false when it has none or is there already.
bool scrollIntoView(const ReaderElement& element);

// Where a press of the element touches the screen: the middle of its part on the screen.
Point pressPoint(const ReaderElement& element);

} // namespace platform
