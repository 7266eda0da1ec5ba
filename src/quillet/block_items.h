// The pieces of a laid-out block as a flat list in drawing order, in the block's own layout
// coordinates (for tools and tests).
#pragma once

#include "quillet/quillet.h"

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quillet {

struct BlockItem {
    enum class Kind { text, rule, image } kind = Kind::text;
    std::string text, font, src;
    double size = 0;
    Color color{0, 0, 0, 1};
    Bounds bounds;
    int line = 0;                   // the line group's number in the block
    std::shared_ptr<LinkInfo> link; // a link's text piece, or the underline of one
};

// Hands each piece to `each`, in drawing order.
void forEachBlockItem(const Block& block, const std::function<void(const BlockItem&)>& each);
std::vector<BlockItem> blockItems(const Block& block);

// {"kind", "text", "font", "size", "color", "left", "top", "right", "bottom", "line", "link"}
// of a text piece; a rule or an image has its kind, bounds and (images) "src".
nlohmann::json itemJson(const BlockItem& item);
// {"width", "height", "yAdjustment", "measures", "replayed", "items": [...]}.
nlohmann::json blockJson(const Block& block);
// The same JSON text as dumping blockJson gives, written piece by piece without holding the
// whole document.
void writeBlockJson(const Block& block, std::ostream& out);

} // namespace quillet
