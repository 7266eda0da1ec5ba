// Small operations the screens share: article clean-up, week colours, url encoding, spacers.
#pragma once

#include "platform/color.h"

#include <optional>
#include <string>

namespace platform {
class Group;
class Rect;
} // namespace platform

namespace app {

// The clean-up every HTML text goes through just before layout: no-break spaces become plain
// ones, a space before an inline tag's end moves after it and a full stop after one into it.
std::string fixUpContent(const std::string& text);

// Percent-encoding for share addresses: line feeds become CR LF, every byte but ASCII letters,
// digits and spaces becomes %XX, spaces become %20.
std::string url_encode(const std::string& text);
std::optional<std::string> url_encode(const std::optional<std::string>& text);

// Addresses the app hands to the system: "http://" or "https://" followed by a host, or
// "mailto:" followed by something (schemes in any case). Any other address, or one with spaces
// or control bytes, could open a local file or program, or be read two ways, and is not opened.
bool isOpenableAddress(const std::string& address);
// The http and https ones among them.
bool isWebAddress(const std::string& address);

// The calendar's week colours: entry `week` for weeks 1 to 7, entry 0 for anything else.
platform::Color getWeekColour(std::optional<int> week);
// The frame colour: entry `week` for weeks 1 to 7, the charity's purple for anything else.
platform::Color getBorderColor(std::optional<int> week);
// The shades of those two that texts are written in (palette::weekTextColours).
platform::Color getWeekTextColour(std::optional<int> week);
platform::Color getBorderTextColor(std::optional<int> week);

// An invisible 100-wide rectangle at (0, y), so a scrolled area reaches `height` below `y`.
platform::Rect* addWhiteSpace(platform::Group& group, double y, double height);

} // namespace app
