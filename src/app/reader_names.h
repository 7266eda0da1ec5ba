// What screen readers call the app's own objects: dates said in full, and the link pieces of a
// laid-out text.
#pragma once

#include "platform/wallclock.h"

#include <string>

namespace platform {
class DisplayObject;
} // namespace platform

namespace app {

class Strings;

// The date as it is said in the current language: "dimanche 11 février", "Sunday 11 February".
std::string spokenDate(const Strings& strings, const platform::LocalDate& date);

// Every piece of a laid-out text that a tap opens becomes a link named by its words.
void nameLinkPieces(platform::DisplayObject& block);

} // namespace app
