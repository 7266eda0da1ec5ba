// Command lines of plain text ("###reset", "###style, name", "###set, ...", "###textalign, a",
// "###blank, h", "###setline, x, y, n").
#pragma once

#include "quillet/layout_call.h"

#include <string>

namespace quillet {

// Runs the command written after "###" in a trimmed paragraph; unknown commands do nothing.
void runCommandLine(Call& call, const std::string& line);

} // namespace quillet
