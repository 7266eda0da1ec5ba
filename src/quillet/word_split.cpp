#include "quillet/word_split.h"

#include "quillet/value_text.h"

namespace quillet {

std::vector<Word> splitWords(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && isWhiteSpace(text[start])) {
        ++start;
    }
    const bool dashLed = start < text.size() && text[start] == '-';
    auto inWord = [dashLed](char c) { return !isWhiteSpace(c) && (dashLed || c != '-'); };
    std::vector<Word> words;
    size_t i = dashLed ? start : 0;
    size_t wordStart = i;
    i = start;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && inWord(text[end])) {
            ++end;
        }
        size_t sepEnd = end;
        while (sepEnd < text.size() && !inWord(text[sepEnd])) {
            ++sepEnd;
        }
        words.push_back(
            Word{text.substr(wordStart, end - wordStart), text.substr(end, sepEnd - end)});
        i = sepEnd;
        wordStart = sepEnd;
    }
    return words;
}

} // namespace quillet
