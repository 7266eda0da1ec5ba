// UTF-8 bytes: code points encoded, characters checked, any bytes made valid text, JSON written
// without ever failing on text that is not UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tovik {

// U+FFFD, the character that stands for bytes or numbers that are not a character.
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The one to four bytes of a code point; a surrogate (U+D800 to U+DFFF) or a number above
// U+10FFFF gives U+FFFD.
std::string utf8(uint32_t codePoint);
void appendUtf8(std::string& out, uint32_t codePoint);

// Bytes of the well-formed character that starts at `at` (1 for ASCII); 0 when none does.
size_t utf8CharacterLength(std::string_view text, size_t at);

bool isValidUtf8(std::string_view text);

// The same text with every ill-formed piece (a stray byte, a cut or overlong sequence, an
// encoded surrogate) replaced by one U+FFFD; valid text comes back unchanged.
std::string validUtf8(std::string_view text);

// The JSON text of a value (indented when `indent` >= 0); bytes that are not UTF-8 are written
// as U+FFFD, so writing never fails.
std::string dumpJson(const nlohmann::json& value, int indent = -1);

} // namespace tovik
