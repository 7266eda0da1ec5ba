/*
 * Flattens a block's layout tree into a list of pieces and spells them as JSON. Walker goes down
 * through the groups, adds up their origins and hands each piece to a callback. The vector, the
 * JSON document and the streamed text all rest on that one walk and on the same JSON helpers, so
 * they agree in order and content.
 */
#include "quillet/block_items.h"

#include "tovik/utf8.h"

#include <ostream>

namespace quillet {

namespace {

// Holds the callback by reference, so a Walker must not outlive the function it was given.
struct Walker {
    const std::function<void(const BlockItem&)>& each;

    // `ox` and `oy` are the summed origins of the groups above the node; `line` and `link` are
    // what those groups pass down.
    void visit(const LayoutNode& node, double ox, double oy, int line,
               const std::shared_ptr<LinkInfo>& link) {
        if (node.kind == NodeKind::group) {
            double x, y;
            node.originInParent(x, y);
            const int groupLine = node.line ? node.line : line;
            const auto& groupLink = node.link ? node.link : link;
            for (const auto& child : node.children) {
                visit(*child, ox + x, oy + y, groupLine, groupLink);
            }
            return;
        }
        Bounds own = node.ownBounds();
        // A node's own bounds do not include its position, so both that and the groups' offset are
        // added: a group at x 10 and a text at x 5 with own left 0 give 15.
        Bounds b{own.left + ox + node.x, own.top + oy + node.y, own.right + ox + node.x,
                 own.bottom + oy + node.y, false};
        // A rect that is not marked as a rule matches no branch and is left out.
        if (node.kind == NodeKind::text) {
            each(BlockItem{BlockItem::Kind::text, node.text, node.font, "", node.size, node.color,
                           b, line, link});
        } else if (node.kind == NodeKind::rect && node.rule) {
            // A rule inside a link's piece is that piece's underline.
            each(BlockItem{BlockItem::Kind::rule, "", "", "", 0, node.color, b, line, link});
        } else if (node.kind == NodeKind::image) {
            each(BlockItem{BlockItem::Kind::image, "", "", node.src, 0, node.color, b, line,
                           nullptr});
        }
    }
};

nlohmann::json boundsJson(nlohmann::json item, const Bounds& b) {
    item["left"] = b.left;
    item["top"] = b.top;
    item["right"] = b.right;
    item["bottom"] = b.bottom;
    return item;
}

} // namespace

void forEachBlockItem(const Block& block, const std::function<void(const BlockItem&)>& each) {
    if (!block.layout) {
        return;
    }
    Walker walker{each};
    // Starts at the root's children without adding the root's own origin, as addBlockDisplay does.
    for (const auto& child : block.layout->children) {
        walker.visit(*child, 0, 0, 0, nullptr);
    }
}

std::vector<BlockItem> blockItems(const Block& block) {
    std::vector<BlockItem> items;
    forEachBlockItem(block, [&items](const BlockItem& item) { items.push_back(item); });
    return items;
}

nlohmann::json itemJson(const BlockItem& item) {
    if (item.kind == BlockItem::Kind::rule) {
        return boundsJson({{"kind", "rule"}}, item.bounds);
    }
    if (item.kind == BlockItem::Kind::image) {
        return boundsJson({{"kind", "image"}, {"src", item.src}}, item.bounds);
    }
    nlohmann::json text = {{"kind", "text"},
                           {"text", item.text},
                           {"font", item.font},
                           {"size", item.size},
                           {"color", {item.color[0], item.color[1], item.color[2], item.color[3]}}};
    text = boundsJson(text, item.bounds);
    text["line"] = item.line;
    // A text outside a link has a null here, so the key is present in both cases.
    text["link"] = item.link ? nlohmann::json(*item.link->attr) : nlohmann::json();
    return text;
}

namespace {

nlohmann::json blockJsonWith(const Block& block, nlohmann::json items) {
    return {{"width", block.width},
            {"height", block.height},
            {"yAdjustment", block.yAdjustment ? nlohmann::json(*block.yAdjustment) : nullptr},
            {"measures", block.measures},
            {"replayed", block.replayed},
            {"items", std::move(items)}};
}

} // namespace

nlohmann::json blockJson(const Block& block) {
    nlohmann::json items = nlohmann::json::array();
    forEachBlockItem(block, [&items](const BlockItem& item) { items.push_back(itemJson(item)); });
    return blockJsonWith(block, std::move(items));
}

void writeBlockJson(const Block& block, std::ostream& out) {
    // The block's other members as blockJson spells them, with the items written one by one
    // where its empty list stands.
    const std::string frame = tovik::dumpJson(blockJsonWith(block, nlohmann::json::array()));
    // The search relies on the dump being compact, without a space after the colon. The frame's
    // other values are numbers, booleans or null, so the text occurs once.
    const std::string emptyItems = "\"items\":[]";
    const size_t at = frame.find(emptyItems);
    // Writes up to and including the '['. The last write resumes one byte later, at the ']', and
    // adds the keys that sort after "items".
    out.write(frame.data(), std::streamsize(at + emptyItems.size() - 1));
    bool first = true;
    forEachBlockItem(block, [&](const BlockItem& item) {
        // The comma goes before every piece but the first, so a block without pieces gives an
        // empty list.
        if (!first) {
            out.put(',');
        }
        first = false;
        out << tovik::dumpJson(itemJson(item));
    });
    out.write(frame.data() + at + emptyItems.size() - 1,
              std::streamsize(frame.size() - (at + emptyItems.size() - 1)));
}

} // namespace quillet
