// The lenient HTML parser: any byte string becomes a tree of elements and text runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillet::html {

// The tag of the root node, and the tag of elements read from tags without a name (comments,
// declarations, "</>"). Neither can be an element name (letters and digits only) nor a style
// name (a style sheet line starting with "#" is a comment).
inline constexpr const char* documentTag = "#document";
inline constexpr const char* namelessTag = "#nameless";

struct Element;
// A child is an element or a text run (decoded bytes, never empty).
using Node = std::variant<std::unique_ptr<Element>, std::string>;

struct Element {
    std::string tag;                         // lower case
    std::map<std::string, std::string> attr; // names as written, values decoded
    std::vector<Node> children;

    Element() = default;
    explicit Element(std::string name) : tag(std::move(name)) {}
    Element(Element&&) = default;
    Element& operator=(Element&&) = default;
    // Frees descendants without recursion, so any depth of nesting is safe.
    ~Element();
};

inline const Element* asElement(const Node& node) {
    auto* element = std::get_if<std::unique_ptr<Element>>(&node);
    return element ? element->get() : nullptr;
}
inline const std::string* asText(const Node& node) {
    return std::get_if<std::string>(&node);
}

// Yields the next input byte, or nothing at the end.
using Reader = std::function<std::optional<unsigned char>()>;

// The document node for everything `reader` yields.
Element parse(const Reader& reader);
// The document node for a text in memory.
Element parsestr(std::string_view text);

} // namespace quillet::html
