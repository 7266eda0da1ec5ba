// Applying a style record (a style sheet line or a "set" command) to the settings.
#pragma once

#include "quillet/layout_call.h"

#include <string>
#include <vector>

namespace quillet {

// Fields: "set", font, size, line height, red, green, blue, width, opacity, case, alignment,
// space before, space after, first-line indent, left indent, right indent. Empty or missing
// fields, and numeric fields that are not numbers, change nothing.
void applyStyleRecord(Call& call, const std::vector<std::string>& record);

// Applies the sheet's style of that name; false when the sheet has none.
bool applyNamedStyle(Call& call, const std::string& name);

// As applyNamedStyle, printing the missing-style warning when there is none.
void applyStyleOrWarn(Call& call, const std::string& name);

// Alignment from a record, command or property: capitalised; "Right" drops the first-line
// indent; lineX returns to 0.
void applyAlignment(Call& call, const std::string& alignment);

} // namespace quillet
