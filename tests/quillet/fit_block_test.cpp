// fitBlockToHeight: the block itself when it fits, else a scroll view of whole multiples of 4
// with the block inside and the indicator icons in their places.
#include "layout_helpers.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "quillet/block_display.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using testing::htmlOptions;

// A block of `paragraphs` paragraphs, 18 apart.
Block blockOf(int paragraphs) {
    std::string text;
    for (int i = 0; i < paragraphs; ++i) {
        text += "<p>line " + std::to_string(i) + "</p>";
    }
    Options o = htmlOptions(text, 201);
    // At this line height three paragraphs come to roughly 54 and 28 paragraphs to roughly 504,
    // well to either side of the limit of 301 used below.
    o.lineHeight = 18;
    return testing::freshLayout(o);
}

// Every text object shown for a block is exactly as wide as measuring its text makes it (the
// width the layout found is carried over, not a stand-in), in plain, bold and italic pieces.
TEST(BlockDisplay, TextObjectsAsWideAsTheirTextMeasures) {
    const Block block = testing::freshLayout(htmlOptions(
        "<p>Plain words that wrap over <b>a bold part</b> and <i>an italic one, long enough to "
        "break across lines</i>, then a <a href='x'>link</a> and the end.</p>",
        150));
    platform::Group parent;
    // The block's objects go under parent, which has to outlive the raw pointers collected below.
    addBlockDisplay(parent, block);
    int texts = 0;
    // The display tree is walked with an explicit stack, so text objects are found in groups at
    // any depth. The order of the visit doesn't matter, because each text is checked by itself.
    std::vector<const platform::DisplayObject*> pending{&parent};
    while (!pending.empty()) {
        const auto* object = pending.back();
        pending.pop_back();
        if (const auto* text = dynamic_cast<const platform::Text*>(object)) {
            ++texts;
            // There is no tolerance here: a width rounded on its way from the layout to the text
            // object would fail.
            EXPECT_EQ(text->width(),
                      platform::textWidth(text->font(), text->fontSize(), text->text()))
                << text->text();
        }
        if (const auto* group = dynamic_cast<const platform::Group*>(object)) {
            for (const auto& child : group->ownChildren()) {
                pending.push_back(child.get());
            }
        }
    }
    EXPECT_GE(texts, 6) << "pieces of several lines and faces";
}

TEST(FitBlockToHeight, ScrollViewOnlyForATallBlock) {
    const Block tall = blockOf(28);
    const Block shortBlock = blockOf(3);
    // The cases only mean something if 301 lies between the two heights, so the test stops here
    // when it doesn't.
    ASSERT_GT(tall.height, 301);
    ASSERT_LT(shortBlock.height, 301);
    // A limit is rounded up to a multiple of 4: 301 becomes 304, which is 76 * 4, and 304 stays as
    // it is. A percentage is taken of the screen's content height first, so a content height of
    // 470 would give 235 and then 236.
    struct Case {
        const Block* block;
        SizeValue maxVisibleHeight;
        double viewHeight; // 0: the block is returned as it is
    } cases[] = {
        {&tall, 301, 304},
        {&tall, 304, 304},
        {&shortBlock, 301, 0},
        {&tall, "50%", std::ceil(screenContentHeight() / 2 / 4) * 4},
    };
    for (const Case& c : cases) {
        platform::Group parent;
        FitOptions options;
        options.maxVisibleHeight = c.maxVisibleHeight;
        FittedBlock fitted = fitBlockToHeight(parent, *c.block, options);
        ASSERT_NE(fitted.object, nullptr);
        // The vertical adjustment comes through unchanged, with or without a scroll view.
        EXPECT_EQ(fitted.yAdjustment, *c.block->yAdjustment);
        if (c.viewHeight == 0) {
            EXPECT_EQ(fitted.view, nullptr) << c.maxVisibleHeight.text;
            EXPECT_NEAR(fitted.object->height(), c.block->height, 1e-9);
            continue;
        }
        ASSERT_NE(fitted.view, nullptr) << c.maxVisibleHeight.text;
        EXPECT_EQ(fitted.view->height(), c.viewHeight);
        // The width is rounded up the same way as the height: a block 201 wide would get a view
        // 204 wide.
        EXPECT_EQ(fitted.view->width(), std::ceil(c.block->width / 4) * 4);
        EXPECT_NEAR(fitted.view->content()->height(), c.block->height, 1e-9)
            << "the whole block is inside, behind it a backdrop as large as its content";
    }
}

TEST(FitBlockToHeight, IndicatorsWhereTheLocationSaysAndStored) {
    const Block tall = blockOf(28);
    const std::string icon = "_ui/missing-image.png";
    // An empty location gives the same pair of indicators as "both", one at the top and one at the
    // bottom.
    struct Case {
        std::string location;
        bool over, up, down;
    } cases[] = {{"over", true, false, false},
                 {"bottom", false, false, true},
                 {"", false, true, true},
                 {"both", false, true, true}};
    for (const Case& c : cases) {
        platform::Group parent;
        FitOptions options;
        // 200 is well below the height of the tall block, so each case gets a scroll view, and
        // being a multiple of 4 it needs no rounding.
        options.maxVisibleHeight = 200;
        options.scrollingFieldIndicatorActive = true;
        options.scrollingFieldIndicatorLocation = c.location;
        // All three icons are given in each case, so the location alone decides which indicators
        // appear.
        options.scrollingFieldIndicatorIconOver = icon;
        options.scrollingFieldIndicatorIconUp = icon;
        options.scrollingFieldIndicatorIconDown = icon;
        FittedBlock fitted = fitBlockToHeight(parent, tall, options);
        ASSERT_NE(fitted.view, nullptr);
        const double w = fitted.view->width(), h = fitted.view->height();
        EXPECT_EQ(fitted.indicator != nullptr, c.over) << c.location;
        EXPECT_EQ(fitted.upIndicator != nullptr, c.up) << c.location;
        EXPECT_EQ(fitted.downIndicator != nullptr, c.down) << c.location;
        if (fitted.indicator) {
            const auto b = fitted.indicator->boundsInParent();
            EXPECT_NEAR((b.xMin + b.xMax) / 2, w / 2, 1e-6) << "top-centre";
            EXPECT_NEAR(b.yMin, 0, 1e-6);
            // The icon is sized so that its shorter side is 10 less than the view's shorter side;
            // a view 204 by 200 would give 190.
            EXPECT_NEAR(std::min(b.xMax - b.xMin, b.yMax - b.yMin), std::min(w, h) - 10, 1e-6);
        }
        if (fitted.upIndicator) {
            const auto b = fitted.upIndicator->boundsInParent();
            EXPECT_NEAR((b.xMin + b.xMax) / 2, w / 2, 1e-6);
            // y grows downwards, so this is a gap of 10 below the view's top edge.
            EXPECT_NEAR(b.yMin, 10, 1e-6);
        }
        if (fitted.downIndicator) {
            const auto b = fitted.downIndicator->boundsInParent();
            EXPECT_NEAR((b.xMin + b.xMax) / 2, w / 2, 1e-6);
            // The same gap of 10 is kept at the other end: in a view 200 high the icon's lower
            // edge is at 190.
            EXPECT_NEAR(b.yMax, h - 10, 1e-6) << "bottom-centre";
        }
    }
}

} // namespace
} // namespace quillet
