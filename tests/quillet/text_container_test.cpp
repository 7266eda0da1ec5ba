// Laying out with a container of exact, known widths (known_widths_container.h), with the fit
// shortcut and its added-up widths on and off.
#include "known_widths_container.h"
#include "layout_helpers.h"
#include "quillet/engine_support.h"
#include "quillet/line_layout.h"
#include "quillet/word_widths.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillet {
namespace {

using testing::KnownWidthsContainer;
using testing::Laid;

// Lays out with the known-widths container, with the fit shortcut as the test's parameter says
// and no learned widths stored. Each test lays out in a font of its own name, so that no widths
// learned in another test are at hand.
class EvenLayout : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        font_ = std::string("Even ") + test->name();
    }
    Laid layOut(const Options& o) { return testing::layOut(o, {&container, GetParam(), false}); }
    Options options(const std::string& html, double width) {
        Options o;
        o.text = html;
        o.isHTML = true;
        o.font = font_;
        o.size = 12;
        o.width = width;
        o.cacheToDB = false;
        return o;
    }
    KnownWidthsContainer container;

  private:
    std::string font_;
};

// With every character 6 wide at size 12, a line keeps its words while they and the space after
// them fit; the last line's words have no space after them.
TEST_P(EvenLayout, LinesBreakWhereTheKnownWidthsRunOut) {
    struct Case {
        double width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {24, {"aaaa", "bbbb", "cccc", "dddd"}}, // a word alone fits exactly
        {53, {"aaaa", "bbbb", "cccc", "dddd"}}, // "cccc dddd" is 54
        {54, {"aaaa", "bbbb", "cccc dddd"}},    // "aaaa bbbb " is 60
        {59, {"aaaa", "bbbb", "cccc dddd"}},    {60, {"aaaa bbbb", "cccc dddd"}},
        {84, {"aaaa bbbb", "cccc dddd"}}, // "aaaa bbbb cccc " is 90
        {90, {"aaaa bbbb cccc", "dddd"}},       {114, {"aaaa bbbb cccc dddd"}},
    };
    for (const Case& c : cases) {
        Laid laid = layOut(options("<p>aaaa bbbb cccc dddd</p>", c.width));
        std::vector<std::string> lines;
        for (const BlockItem& piece : laid.texts()) {
            lines.push_back(piece.text);
            EXPECT_DOUBLE_EQ(piece.bounds.right - piece.bounds.left, 6.0 * piece.text.size())
                << "'" << piece.text << "' at width " << c.width;
            EXPECT_DOUBLE_EQ(piece.bounds.left, 0) << "'" << piece.text << "' at width " << c.width;
        }
        EXPECT_EQ(lines, c.lines) << "at width " << c.width;
    }
    EXPECT_GT(container.widthsAsked, 0) << "the widths came from the container in use";
    if (GetParam()) {
        EXPECT_GT(container.linesShaped, 0) << "the words were learned from its shaped lines";
    } else {
        EXPECT_EQ(container.linesShaped, 0) << "without the shortcut every text is measured";
    }
}

// Lines follow each other a size apart, each piece is a line height (15) tall, and a picture
// takes the container's size and starts below the text before it.
TEST_P(EvenLayout, LinesAndPicturesSitAtTheKnownMetrics) {
    Laid laid = layOut(options("<p>aaaa bbbb cccc dddd</p><p>ee <img src=\"even.png\"/></p>", 60));
    const std::vector<BlockItem> texts = laid.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "aaaa bbbb");
    EXPECT_EQ(texts[1].text, "cccc dddd");
    EXPECT_EQ(texts[2].text, "ee ");
    for (const BlockItem& piece : texts) {
        EXPECT_DOUBLE_EQ(piece.bounds.bottom - piece.bounds.top, 15) << piece.text;
    }
    EXPECT_DOUBLE_EQ(texts[1].bounds.bottom - texts[0].bounds.bottom, 12);
    EXPECT_DOUBLE_EQ(texts[2].bounds.right, 18);

    const BlockItem* picture = nullptr;
    for (const BlockItem& item : laid.items) {
        if (item.kind == BlockItem::Kind::image) {
            picture = &item;
        }
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->src, "even.png");
    EXPECT_DOUBLE_EQ(picture->bounds.right - picture->bounds.left, 40);
    EXPECT_DOUBLE_EQ(picture->bounds.bottom - picture->bounds.top, 30);
    EXPECT_DOUBLE_EQ(picture->bounds.left, 0);
    EXPECT_DOUBLE_EQ(picture->bounds.top, texts[2].bounds.bottom);
    EXPECT_DOUBLE_EQ(laid.block.width, 54);
    EXPECT_DOUBLE_EQ(laid.block.top + laid.block.height, picture->bounds.bottom);
}

// A picture the container does not know is named in the text instead.
TEST_P(EvenLayout, APictureTheContainerDoesNotKnowIsNamed) {
    Laid laid = layOut(options("<p><img src=\"absent.png\"/></p>", 300));
    EXPECT_EQ(laid.allText(), "Missing picture: absent.png");
    for (const BlockItem& item : laid.items) {
        EXPECT_NE(item.kind, BlockItem::Kind::image);
    }
}

// What an Engine is made with is its own: an Engine made after one with the known-widths
// container, or with storing off, lays out with the platform's fonts, as one made before it does,
// and asks that container nothing; the earlier Engine keeps its container for its later layouts,
// and measuring outside any Engine is the platform's again once a layout is done.
TEST(EngineOptions, StayWithTheEngineMadeWithThem) {
    const Options o = testing::htmlOptions("<p>aaaa bbbb</p>");
    const double platformWidth = testing::widthOf("aaaa bbbb");
    ASSERT_NE(platformWidth, 54) << "the platform's font must differ from the known widths";
    KnownWidthsContainer container;
    // The fit shortcut's widths are learned per font name, whichever container measured them.
    Engine known({&container, false, false});
    Engine unstored({nullptr, false, false});
    struct Case {
        const char* what;
        Engine* engine;
        double width;
    };
    Engine before;
    const Case cases[] = {
        {"a default Engine made before", &before, platformWidth},
        {"the known-widths Engine", &known, 54},
        {"a default Engine made after", nullptr, platformWidth},
        {"an Engine storing nothing", &unstored, platformWidth},
        {"a default Engine after that", nullptr, platformWidth},
        {"the known-widths Engine again", &known, 54},
    };
    for (const Case& c : cases) {
        const int asked = container.widthsAsked;
        Engine fresh;
        Laid laid = testing::layOut(o, c.engine ? *c.engine : fresh);
        const auto texts = laid.texts();
        ASSERT_EQ(texts.size(), 1u) << c.what;
        const BlockItem& piece = texts[0];
        EXPECT_NEAR(piece.bounds.right - piece.bounds.left, c.width, 0.5) << c.what;
        if (c.engine != &known) {
            EXPECT_EQ(container.widthsAsked, asked) << c.what << " asked the known widths";
        }
        EXPECT_EQ(testing::widthOf("aaaa bbbb"), platformWidth)
            << "measuring outside any Engine after " << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(FitShortcut, EvenLayout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "on" : "off"; });

} // namespace
} // namespace quillet
