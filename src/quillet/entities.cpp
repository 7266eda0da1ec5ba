/*
 * Decodes character references by giving replaceReferences a function that returns the replacement
 * bytes for a reference, or nothing. unescape and unescapeForMarkup share unescapedReference;
 * dec_entity handles just the numeric form.
 */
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

namespace {

// Names are tried first, with or without the hash, so "&#amp;" decodes like "&amp;". Only a
// reference with a hash goes on to be read as a number.
std::optional<std::string> unescapedReference(const Reference& ref) {
    const auto& names = namedReferences();
    auto it = names.find(std::string(ref.name));
    if (it != names.end()) {
        return tovik::utf8(it->second);
    }
    if (!ref.hash) {
        return std::nullopt;
    }
    return decimalCharacter(ref.name);
}

} // namespace

std::string unescape(const std::string& text) {
    return replaceReferences(text, unescapedReference);
}

std::string unescapeForMarkup(const std::string& text) {
    return replaceReferences(text, [](const Reference& ref) -> std::optional<std::string> {
        // The check is on the decoded bytes, so "&#60;" and "&lt;" both come out as "&lt;".
        auto bytes = unescapedReference(ref);
        if (bytes && *bytes == "<") {
            return std::string("&lt;");
        }
        if (bytes && *bytes == "&") {
            return std::string("&amp;");
        }
        return bytes;
    });
}

} // namespace quillet::entities
