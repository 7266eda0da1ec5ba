/*
 * Prints an element tree as compact JSON text, using an explicit stack with one frame per element
 * still being written. Opening an element writes its tag and attributes; its closing brackets
 * follow once its frame has run through the children.
 */
#include "quillet/html_json.h"

#include "tovik/utf8.h"

#include <nlohmann/json.hpp>

namespace quillet::html {

namespace {

std::string quoted(const std::string& text) {
    return tovik::dumpJson(nlohmann::json(text));
}

void openElement(const Element& element, std::string& out) {
    out += "{\"tag\":" + quoted(element.tag) + ",\"attr\":{";
    bool first = true;
    for (const auto& [name, value] : element.attr) {
        out += first ? "" : ",";
        out += quoted(name) + ":" + quoted(value);
        first = false;
    }
    out += "},\"children\":[";
}

} // namespace

std::string toJson(const Element& root) {
    struct Frame {
        const Element* element;
        size_t next;
    };
    std::string out;
    std::vector<Frame> stack{{&root, 0}};
    openElement(root, out);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.element->children.size()) {
            out += "]}";
            stack.pop_back();
            continue;
        }
        const Node& child = top.element->children[top.next];
        // The test reads the index before it advances, so the first child gets no comma. The
        // advance must also precede the push below, which may reallocate the stack and leave `top`
        // dangling.
        out += top.next++ ? "," : "";
        if (const std::string* text = asText(child)) {
            out += quoted(*text);
            continue;
        }
        const Element* element = asElement(child);
        openElement(*element, out);
        stack.push_back({element, 0});
    }
    return out;
}

} // namespace quillet::html
