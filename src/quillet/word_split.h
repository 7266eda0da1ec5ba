// Cutting a text run into words and the separators after them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillet {

struct Word {
    std::string_view word;      // what must stay on one line
    std::string_view separator; // what follows it (white space, and hyphens unless dash-led)
};

// A run that begins with "-" (after any white space) breaks only at white space and drops its
// leading white space; any other run also breaks after hyphens and keeps its leading white
// space in front of its first word.
std::vector<Word> splitWords(std::string_view text);

} // namespace quillet
