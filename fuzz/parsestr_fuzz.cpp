// Feeds arbitrary bytes to the HTML parser and checks the tree's invariants.
#include "quillet/html.h"
#include "quillet/html_json.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Text runs are never empty and empty elements never hold children.
void check(const quillet::html::Element& root) {
    // An explicit stack instead of recursion, so that deeply nested input cannot exhaust the call
    // stack of the check itself. The pointers stay valid because the tree is not changed during
    // the walk.
    std::vector<const quillet::html::Element*> pending{&root};
    while (!pending.empty()) {
        // A copy of the pointer, so the pushes below may reallocate the stack while this element
        // is still in use.
        const auto* element = pending.back();
        pending.pop_back();
        if (element->tag.empty()) {
            std::abort();
        }
        for (const auto& child : element->children) {
            if (const std::string* text = quillet::html::asText(child)) {
                if (text->empty()) {
                    std::abort();
                }
                continue;
            }
            if (element->tag == "br" || element->tag == "img" || element->tag == "hr") {
                std::abort();
            }
            pending.push_back(quillet::html::asElement(child));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    quillet::html::Element doc = quillet::html::parsestr(text);
    check(doc);
    // Even a document parsed from no bytes must be written as some JSON, so an empty string counts
    // as a failure.
    if (quillet::html::toJson(doc).empty()) {
        std::abort();
    }
    return 0;
}
