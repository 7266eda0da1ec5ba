#include "quillet/block_items.h"

namespace quillet {

namespace {

struct Walker {
    std::vector<BlockItem> items;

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
        Bounds b{own.left + ox + node.x, own.top + oy + node.y, own.right + ox + node.x,
                 own.bottom + oy + node.y, false};
        if (node.kind == NodeKind::text) {
            items.push_back(BlockItem{BlockItem::Kind::text, node.text, node.font, "", node.size,
                                      node.color, b, line, link});
        } else if (node.kind == NodeKind::rect && node.rule) {
            // A rule inside a link's piece is that piece's underline.
            items.push_back(
                BlockItem{BlockItem::Kind::rule, "", "", "", 0, node.color, b, line, link});
        } else if (node.kind == NodeKind::image) {
            items.push_back(BlockItem{BlockItem::Kind::image, "", "", node.src, 0, node.color, b,
                                      line, nullptr});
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

std::vector<BlockItem> blockItems(const Block& block) {
    Walker walker;
    for (const auto& child : block.layout->children) {
        walker.visit(*child, 0, 0, 0, nullptr);
    }
    return std::move(walker.items);
}

nlohmann::json blockJson(const Block& block) {
    nlohmann::json items = nlohmann::json::array();
    for (const BlockItem& item : blockItems(block)) {
        if (item.kind == BlockItem::Kind::rule) {
            items.push_back(boundsJson({{"kind", "rule"}}, item.bounds));
            continue;
        }
        if (item.kind == BlockItem::Kind::image) {
            items.push_back(boundsJson({{"kind", "image"}, {"src", item.src}}, item.bounds));
            continue;
        }
        nlohmann::json text = {
            {"kind", "text"},
            {"text", item.text},
            {"font", item.font},
            {"size", item.size},
            {"color", {item.color[0], item.color[1], item.color[2], item.color[3]}}};
        text = boundsJson(text, item.bounds);
        text["line"] = item.line;
        text["link"] = item.link ? nlohmann::json(*item.link->attr) : nlohmann::json();
        items.push_back(text);
    }
    return {{"width", block.width},
            {"height", block.height},
            {"yAdjustment", block.yAdjustment ? nlohmann::json(*block.yAdjustment) : nullptr},
            {"measures", block.measures},
            {"replayed", block.replayed},
            {"items", items}};
}

} // namespace quillet
