/*
 * Cuts, trims, recases and form-encodes byte strings without consulting the locale. The character
 * tests at the top know ASCII alone, so the bytes of a multi-byte UTF-8 character are neither
 * spaces nor letters and pass through the case changes untouched. The trimming variants all end in
 * ltrim and rtrim, and split and trimValue build on them. Nothing here keeps state between calls,
 * and apart from the list form of trim the functions return new values.
 */
#include "tovik/text.h"

namespace tovik {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isWordByte(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '\'';
}
char toUpper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
char toLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
// Returns -1 for a byte that is no hex digit, which unescape tests before it uses the value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

std::optional<int> digitsAt(const std::string& text, size_t at, size_t count) {
    // The limit of 9 digits keeps the value at 999999999 or less, which fits a 32-bit int. `at` is
    // compared with the size before the subtraction, which would otherwise wrap around.
    if (count == 0 || count > 9 || at > text.size() || count > text.size() - at) {
        return std::nullopt;
    }
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!isAsciiDigit(text[i])) {
            return std::nullopt;
        }
        // For "021118" with at = 2 and count = 2, the value goes from 0 to 1 to 11.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::vector<std::string> split(const std::string& text, const std::string& separator,
                               bool trimEach) {
    std::vector<std::string> pieces;
    // Searching for an empty separator would match at every position without moving on, so the
    // text is returned as one piece.
    if (separator.empty()) {
        if (!text.empty()) {
            pieces.push_back(trimEach ? trim(text) : text);
        }
        return pieces;
    }
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        // Empty pieces in the middle are kept: ",a,,b," gives "a", "" and "b".
        if (start > 0 || at > 0) { // an empty first piece is dropped
            pieces.push_back(text.substr(start, at - start));
        }
        start = at + separator.size();
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    if (trimEach) {
        trim(pieces);
    }
    return pieces;
}

std::string ltrim(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && isSpace(text[first])) {
        ++first;
    }
    return text.substr(first);
}

std::string rtrim(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1])) {
        --end;
    }
    return text.substr(0, end);
}

std::string trim(const std::string& text) {
    return ltrim(rtrim(text));
}

std::optional<std::string> trim(const std::string& text, bool emptyToNothing) {
    std::string result = trim(text);
    if (emptyToNothing && result.empty()) {
        return std::nullopt;
    }
    return result;
}

std::vector<std::string>& trim(std::vector<std::string>& list) {
    for (auto& item : list) {
        item = trim(item);
    }
    return list;
}

// Looks one level deep, so texts in nested lists or maps stay as they are. With emptyToNothing a
// blank element becomes null but keeps its place, and the list keeps its length.
nlohmann::json trimValue(nlohmann::json value, bool emptyToNothing) {
    auto trimText = [emptyToNothing](const std::string& text) -> nlohmann::json {
        auto result = trim(text, emptyToNothing);
        return result ? nlohmann::json(*result) : nlohmann::json();
    };
    if (value.is_string()) {
        return trimText(value.get<std::string>());
    }
    if (value.is_array()) {
        for (auto& item : value) {
            if (item.is_string()) {
                item = trimText(item.get<std::string>());
            }
        }
    }
    return value;
}

std::string capitalize(const std::string& text) {
    std::string result = text;
    size_t i = 0;
    while (i < result.size()) {
        if (!isLetter(result[i])) {
            ++i;
            continue;
        }
        result[i] = toUpper(result[i]);
        // The rest of the word is lowered, and an apostrophe does not end it: "don't STOP" becomes
        // "Don't Stop".
        for (++i; i < result.size() && isWordByte(result[i]); ++i) {
            result[i] = toLower(result[i]);
        }
    }
    return result;
}

std::string setCase(const std::string& caseName, const std::string& text) {
    // Only the case name is trimmed and lowered, so " Title " is accepted; the spaces of `text`
    // are kept.
    std::string name = trim(caseName);
    for (auto& c : name) {
        c = toLower(c);
    }
    std::string result = text;
    if (name == "lowercase") {
        for (auto& c : result) {
            c = toLower(c);
        }
    } else if (name == "uppercase") {
        for (auto& c : result) {
            c = toUpper(c);
        }
    } else if (name == "capitalize" || name == "title") {
        result = capitalize(result);
    }
    return result;
}

std::string escape(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and pass the test for control
        // bytes below 32. "&" is 0x26 and is written "%26".
        auto byte = static_cast<unsigned char>(c);
        if (c == '&' || c == '=' || c == '+' || byte < 32 || byte == 127) {
            result += '%';
            result += digits[byte >> 4];
            result += digits[byte & 15];
        } else if (c == ' ') {
            result += '+';
        } else {
            result += c;
        }
    }
    return result;
}

std::string unescape(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            result += ' ';
            continue;
        }
        // Both digits must lie inside the text; otherwise the percent sign is copied as it stands,
        // as in "100%". "%2B" gives 2 * 16 + 11 = 43, a plus sign, which is not then turned into a
        // space because the index moves past it.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            result += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace tovik
