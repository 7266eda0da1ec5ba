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
// space in front of its first word. Letters of scripts written without spaces (Chinese,
// Japanese) are words of their own, but closing punctuation stays with the letter before it
// and opening punctuation with the letter after it.
std::vector<Word> splitWords(std::string_view text);

// Whether a line may break between the character that ends `before` and the one that starts
// `after`, neither of them white space nor a hyphen.
bool breaksBetweenLetters(std::string_view before, std::string_view after);

// The byte just after the last place in `text` where a line may break (after white space or a
// hyphen, or between letters that allow it); 0 when there is none.
size_t lastBreakOpportunity(std::string_view text);

} // namespace quillet
