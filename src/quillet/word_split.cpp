#include "quillet/word_split.h"

#include "quillet/value_text.h"
#include "tovik/utf8.h"

#include <cstdint>

namespace quillet {

namespace {

// The character starting at `at`, read by the engine's rule (a stray byte is a character of its
// own): the break rules and the stored layouts depend on it.
tovik::Utf8Character characterAt(std::string_view text, size_t at) {
    return tovik::decodeUtf8(text, at, tovik::Utf8Rule::lenient);
}

// The start of the character that ends `text`.
size_t lastCharacterStart(std::string_view text) {
    size_t at = text.size();
    while (at > 0) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 || text.size() - at >= 4) {
            break;
        }
    }
    return at;
}

// Letters of scripts that write no spaces between words: CJK ideographs, kana and the CJK
// symbols and full-width forms.
bool isSpacelessLetter(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters a line must not start with: closing punctuation, small kana, the prolonged sound
// mark and the Latin marks that follow a word.
bool closesOrFollows(char32_t c) {
    switch (c) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0x3009:
    case 0x300B:
    case 0x3017:
    case 0x3019:
    case 0x301F:
    case 0x30FC:
    case 0x30FB:
    case 0x3005:
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0xFF5D:
    case 0xFF3D:
    case ',':
    case '.':
    case ';':
    case ':':
    case '!':
    case '?':
    case ')':
    case ']':
    case '}':
    case 0x2019:
    case 0x201D:
    case 0x00BB:
    case 0x2026:
        return true;
    default:
        return false;
    }
}

// Characters a line must not end with: opening punctuation.
bool opens(char32_t c) {
    switch (c) {
    case 0xFF08:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3008:
    case 0x300A:
    case 0x3016:
    case 0x3018:
    case 0x301D:
    case 0xFF5B:
    case 0xFF3B:
    case '(':
    case '[':
    case '{':
    case 0x2018:
    case 0x201C:
    case 0x00AB:
        return true;
    default:
        return false;
    }
}

bool breaksBetween(char32_t before, char32_t after) {
    return (isSpacelessLetter(before) || isSpacelessLetter(after)) && !closesOrFollows(after) &&
           !opens(before);
}

} // namespace

bool breaksBetweenLetters(std::string_view before, std::string_view after) {
    if (before.empty() || after.empty()) {
        return false;
    }
    const char32_t last = characterAt(before, lastCharacterStart(before)).codePoint;
    return breaksBetween(last, characterAt(after, 0).codePoint);
}

size_t lastBreakOpportunity(std::string_view text) {
    char32_t after = 0;
    for (size_t end = text.size(); end > 0;) {
        const size_t start = lastCharacterStart(text.substr(0, end));
        const char32_t c = characterAt(text, start).codePoint;
        if ((c < 0x80 && isWhiteSpace(char(c))) || c == '-') {
            return end;
        }
        if (after != 0 && breaksBetween(c, after)) {
            return end;
        }
        after = c;
        end = start;
    }
    return 0;
}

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
        char32_t previous = 0;
        while (end < text.size() && inWord(text[end])) {
            const tovik::Utf8Character c = characterAt(text, end);
            if (previous != 0 && breaksBetween(previous, c.codePoint)) {
                break;
            }
            previous = c.codePoint;
            end += c.length;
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
