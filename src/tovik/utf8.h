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

// How a decoder reads bytes that are not well-formed UTF-8.
enum class Utf8Rule {
    // Well-formed characters only: no overlong forms, no encoded surrogates, nothing above
    // U+10FFFF. A lead byte takes the continuation bytes that fit it, so a cut sequence is one
    // ill-formed piece and the byte that broke it starts the next; every other byte that starts
    // no character (a stray continuation byte, 0xC0, 0xC1, 0xF5 and up) is a piece of its own.
    // An ill-formed piece reads as U+FFFD.
    strict,
    // The layout engine's, which its stored layouts keep: a lead byte from 0xC0 up announces one
    // (up to 0xDF), two (up to 0xEF) or three continuation bytes, and when they all follow the
    // bits are read as they stand, overlong forms, surrogates and numbers above U+10FFFF
    // included. A byte that starts no such whole sequence (a stray continuation byte, a cut
    // sequence's lead) is a character of one byte whose code point is the byte's value, as in
    // Latin-1; the bytes after it are read afresh.
    lenient,
};

// One character read at `at`: its code point, its bytes and whether they made a whole character
// by the rule (false for an ill-formed piece or a one-byte stand-in).
struct Utf8Character {
    char32_t codePoint = 0;
    size_t length = 0; // at least 1; 0 only at or past the end
    bool whole = false;
};
Utf8Character decodeUtf8(std::string_view text, size_t at, Utf8Rule rule = Utf8Rule::strict);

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
