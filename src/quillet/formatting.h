// Element formatting: bold and italic faces, super- and subscripts, and the CSS-like properties
// an element carries in its attributes or its style attribute.
#pragma once

#include "quillet/layout_call.h"

#include <optional>
#include <string>

namespace quillet {

// The size keyword factor of a value ("x-small" 0.625 ... "xx-large" 2.55), 1 for anything else.
double sizeKeywordFactor(const std::string& value);

// A length: its leading integer (14 without one) times the keyword factor; 0 gives the default;
// "pt" is 4/3 of a unit; "em" is that many of the default.
std::optional<double> readLength(const std::optional<std::string>& value,
                                 std::optional<double> defaultValue = std::nullopt);

// The formatting record of an element; `attr` may gain the element's style properties.
Attributes formattingRecord(const Settings& settings, const std::string& tag, Attributes& attr);

// Builds the element's record and applies it to the call's settings.
void applyElementFormatting(Call& call, const std::string& tag, Attributes& attr);

} // namespace quillet
