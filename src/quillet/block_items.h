// The pieces of a laid-out block as a flat list in drawing order, in the block's own layout
// coordinates (for tools and tests).
#pragma once

#include "quillet/quillet.h"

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

std::vector<BlockItem> blockItems(const Block& block);

// {"width", "height", "yAdjustment", "measures", "replayed", "items": [...]}.
nlohmann::json blockJson(const Block& block);

} // namespace quillet
