// Laying out texts in tests and reading the placed pieces back.
#pragma once

#include "quillet/block_items.h"
#include "quillet/engine_support.h"
#include "quillet/line_layout.h"
#include "quillet/quillet.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillet::testing {

// Expected widths and ascents are measured in this same font by widthOf and ascentOf, so a change
// here moves both sides of those comparisons together.
constexpr const char* testFont = "Roboto-Regular.ttf";

// The caller gets a copy and may go on changing it before the layout. Several expected values rest
// on the default width of 300, such as a right edge of 280 under a margin of 20.
inline Options htmlOptions(const std::string& text, double width = 300) {
    Options o;
    o.text = text;
    o.isHTML = true;
    o.font = testFont;
    o.width = width;
    o.cacheToDB = false;
    return o;
}

// Items are read from the block once, in layOut. texts() hands out copies, while piece() hands out
// a reference into items, so the Laid must outlive whatever piece() returned.
struct Laid {
    Block block;
    std::vector<BlockItem> items;
    std::vector<BlockItem> texts() const {
        std::vector<BlockItem> out;
        for (const auto& item : items) {
            if (item.kind == BlockItem::Kind::text) {
                out.push_back(item);
            }
        }
        return out;
    }
    // The first text piece showing exactly `text`.
    const BlockItem& piece(const std::string& text) const {
        for (const auto& item : items) {
            if (item.kind == BlockItem::Kind::text && item.text == text) {
                return item;
            }
        }
        // Static because a reference to it is returned. ADD_FAILURE marks the test failed without
        // leaving it, so the caller carries on with this default item.
        static BlockItem none;
        ADD_FAILURE() << "no piece \"" << text << "\"";
        return none;
    }
    std::string allText() const {
        std::string out;
        for (const auto& item : texts()) {
            out += item.text;
        }
        return out;
    }
};

// A layout by an Engine of its own: no flag another layout turned on carries over to it.
inline Block freshLayout(const Options& o, const EngineOptions& engine = {}) {
    return Engine(engine).autoWrappedText(o);
}

inline Laid layOut(const Options& o, Engine& engine) {
    Laid laid;
    laid.block = engine.autoWrappedText(o);
    laid.items = blockItems(laid.block);
    return laid;
}

inline Laid layOut(const Options& o, const EngineOptions& options = {}) {
    Engine engine(options);
    return layOut(o, engine);
}

inline double widthOf(const std::string& text, double size = 12, const char* font = testFont) {
    return measureText(font, size, text).width;
}

inline double ascentOf(double size = 12, const char* font = testFont) {
    // The font's ascent is a fraction of the text size, hence the multiplication.
    return size * fontInfoFor(font).ascent;
}

} // namespace quillet::testing
