/*
 * Lays out a paragraph's element tree by recursive descent, with the pen and line state in Call
 * and the current formatting in call.s. walk opens an element, lets walkChildren render its texts
 * and send child elements back to walk, then closes it with the gaps its kind needs. Settings are
 * saved and restored around elements and children, while lineY and lineIndex carry on through the
 * tree. Open lists sit on one ListState stack for the whole walk. The link functions give the runs
 * of a link a shared LinkInfo and decorate their placed pieces.
 */
#include "quillet/element_walk.h"

#include "platform/log.h"
#include "quillet/engine_support.h"
#include "quillet/entities.h"
#include "quillet/formatting.h"
#include "quillet/line_layout.h"
#include "quillet/style_record.h"

#include <algorithm>
#include <set>

namespace quillet {

namespace {

// walk sends these through startBlock and endBlock. ol and ul have to stay in the set: startBlock
// is where a list's record is pushed, while walk pops one after each list without looking here.
const std::set<std::string> blockElements = {
    "address", "blockquote", "center",   "dir", "div", "dl",  "fieldset", "form",
    "h1",      "h2",         "h3",       "h4",  "h5",  "h6",  "hr",       "isindex",
    "li",      "menu",       "noframes", "ol",  "p",   "pre", "table",    "ul"};
// walkChildren applies these elements' formatting before it walks a child element, since otherwise
// only their own texts get it, through renderRun's arguments. In b around i, this carries the bold
// into i.
const std::set<std::string> inlineFormattingElements = {"span",   "a",    "b",   "i",  "em",
                                                        "strong", "font", "sup", "sub"};

html::Element* elementOf(html::Node& node) {
    auto* element = std::get_if<std::unique_ptr<html::Element>>(&node);
    return element ? element->get() : nullptr;
}

struct ListRecord {
    std::string tag;
    // The number the next ol item shows; an item's value attribute can set it.
    double line = 1;
    std::string bullet;
    double indent = 0;
    double leftIndent = 0, rightIndent = 0;
    std::optional<double> padding;
};

struct ListState {
    std::vector<ListRecord> lists; // lists[depth - 1] is the list at that depth
};

// Null means the attribute is absent, which differs from an empty value: bulletFor gives a disc
// for the first and no bullet for the second. The pointer leads into attr itself.
const std::string* attribute(const Attributes& attr, const char* name) {
    auto it = attr.find(name);
    return it == attr.end() ? nullptr : &it->second;
}

std::optional<std::string> attributeValue(const Attributes& attr, const char* name) {
    const std::string* value = attribute(attr, name);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::string bulletFor(const Attributes& attr) {
    const std::string* bullet = attribute(attr, "bullet");
    if (!bullet) {
        return "\u25CF";
    }
    static const std::map<std::string, std::string> named = {
        {"disc", "\u25CF"}, {"square", "\u25A0"}, {"circle", "\u25CB"}, {"triangle", "\u25BA"},
        {"dash", "\u2013"}, {"mdash", "\u2014"},  {"none", ""},         {"", ""}};
    auto it = named.find(*bullet);
    return it != named.end() ? it->second : entities::dec_entity(*bullet);
}

void openList(Call& call, const std::string& tag, const Attributes& attr, ListState& state) {
    ListRecord list;
    list.tag = tag;
    list.bullet = tag == "ul" ? bulletFor(attr) : std::string();
    // Taken before the push, so it counts the lists around this one: 0 for the outermost,
    // listIndent for a list inside it, twice that for the next.
    list.indent = Settings::listIndent * double(state.lists.size());
    list.leftIndent = call.s.leftIndent;
    list.rightIndent = call.s.rightIndent;
    list.padding = readLength(attributeValue(attr, "padding"));
    state.lists.push_back(list);
}

// An item outside any list works on a throwaway record and gets an empty bullet. In an ol, a value
// of 5 makes the bullet "5. " and leaves 6 for the next item; a value that is no number leaves the
// count alone.
void beginListItem(Call& call, const Attributes& attr, ListState& state) {
    ListRecord none;
    ListRecord& list = state.lists.empty() ? none : state.lists.back();
    if (const std::string* value = attribute(attr, "value")) {
        if (auto number = toNumber(*value)) {
            list.line = *number;
        }
    }
    std::string bullet = list.bullet;
    if (list.tag == "ol") {
        bullet = formatNumber(list.line) + ". ";
        list.line += 1;
    }
    Settings& s = call.s;
    if (list.indent > 0) {
        s.leftIndent += list.indent;
    }
    Attributes noAttributes;
    const double before = s.currentXOffset;
    renderRun(call, bullet, "", noAttributes, true);
    const double advance = s.currentXOffset - before;
    // The item's own padding wins, then the list's. Failing both, the text aims to start three
    // font sizes after the bullet's start: at size 12, a bullet 10 wide gets 36 - 10 = 26, or
    // listExtraSpaceAfterBullet where that is larger.
    std::optional<double> padding = readLength(attributeValue(attr, "padding"));
    if (!padding) {
        padding = list.padding;
    }
    if (!padding) {
        padding = std::max({s.size * 3 - advance, Settings::listExtraSpaceAfterBullet, 0.0});
    }
    s.currentXOffset += *padding;
    s.leftIndent = *padding + advance;
}

// A width attribute: a share of the caller's block width, or a number; else that width.
double widthAttribute(const Call& call, const Attributes& attr) {
    const std::string* width = attribute(attr, "width");
    if (!width) {
        return call.callerWidth;
    }
    return applyPercent(*width, call.callerWidth).value_or(call.callerWidth);
}

void drawRule(Call& call, const Attributes& attr) {
    if (!applyNamedStyle(call, "hr")) {
        applyNamedStyle(call, "body");
    }
    // A numeric size wins; a missing or unreadable one falls through to height, and then to 1.
    double thickness = 1;
    if (const std::string* size = attribute(attr, "size"); size && toNumber(*size)) {
        thickness = *toNumber(*size);
    } else if (auto height = readLength(attributeValue(attr, "height"))) {
        thickness = *height;
    }
    auto rule = makeGroup();
    rule->add(makeMarker(call.testing));
    rule->add(makeRect(widthAttribute(call, attr), thickness, Color{0, 0, 0, 1}, true))->rule =
        true;
    placeOnLine(call, std::move(rule), call.lineX, call.lineY, "Center");
}

std::optional<BaseDirectory> directoryNamed(const std::string& name) {
    static const std::map<std::string, BaseDirectory> names = {
        {"resources", BaseDirectory::resources}, {"ResourceDirectory", BaseDirectory::resources},
        {"documents", BaseDirectory::documents}, {"DocumentsDirectory", BaseDirectory::documents},
        {"caches", BaseDirectory::caches},       {"CachesDirectory", BaseDirectory::caches}};
    auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional<BaseDirectory>(it->second);
}

void placeImage(Call& call, const Attributes& attr) {
    Settings& s = call.s;
    call.paragraph->renderTextFromMargin = true;
    s.currentXOffset = 0;
    call.lineY += s.currentSpaceAfter;
    call.lineX = 0;
    const std::string* src = attribute(attr, "src");
    if (!src) {
        return;
    }
    BaseDirectory root = BaseDirectory::resources;
    if (const std::string* directory = attribute(attr, "directory")) {
        root = directoryNamed(*directory).value_or(BaseDirectory::resources);
    }
    std::optional<ImageSize> natural = imageSize(*src, root);
    if (!natural) {
        Attributes noAttributes;
        applyElementFormatting(call, "", noAttributes);
        renderRun(call, cutToWidth(call, "Missing picture: " + *src), "", noAttributes, true);
        return;
    }
    auto image = std::make_unique<LayoutNode>();
    image->kind = NodeKind::image;
    image->src = *src;
    image->root = root;
    image->width = natural->width;
    image->height = natural->height;
    // The height follows from the width to keep the proportions: 200 by 100 with a width of 50
    // becomes 50 by 25. The natural width is the divisor, so it must be above 0.
    if ((attribute(attr, "width") || attribute(attr, "height")) && natural->width > 0) {
        const double width = widthAttribute(call, attr);
        image->height = natural->height * width / natural->width;
        image->width = width;
    }
    // One line less than the height, because walk moves down by lineHeight after an img: for a
    // height of 100 and a line of 20, that is 80 here and 20 there, plus the space after.
    call.lineY += image->height - s.lineHeight;
    placeOnLine(call, std::move(image), call.lineX, call.lineY, s.textAlignment);
}

void newLineAfter(Call& call, double gap) {
    Settings& s = call.s;
    call.lineY += gap;
    call.paragraph->afterBlock = false;
    ++call.paragraph->lineIndex;
    call.paragraph->renderTextFromMargin = true;
    s.currentXOffset = 0;
    s.isFirstLine = true;
    s.currentFirstLineIndent = 0;
    call.lineX = 0;
}

// Clears the indents and the pen first, so that a block does not start from its parent's.
// Formatting then goes from general to specific (tag style, class style, attributes), which lets a
// later one override an earlier one.
void startBlock(Call& call, html::Element& node, ListState& lists, bool& nestedList) {
    Settings& s = call.s;
    const std::string& tag = node.tag;
    Attributes& attr = node.attr;
    call.paragraph->afterBlock = false;
    s.elementOnFirstLine = true;
    call.paragraph->renderTextFromMargin = true;
    s.currentXOffset = 0;
    s.currentFirstLineIndent = 0;
    s.leftIndent = 0;
    s.rightIndent = 0;
    s.insideBlock = true;
    s.preformatted = s.preformatted || tag == "pre";
    call.lineX = 0;
    applyNamedStyle(call, tag);
    if (const std::string* cls = attribute(attr, "class")) {
        if (!applyNamedStyle(call, toLowerAscii(*cls))) {
            call.warned = true;
            platform::log("WARNING: tovik.autoWrappedText tried to use a missing text style (" +
                          *cls + ")");
        }
    }
    applyElementFormatting(call, tag, attr);
    // endBlock and placeImage read this copy, so it is taken once the styles and attributes have
    // settled spaceAfter.
    s.currentSpaceAfter = s.spaceAfter;
    if (tag == "ol" || tag == "ul") {
        openList(call, tag, attr, lists);
        nestedList = lists.lists.size() > 1;
    } else if (tag == "li") {
        beginListItem(call, attr, lists);
    }
}

void endBlock(Call& call, html::Element& node) {
    Settings& s = call.s;
    call.lineY += s.currentSpaceAfter;
    ++call.paragraph->lineIndex;
    call.paragraph->afterBlock = true;
    applyElementFormatting(call, node.tag, node.attr);
    call.paragraph->renderTextFromMargin = true;
    s.isFirstLine = true;
    s.currentXOffset = 0;
}

void walk(Call& call, html::Element& node, ListState& lists, int depth);

// Below the depth limit every text is laid out as a run of the ancestor at the limit.
void walkFlattened(Call& call, html::Element& holder, html::Element& deep) {
    std::vector<std::pair<html::Element*, size_t>> stack{{&deep, 0}};
    while (!stack.empty()) {
        html::Element* node = stack.back().first;
        // The index moves on before any push, since emplace_back can relocate the entries and the
        // loop must resume at the next child when the deeper element is popped.
        const size_t index = stack.back().second++;
        auto& children = node->children;
        if (index >= children.size()) {
            stack.pop_back();
            continue;
        }
        if (html::Element* element = elementOf(children[index])) {
            const std::string& tag = element->tag;
            if (tag != "style" && tag != "script" && tag != "head") {
                stack.emplace_back(element, 0);
            }
        } else if (const std::string* text = html::asText(children[index])) {
            SavedSettings saved = saveSettings(call.s);
            renderRun(call, *text, holder.tag, holder.attr);
            restoreSettings(call.s, saved);
        }
    }
}

// Whether the child is text or an element that keeps to the line it is on.
bool staysOnTheLine(html::Node& child) {
    const html::Element* element = elementOf(child);
    return !element || (blockElements.count(element->tag) == 0 && element->tag != "br" &&
                        element->tag != "img" && element->tag != "#nameless");
}

void walkChildren(Call& call, html::Element& node, ListState& lists, int depth) {
    const std::string& tag = node.tag;
    const bool passesFormatting = inlineFormattingElements.count(tag) > 0;
    auto& children = node.children;
    for (size_t i = 0; i < children.size(); ++i) {
        auto& child = children[i];
        // Saved for each child, so that a change one child makes to the saved settings does not
        // reach its siblings. The position in call.lineX and call.lineY is not part of this.
        SavedSettings saved = saveSettings(call.s);
        if (html::Element* element = elementOf(child)) {
            if (passesFormatting) {
                applyElementFormatting(call, tag, node.attr);
            }
            // The root has depth 0. With a limit of 100, elements at depths 0 to 99 are walked,
            // and a child at 100 is flattened with its parent at 99 as the holder.
            if (depth + 1 >= maxWalkDepth) {
                walkFlattened(call, node, *element);
            } else {
                walk(call, *element, lists, depth + 1);
            }
        } else if (const std::string* text = html::asText(child)) {
            // A lone space between two elements of a line is the space between their words.
            const bool keepSpace = *text == " " && i > 0 && i + 1 < children.size() &&
                                   staysOnTheLine(children[i - 1]) &&
                                   staysOnTheLine(children[i + 1]);
            renderRun(call, *text, tag, node.attr, keepSpace);
        }
        restoreSettings(call.s, saved);
    }
}

// The order matters: startBlock settles the formatting before the gap above the block is taken
// from lineHeight and spaceBefore, the children come next, and endBlock adds the gap below. The
// settings saved on entry are put back last.
void walk(Call& call, html::Element& node, ListState& lists, int depth) {
    Settings& s = call.s;
    const SavedSettings saved = saveSettings(s);
    const std::string tag = node.tag;
    Attributes& attr = node.attr;
    if (!s.isHTML) {
        newLineAfter(call, s.lineHeight + s.spaceBefore);
    }
    const bool block = blockElements.count(tag) > 0;
    const bool isList = tag == "ol" || tag == "ul";
    bool nestedList = false;
    bool skipChildren = false;
    if (block) {
        startBlock(call, node, lists, nestedList);
    } else if (tag == "a") {
        // Without a style for "a", the link colour goes into the element's own attributes,
        // replacing any colour there, because walkChildren hands those to renderRun. "0,0,255" is
        // stored as "(0,0,255)".
        if (!applyNamedStyle(call, "a")) {
            attr["color"] = "(" + call.hyperlinkTextColor + ")";
        }
    } else if (tag == "style" || tag == "script" || tag == "head") {
        skipChildren = true;
    } else if (tag == "img") {
        placeImage(call, attr);
    } else if (tag == "wbr") {
        call.paragraph->linePieces.clear(); // a line may break here
    }
    // A nested list makes no move of its own, since each item in it is a block and moves down here
    // itself.
    if (block && !nestedList) {
        call.lineY += s.lineHeight + s.spaceBefore;
    }
    if (tag == "hr") {
        drawRule(call, attr);
    }
    if (!skipChildren) {
        walkChildren(call, node, lists, depth);
    }
    if (block) {
        endBlock(call, node);
    }
    // With a line height of 20 and a space after of 5, a br moves down 20 inside a block and 25
    // outside one; an img takes 25 in both places.
    if (tag == "br" && s.insideBlock) {
        newLineAfter(call, s.lineHeight);
    } else if (tag == "br" || tag == "img") {
        newLineAfter(call, s.lineHeight + s.spaceAfter);
    } else if (isList) {
        ++call.paragraph->lineIndex;
        applyElementFormatting(call, tag, attr);
        call.paragraph->renderTextFromMargin = true;
        s.currentXOffset = 0;
        s.isFirstLine = true;
        // Removes the record startBlock pushed, so that items that follow belong to the outer list
        // again and continue its numbering.
        if (!lists.lists.empty()) {
            lists.lists.pop_back();
        }
    } else if (tag == "#document") {
        call.paragraph->renderTextFromMargin = true;
        s.isFirstLine = true;
        s.currentXOffset = 0;
        applyElementFormatting(call, tag, attr);
    }
    if (!s.isHTML) {
        newLineAfter(call, s.spaceAfter);
    }
    restoreSettings(s, saved);
}

} // namespace

void walkTree(Call& call, html::Element& root) {
    ListState lists;
    walk(call, root, lists, 0);
}

// The entry is keyed by the address of the attributes: all runs of one element share a LinkInfo,
// and two links with equal attributes stay apart. The attributes must therefore not move while the
// paragraph is laid out.
LinkContext linkContextFor(Call& call, Attributes& attr) {
    auto& info = call.paragraph->links[&attr];
    if (!info) {
        info = std::make_shared<LinkInfo>();
        info->attr = std::make_shared<Attributes>();
    }
    return LinkContext{&attr, info};
}

namespace {

// A link's piece is underlined, so that the link is told from the text around it by more than
// its colour: a bar in the text's colour a tenth of the size under the baseline, a twelfth of the
// size thick, kept inside the text's box so that no bounds, and so no place, change.
std::unique_ptr<LayoutNode> makeUnderline(const LayoutNode& text) {
    // descent is negative below the baseline. At size 12 with a descent of -0.25 the offset is -3
    // + 1.2 + 1 = -0.8; with -0.1 the sum would be 1, and min holds it at 0.
    const double belowBaseline = -fontInfoFor(text.font).descent * text.size;
    const double thickness = text.size / 12;
    auto bar = makeRect(text.width, thickness, text.color, true);
    bar->x = text.x;
    bar->y = text.y + std::min(0.0, -belowBaseline + text.size / 10 + thickness);
    bar->rule = true;
    return bar;
}

} // namespace

void finishLinkPiece(Call& call, LayoutNode* piece, const LayoutNode* textObject,
                     const std::string& text) {
    // call.link must be set before the call. The text is stored in the element's attributes before
    // they are copied to the shared LinkInfo, so that the copy holds it too.
    const LinkContext& link = *call.link;
    const double capHeight = call.paragraph->fontInfo.capheight * call.s.size;
    Color fill = colorFromString(call.hyperlinkFillColor).value_or(Color{0, 0, 255, 0});
    // Two units narrower than the text, but not below 0, and as tall as the capitals: a cap height
    // of 0.7 at size 20 gives 14.
    auto area = makeRect(std::max(0.0, textObject->width - 2), capHeight, displayColor(fill), true);
    piece->children.insert(piece->children.begin(), std::move(area));
    piece->add(makeUnderline(*textObject));
    (*link.attr)["text"] = text;
    *link.info->attr = *link.attr;
    const std::string* id = attribute(*link.attr, "id");
    link.info->id = id ? *id : std::string();
    piece->link = link.info;
}

} // namespace quillet
