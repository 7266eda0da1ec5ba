// The scanner shared by the entity decoders and the HTML parser: "&", optional "#", letters
// and digits, ";".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

struct Reference {
    bool hash = false;     // a "#" came after the "&"
    std::string_view name; // the letters and digits, without "#"
};

// Replaces every reference, left to right and without overlap, by what `decode` gives;
// a reference for which it gives nothing stays as written.
template <class Decode> std::string replaceReferences(std::string_view text, Decode decode);

// The bytes of a decimal reference ("233" gives é); nothing unless it is all digits. Zero, a
// surrogate or a number above U+10FFFF gives U+FFFD.
std::optional<std::string> decimalCharacter(std::string_view digits);
// The bytes of a hexadecimal reference, its name an "x" or "X" and hexadecimal digits ("x2019"
// gives the right single quotation mark); nothing for any other name. The same limits hold.
std::optional<std::string> hexCharacter(std::string_view name);

namespace detail {
inline bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace detail

template <class Decode> std::string replaceReferences(std::string_view text, Decode decode) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        size_t start = amp + 1;
        Reference ref;
        if (start < text.size() && text[start] == '#') {
            ref.hash = true;
            ++start;
        }
        size_t end = start;
        while (end < text.size() && detail::isAlnum(text[end])) {
            ++end;
        }
        if (end == start || end >= text.size() || text[end] != ';') {
            out += '&';
            i = amp + 1;
            continue;
        }
        ref.name = text.substr(start, end - start);
        if (auto bytes = decode(ref)) {
            out.append(*bytes);
        } else {
            out.append(text.substr(amp, end + 1 - amp));
        }
        i = end + 1;
    }
    return out;
}

} // namespace quillet
