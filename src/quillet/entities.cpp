#include "quillet/entities.h"

#include "quillet/references.h"
#include "tovik/utf8.h"

namespace quillet::entities {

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
            return tovik::utf8(it->second);
        }
        if (!ref.hash) {
            return std::nullopt;
        }
        return decimalCharacter(ref.name);
    });
}

} // namespace quillet::entities
