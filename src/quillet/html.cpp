/*
 * Turns a stream of bytes into an element tree in one forward pass. Both entry points wrap their
 * source in a function that gives the next byte or -1 at the end. A shared tokenizer cuts those
 * bytes into text and tag tokens, and a TreeBuilder nests them as they arrive.
 */
#include "quillet/html.h"

#include "quillet/html_tree_builder.h"

namespace quillet::html {

// Moves descendants into a flat list, so an element is freed only after its own child elements
// have been taken out. The nested destructor call then finds nothing to descend into.
Element::~Element() {
    std::vector<std::unique_ptr<Element>> pending;
    auto adoptChildren = [&pending](Element& element) {
        for (auto& child : element.children) {
            auto* sub = std::get_if<std::unique_ptr<Element>>(&child);
            if (sub && *sub) {
                pending.push_back(std::move(*sub));
            }
        }
        element.children.clear();
    };
    adoptChildren(*this);
    while (!pending.empty()) {
        std::unique_ptr<Element> element = std::move(pending.back());
        pending.pop_back();
        adoptChildren(*element);
    }
}

namespace {

// A "<" starts a tag only before a letter, "/", "!" or "?"; any other "<" is text.
bool startsTag(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

// Cuts the input into text and tag tokens in one pass and hands each to the builder.
template <class NextByte> Element tokenize(NextByte next) {
    TreeBuilder builder;
    std::string buffer;
    bool inTag = false;
    bool afterLt = false; // a "<" in text, not yet known to start a tag
    for (int c = next(); c >= 0; c = next()) {
        if (inTag) {
            buffer += char(c);
            if (c == '>') {
                builder.tag(buffer);
                buffer.clear();
                inTag = false;
            }
            continue;
        }
        if (afterLt) {
            afterLt = false;
            if (startsTag(c)) {
                if (!buffer.empty()) {
                    builder.text(buffer);
                }
                buffer.assign(1, '<');
                buffer += char(c);
                inTag = true;
                continue;
            }
            // The held "<" was text after all, but `c` is still examined below. In "a<<b" the text
            // becomes "a<" and the second "<" starts the tag.
            buffer += '<';
        }
        if (c == '<') {
            afterLt = true;
        } else {
            buffer += char(c);
        }
    }
    if (afterLt) {
        buffer += '<';
    }
    if (!buffer.empty()) {
        inTag ? builder.tag(buffer) : builder.text(buffer);
    }
    return builder.finish();
}

} // namespace

Element parse(const Reader& reader) {
    return tokenize([&reader]() -> int {
        auto byte = reader();
        return byte ? int(*byte) : -1;
    });
}

Element parsestr(std::string_view text) {
    size_t at = 0;
    // The cast keeps bytes from 0x80 up positive, so none of them can pass for the end mark.
    return tokenize([&]() -> int { return at < text.size() ? (unsigned char)text[at++] : -1; });
}

} // namespace quillet::html
