// Text operations of the utility library: splitting, trimming, case changes and form escapes.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tovik {

// Pieces between literal separators; a leading separator and an empty tail give no piece.
std::vector<std::string> split(const std::string& text, const std::string& separator = ",",
                               bool trimEach = false);

// ASCII "0" to "9" only: any other byte, 0x80 and up included, is not a digit in any locale.
inline bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number written by exactly `count` ASCII digits (1 to 9) at `at`, as in the fixed-width
// fields of "2018-02-11" or "021118": nothing when the text ends first or one of the bytes is no
// digit. A sign, a space or a shorter field is refused, never read.
std::optional<int> digitsAt(const std::string& text, size_t at, size_t count);

std::string trim(const std::string& text);
std::string ltrim(const std::string& text);
std::string rtrim(const std::string& text);
// With emptyToNothing, a result that is the empty text becomes nothing.
std::optional<std::string> trim(const std::string& text, bool emptyToNothing);
// Trims every element in place and returns the list.
std::vector<std::string>& trim(std::vector<std::string>& list);
// Dynamic form: texts and lists of texts are trimmed, other values pass through unchanged.
nlohmann::json trimValue(nlohmann::json value, bool emptyToNothing = false);

// "lowercase", "uppercase", "capitalize"/"title"; "none", empty or unknown leave the text as is.
std::string setCase(const std::string& caseName, const std::string& text);
// Each word (an ASCII letter then letters, digits, "_" and "'") gets one capital letter.
std::string capitalize(const std::string& text);

// Form escapes: "&", "=", "+" and control bytes become %XX, then spaces become "+".
std::string escape(const std::string& text);
std::string unescape(const std::string& text);

} // namespace tovik
