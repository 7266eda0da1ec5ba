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
using testing::layOut;

// Puts the known-widths container in use for a test, with the fit shortcut as the test's
// parameter says, and puts what was in use before back afterwards. Each test lays out in a font
// of its own name, so that no widths learned in another test are at hand.
class EvenLayout : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        previous_ = setTextContainer(&container);
        fitShortcut_ = fitShortcutOn();
        setFitShortcut(GetParam());
        setWordWidthsStored(false);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        font_ = std::string("Even ") + test->name();
    }
    void TearDown() override {
        setWordWidthsStored(true);
        setFitShortcut(fitShortcut_);
        setTextContainer(previous_);
    }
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
    TextContainer* previous_ = nullptr;
    bool fitShortcut_ = true;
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

INSTANTIATE_TEST_SUITE_P(FitShortcut, EvenLayout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "on" : "off"; });

} // namespace
} // namespace quillet
