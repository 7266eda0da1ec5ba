// Character references: decimal and named references turned into UTF-8 bytes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quillet::entities {

// The named references known to unescape, name to code point (case-sensitive).
const std::map<std::string, uint32_t>& namedReferences();

// Every "&#DIGITS;" replaced by the bytes of that number; zero, a surrogate or a number above
// U+10FFFF gives U+FFFD.
std::string dec_entity(const std::string& text);
// Nothing for nothing, otherwise dec_entity.
std::optional<std::string> convert(const std::optional<std::string>& text);
// Every "&NAME;", "&#NAME;" and "&#DIGITS;" that names a character replaced by its bytes.
std::string unescape(const std::string& text);
// unescape for a text that the markup parser reads next: a reference that stands for "<" or "&"
// becomes "&lt;" or "&amp;", which the parser reads as that character, never as markup or as the
// start of another reference.
std::string unescapeForMarkup(const std::string& text);

} // namespace quillet::entities
