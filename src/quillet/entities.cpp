#include "quillet/entities.h"

#include "quillet/references.h"

namespace quillet::entities {

std::string utf8(uint32_t codePoint) {
    if (codePoint < 0x80) {
        return std::string(1, char(codePoint));
    }
    // Continuation bytes carry six bits each; the lead byte gets what remains.
    int continuation = codePoint < (1u << 11)   ? 1
                       : codePoint < (1u << 16) ? 2
                       : codePoint < (1u << 21) ? 3
                       : codePoint < (1u << 26) ? 4
                                                : 5;
    static constexpr unsigned char leads[] = {0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    std::string bytes(continuation + 1, '\0');
    for (int i = continuation; i > 0; --i) {
        bytes[i] = char(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    bytes[0] = char(leads[continuation] | codePoint);
    return bytes;
}

std::string dec_entity(const std::string& text) {
    return replaceReferences(text, [](const Reference& ref) -> std::optional<std::string> {
        if (!ref.hash) {
            return std::nullopt;
        }
        return decimalCharacter(ref.name);
    });
}

std::optional<std::string> convert(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return dec_entity(*text);
}

std::string unescape(const std::string& text) {
    const auto& names = namedReferences();
    return replaceReferences(text, [&names](const Reference& ref) -> std::optional<std::string> {
        auto it = names.find(std::string(ref.name));
        if (it != names.end()) {
            return utf8(it->second);
        }
        if (!ref.hash) {
            return std::nullopt;
        }
        return decimalCharacter(ref.name);
    });
}

} // namespace quillet::entities
