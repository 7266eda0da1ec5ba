// Reading the engine's option and attribute texts: numbers, percentages, names and colours.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

using Color = std::array<double, 4>;

bool isWhiteSpace(char c);
// The text without white space at either end.
std::string trimmed(const std::string& text);

// A whole decimal number ("12", " -3.5 ", "1e2"); nothing for anything else.
std::optional<double> toNumber(std::string_view text);

// Shortest decimal text with at most 14 significant digits; whole numbers without a point.
std::string formatNumber(double value);

// "P%" of total (rounded, halves up, when total > 1 and not exact), or the value as a number.
std::optional<double> applyPercent(std::string_view value, double total, bool exact = false);

// "left", "right", "center", "top", "bottom" written in lower case become capitalised words.
std::string fixCapsForReferencePoint(std::string_view name);

// A colour text of at least three components as four numbers (0..255 or 0..1 scale).
std::optional<Color> colorFromString(std::string_view text);

// A colour as the display shows it: each component between 0 and 1.
Color displayColor(const Color& color);

std::string toLowerAscii(std::string_view text);

} // namespace quillet
