// Laying out with a container of exact, known widths: every character is half the size wide, a
// line is 1.25 sizes high, the ascent 0.75 and the descent 0.25 of the size, every picture 40
// by 30.
#include "layout_helpers.h"
#include "quillet/engine_support.h"
#include "quillet/line_layout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillet {
namespace {

using testing::Laid;
using testing::layOut;

class EvenContainer final : public TextContainer {
  public:
    double textWidth(const std::string&, double size, const std::string& text) override {
        ++widthsAsked;
        double characters = 0;
        for (unsigned char c : text) {
            characters += (c & 0xC0) != 0x80;
        }
        return characters * size / 2;
    }
    double lineHeight(const std::string&, double size) override { return size * 1.25; }
    FontInfo fontInfo(const std::string&) override {
        FontInfo info;
        info.ascent = 0.75;
        info.descent = -0.25;
        info.capheight = 0.5;
        info.maxCharWidth = 0.5;
        return info;
    }
    std::optional<ImageSize> pictureSize(const std::string& name, BaseDirectory) override {
        if (name != "even.png") {
            return std::nullopt;
        }
        return ImageSize{40, 30};
    }
    int widthsAsked = 0;
};

// Puts the even container in use for a test and the one before it back afterwards; measures every
// text whole so that no width comes from the real font's tables.
class EvenLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = setTextContainer(&container);
        fitShortcut_ = fitShortcutOn();
        setFitShortcut(false);
    }
    void TearDown() override {
        setFitShortcut(fitShortcut_);
        setTextContainer(previous_);
    }
    Options options(const std::string& html, double width) {
        Options o;
        o.text = html;
        o.isHTML = true;
        o.font = "Even";
        o.size = 12;
        o.width = width;
        o.cacheToDB = false;
        return o;
    }
    EvenContainer container;

  private:
    TextContainer* previous_ = nullptr;
    bool fitShortcut_ = true;
};

// With every character 6 wide at size 12, a line keeps its words while they and the space after
// them fit; the last line's words have no space after them.
TEST_F(EvenLayout, LinesBreakWhereTheKnownWidthsRunOut) {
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
}

// Lines follow each other a size apart, each piece is a line height (15) tall, and a picture
// takes the container's size and starts below the text before it.
TEST_F(EvenLayout, LinesAndPicturesSitAtTheKnownMetrics) {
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
TEST_F(EvenLayout, APictureTheContainerDoesNotKnowIsNamed) {
    Laid laid = layOut(options("<p><img src=\"absent.png\"/></p>", 300));
    EXPECT_EQ(laid.allText(), "Missing picture: absent.png");
    for (const BlockItem& item : laid.items) {
        EXPECT_NE(item.kind, BlockItem::Kind::image);
    }
}

} // namespace
} // namespace quillet
