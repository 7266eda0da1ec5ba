// Input events of the display: touches with phases, taps, hardware keys, text field input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class DisplayObject;
class TextField;

using ListenerId = std::uint64_t; // 0 is never a listener

enum class TouchPhase { began, moved, ended, cancelled };
const char* phaseName(TouchPhase phase); // "began", "moved", "ended", "cancelled"

// Positions are stage (content) coordinates.
struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    double x = 0;
    double y = 0;
    double xStart = 0;
    double yStart = 0;
    int id = 0;                      // one id per finger; the mouse is 0
    DisplayObject* target = nullptr; // the object whose listener is called
};

// A press and release on the spot, delivered after the touch's "ended".
struct TapEvent {
    double x = 0;
    double y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

// Hardware keys: keyName "back" (Escape, Backspace in the window host), phase "down" or "up".
struct KeyEvent {
    std::string keyName;
    std::string phase;
};

// Text field input: phase "began", "editing", "submitted" or "ended".
struct UserInputEvent {
    std::string phase;
    std::string text;          // the field's text now
    std::string oldText;       // before this edit ("editing")
    std::string newCharacters; // what this edit typed ("editing")
    TextField* target = nullptr;
};

// Listeners return true when they handled the event, so it goes no further.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;
using KeyListener = std::function<bool(const KeyEvent&)>;
using UserInputListener = std::function<void(const UserInputEvent&)>;

} // namespace platform
