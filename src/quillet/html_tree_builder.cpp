/*
 * Nests a sequence of text and tag tokens into a tree, with a stack of open elements whose last
 * entry receives new children. A start tag first closes the open elements that cannot hold it,
 * then is attached and, unless it is an empty element, pushed. An end tag pops down to its match
 * or is ignored. Names, attributes and character references are read from the raw token text by
 * the free functions.
 */
#include "quillet/html_tree_builder.h"

#include "quillet/entities.h"
#include "quillet/references.h"
#include "tovik/utf8.h"

#include <unordered_set>

namespace quillet::html {

namespace {

using NameSet = std::unordered_set<std::string>;

const NameSet& emptyElements() {
    static const NameSet names = {"area", "base",  "basefont", "br",   "col",   "frame", "hr",
                                  "img",  "input", "link",     "meta", "param", "wbr",   "isindex"};
    return names;
}

NameSet inlineAndExtras() {
    return {"a",    "abbr",   "acronym", "applet", "b",        "basefont", "bdo",
            "big",  "br",     "button",  "cite",   "code",     "dfn",      "em",
            "font", "i",      "iframe",  "img",    "input",    "kbd",      "label",
            "map",  "object", "q",       "s",      "samp",     "select",   "small",
            "span", "strike", "strong",  "sub",    "sup",      "textarea", "tt",
            "u",    "var",    "del",     "ins",    "noscript", "script",   "wbr"};
}

NameSet flowAndExtras() {
    NameSet names = inlineAndExtras();
    names.insert({"address", "blockquote", "center", "dir", "div", "dl",    "fieldset", "form",
                  "h1",      "h2",         "h3",     "h4",  "h5",  "h6",    "hr",       "isindex",
                  "menu",    "noframes",   "ol",     "p",   "pre", "table", "ul"});
    return names;
}

// Elements whose end tag may be left out, with the children they accept.
const std::unordered_map<std::string, NameSet>& optionalEnd() {
    // Built once, on first use. An empty set, as for "option", means that any start tag closes the
    // element, while a tag missing from the table is never closed by a start tag.
    static const std::unordered_map<std::string, NameSet> rules = [] {
        std::unordered_map<std::string, NameSet> r;
        r["p"] = r["dt"] = inlineAndExtras();
        r["li"] = r["td"] = r["th"] = flowAndExtras();
        r["tr"] = {"td", "th"};
        r["thead"] = r["tfoot"] = {"tr"};
        r["colgroup"] = {"col"};
        r["option"] = {};
        return r;
    }();
    return rules;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

size_t skipSpace(const std::string& s, size_t at) {
    while (at < s.size() && isSpace(s[at])) {
        ++at;
    }
    return at;
}

size_t alnumEnd(const std::string& s, size_t at) {
    while (at < s.size() && detail::isAlnum(s[at])) {
        ++at;
    }
    return at;
}

std::string lower(std::string s) {
    for (auto& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return s;
}

// The first "<" (with a "/" after it for end tags) that a name follows gives the name.
std::string tagName(const std::string& token, bool endTag) {
    // For an end tag, "</ P>" skips the slash and the space and gives "p". "<!>" has no name after
    // its "<", and no further "<" to try, so it falls through to the nameless tag.
    for (size_t lt = token.find('<'); lt != std::string::npos; lt = token.find('<', lt + 1)) {
        size_t at = skipSpace(token, lt + 1);
        if (endTag) {
            if (at >= token.size() || token[at] != '/') {
                continue;
            }
            at = skipSpace(token, at + 1);
        }
        size_t end = alnumEnd(token, at);
        if (end > at) {
            return lower(token.substr(at, end - at));
        }
    }
    return namelessTag;
}

} // namespace

std::string startTagName(const std::string& token) {
    return tagName(token, false);
}
std::string endTagName(const std::string& token) {
    return tagName(token, true);
}

// The tag's own name needs no special case: in `<a href="x">` the run "a" has no "=" after it and
// is passed over, then "href" is stored with "x". A name given twice keeps its last value.
std::map<std::string, std::string> tagAttributes(const std::string& token) {
    std::map<std::string, std::string> attributes;
    size_t at = 0;
    while (at < token.size()) {
        if (!detail::isAlnum(token[at])) {
            ++at;
            continue;
        }
        // Every start inside one run of letters and digits meets the same text after it, so a
        // run that is not followed by ="..." or ='...' is skipped whole.
        size_t nameEnd = alnumEnd(token, at);
        size_t q = skipSpace(token, nameEnd);
        if (q < token.size() && token[q] == '=') {
            q = skipSpace(token, q + 1);
            if (q < token.size() && (token[q] == '"' || token[q] == '\'')) {
                size_t close = token.find(token[q], q + 1);
                if (close != std::string::npos) {
                    attributes[token.substr(at, nameEnd - at)] =
                        decodeText(token.substr(q + 1, close - q - 1));
                    at = close + 1;
                    continue;
                }
            } else if (q < token.size() && token[q] != '>') {
                // A value without quotes runs to the next white space or the tag's end.
                size_t end = q;
                while (end < token.size() && !isSpace(token[end]) && token[end] != '>') {
                    ++end;
                }
                attributes[token.substr(at, nameEnd - at)] = decodeText(token.substr(q, end - q));
                at = end;
                continue;
            }
        }
        // Also reached when an opening quote has no partner: nothing is stored, and the scan
        // resumes straight after the name.
        at = nameEnd;
    }
    return attributes;
}

std::string decodeText(const std::string& text) {
    const auto& names = entities::namedReferences();
    return replaceReferences(text, [&names](const Reference& ref) -> std::optional<std::string> {
        // Hexadecimal is tried first, and decimal only when that gives nothing.
        if (ref.hash) {
            if (auto character = hexCharacter(ref.name)) {
                return character;
            }
            return decimalCharacter(ref.name);
        }
        auto it = names.find(std::string(ref.name));
        if (it == names.end()) {
            return std::nullopt;
        }
        return tovik::utf8(it->second);
    });
}

// The document is the bottom of the stack but is not counted in `openCount`, so no end tag can
// match it and pop it.
TreeBuilder::TreeBuilder() : document(documentTag) {
    open.push_back(&document);
}

// Text goes to the innermost open element without consulting the optional-end rules, so it never
// closes anything.
void TreeBuilder::text(const std::string& token) {
    open.back()->children.emplace_back(decodeText(token));
}

void TreeBuilder::tag(const std::string& token) {
    if (token.size() >= 2 && token[1] == '/') {
        endTag(token);
        return;
    }
    startTag(token);
}

void TreeBuilder::startTag(const std::string& token) {
    auto element = std::make_unique<Element>(startTagName(token));
    element->attr = tagAttributes(token);
    const auto& rules = optionalEnd();
    // Closes from the inside out until an element accepts the new tag or has no rule. With tr, td
    // and p open, a new "td" is refused by p and by td, which are both popped, and accepted by tr.
    // The size check keeps the document open.
    while (open.size() > 1) {
        auto rule = rules.find(open.back()->tag);
        if (rule == rules.end() || rule->second.count(element->tag)) {
            break;
        }
        pop();
    }
    // The raw pointer is taken before ownership moves into the tree. It stays valid because the
    // element lives on the heap and does not move when the list of children grows.
    Element* added = element.get();
    open.back()->children.emplace_back(std::move(element));
    // An empty element is never opened, so whatever follows it becomes its sibling.
    if (!emptyElements().count(added->tag)) {
        push(added);
    }
}

void TreeBuilder::endTag(const std::string& token) {
    const std::string name = endTagName(token);
    auto count = openCount.find(name);
    // Beyond ignoring stray end tags, this guarantees that the loop below finds its match before
    // it reaches the document. Elements still open inside the match are closed with it: in
    // "<b><i></b>" both go.
    if (count == openCount.end() || count->second == 0) {
        return;
    }
    while (open.back()->tag != name) {
        pop();
    }
    pop();
}

void TreeBuilder::push(Element* element) {
    ++openCount[element->tag];
    open.push_back(element);
}

void TreeBuilder::pop() {
    // The count must drop while the element is still on the stack, since its tag is the key.
    --openCount[open.back()->tag];
    open.pop_back();
}

// Elements still open need no closing step, as they have hung in the tree since their start tag.
// The stack is reset so that it holds no pointers into the tree handed out.
Element TreeBuilder::finish() {
    open.assign(1, &document);
    openCount.clear();
    return std::move(document);
}

} // namespace quillet::html
