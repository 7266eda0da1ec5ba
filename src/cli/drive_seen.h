// The live display tree as a person sees it: what is shown, on screen and not fully transparent,
// what can be touched, and the texts and names tap-name and the text expectations match.
#pragma once

#include "platform/accessibility.h"
#include "platform/display_object.h"

#include <optional>
#include <string>
#include <vector>

namespace cli::drive {

// What is shown (platform::seenObjects).
using Seen = platform::SeenObject;
using platform::seenObjects;

// The text a text object, wrapped text or text field shows.
std::optional<std::string> textOf(const platform::DisplayObject* o);
// The names tap-name matches: the object's name, a button's label and picture, an image's file,
// a text's text.
std::vector<std::string> namesOf(const platform::DisplayObject* o);

} // namespace cli::drive
