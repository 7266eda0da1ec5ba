// Line layout and element walk: positions of the placed pieces.
#include "layout_helpers.h"
#include "platform/log.h"

#include <gtest/gtest.h>
#include <set>

namespace quillet {
namespace {

using testing::ascentOf;
using testing::htmlOptions;
using testing::Laid;
using testing::layOut;
using testing::widthOf;

// Builds a sheet holding just the listed styles; a name given twice keeps the later one. Options
// take the address of a sheet, so a test must keep it in a local variable until its layout is
// done.
tovik::TextStyles styles(std::initializer_list<std::pair<std::string, tovik::TextStyle>> list) {
    tovik::TextStyles sheet;
    for (const auto& [name, style] : list) {
        sheet[name] = style;
    }
    return sheet;
}

// The bottom of a text piece's bounds is its baseline, and y grows down the page: the first line
// is expected one ascent below zero. The other tests therefore measure line spacing as the
// difference between two bottoms.
TEST(LineLayout, ShortWordsMakeOnePieceWhoseLineSitsAtTheAscent) {
    Options o = htmlOptions("<p>two words</p>");
    o.textstyles = nullptr;
    Laid laid = layOut(o);
    ASSERT_EQ(laid.texts().size(), 1u);
    const BlockItem& piece = laid.piece("two words");
    EXPECT_DOUBLE_EQ(piece.bounds.left, 0);
    EXPECT_NEAR(piece.bounds.bottom, ascentOf(), 1e-9) << "the first line's y is its ascent";
    EXPECT_NEAR(piece.bounds.right - piece.bounds.left, widthOf("two words"), 1e-9);
    // yAdjustment is empty when there was nothing to lay out, as the Entry test shows, so it may
    // be dereferenced here because the paragraph has text.
    EXPECT_EQ(*laid.block.yAdjustment, laid.block.top);
    EXPECT_LE(*laid.block.yAdjustment, 0);
}

TEST(LineLayout, NextRunStartsWhereThePreviousPieceEnds) {
    Laid laid = layOut(htmlOptions("<p>plain <b>bold</b></p>"));
    const BlockItem& plain = laid.piece("plain ");
    const BlockItem& bold = laid.piece("bold");
    // The trailing space belongs to the first piece, so its right edge already includes the gap
    // between the words.
    EXPECT_NEAR(bold.bounds.left, plain.bounds.right, 1e-9);
    EXPECT_EQ(plain.line, bold.line);
}

TEST(LineLayout, ALoneSpaceIsKeptBetweenElementsOfALineOnly) {
    Laid laid = layOut(htmlOptions("<p><b>a</b> <i>b</i></p>"));
    EXPECT_EQ(laid.allText(), "a b");
    // The space is a piece of its own here, so the second letter starts one space width after the
    // first.
    EXPECT_NEAR(laid.piece("b").bounds.left, laid.piece("a").bounds.right + widthOf(" "), 1e-6);
    // Three places where the space is dropped: between two paragraphs, after a line break and at
    // the very start of the text.
    for (const char* html : {"<p>a</p> <p>b</p>", "<p>a<br> <b>b</b></p>", " <b>a</b>b"}) {
        EXPECT_EQ(layOut(htmlOptions(html)).allText(), "ab") << html;
    }
}

TEST(LineLayout, OneLetterWordTravelsWithTheNextWord) {
    const std::string fits = "aaaa bbbb a";
    const double width = widthOf(fits) + 2;
    // A line may run over its width by one percent, which is where 1.01 comes from. The first
    // three words fit and a fourth doesn't even with that allowance, so the letter could have
    // stayed on the first line. Its move to the second comes from the one-letter rule and not from
    // lack of room.
    ASSERT_GT(widthOf(fits + " cccc"), width * 1.01);
    Options o = htmlOptions("<p>aaaa bbbb a cccc</p>", width);
    o.minCharCount = 1;
    Laid laid = layOut(o);
    auto texts = laid.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "aaaa bbbb");
    EXPECT_EQ(texts[1].text, "a cccc");
}

TEST(LineLayout, HyphenatedWordBreaksAfterItsHyphenUnlessTheRunIsDashLed) {
    // The room ends just after the hyphen, so the first half of the word fits while the assertion
    // below makes sure that the whole word doesn't.
    const double width = widthOf("xxxxxxxx well-") + 1;
    ASSERT_GT(widthOf("xxxxxxxx well-known"), width * 1.01);
    Laid laid = layOut(htmlOptions("<p>xxxxxxxx well-known</p>", width));
    auto texts = laid.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "xxxxxxxx well-");
    EXPECT_EQ(texts[1].text, "known");

    // The leading dash turns breaking at hyphens off: there is room for the first half, yet the
    // whole word moves to the second line.
    Laid dashed = layOut(htmlOptions("<p>- xxxxxxxx well-known</p>", widthOf("- xxxxxxxx well-")));
    auto lines = dashed.texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "well-known");
}

TEST(LineLayout, OverlongWordIsBrokenAtTheWidth) {
    const std::string longWord(60, 'm');
    ASSERT_GT(widthOf(longWord), 300);
    Laid laid = layOut(htmlOptions("<p>aa bb " + longWord + " cc</p>"));
    auto texts = laid.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "aa bb");
    // The space before the long word is gone, as the line broke there. The word itself must lose
    // no letter, so its parts are joined again before comparing.
    EXPECT_EQ(texts[1].text + texts[2].text + texts[3].text, longWord + " cc");
    // Covers the two parts that fill a line. The last part holds the remaining letters and is
    // short, so it is checked separately for spacing and left edge.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_LE(texts[i].bounds.right, 300 * 1.01);
        EXPECT_GT(texts[i].bounds.right + widthOf("m"), 300 * 1.01) << "each part fills its line";
        // With no line height given, lines are one text size apart, here 12.
        EXPECT_NEAR(texts[i].bounds.bottom - texts[i - 1].bounds.bottom, 12, 1e-9);
    }
    EXPECT_NEAR(texts[3].bounds.bottom - texts[2].bounds.bottom, 12, 1e-9);
    EXPECT_DOUBLE_EQ(texts[3].bounds.left, 0);

    Laid first = layOut(htmlOptions("<p>" + longWord + " cc</p>"));
    auto firstTexts = first.texts();
    // The empty line makes no piece, so it shows in the position of the first part and not in the
    // count.
    ASSERT_EQ(firstTexts.size(), 3u);
    EXPECT_NEAR(firstTexts[0].bounds.bottom, ascentOf() + 12, 1e-9)
        << "a run whose first word is too wide leaves an empty line above it";
}

TEST(LineLayout, RightAndCentreAlignment) {
    // 300 less the margin of 20 puts the right edge at 280.
    Laid right = layOut(htmlOptions("<p style='text-align:right; margin-right:20'>one two</p>"));
    EXPECT_NEAR(right.piece("one two").bounds.right, 280, 1e-9);
    // The left margin leaves 260 of the 300, and the middle of that space is 40 + 130 = 170.
    Laid centre = layOut(htmlOptions("<p style='text-align:center; margin-left:40'>one two</p>"));
    const Bounds& b = centre.piece("one two").bounds;
    EXPECT_NEAR((b.left + b.right) / 2, 40 + 260 / 2.0, 1e-9);
}

// A height of 40 holds two lines of 20. The width has room for one long word and the two letters,
// so without the limit the third long word would begin a third line.
TEST(LineLayout, MaxHeightStopsBreakingAfterTheLastLineThatFits) {
    Options o = htmlOptions("<p>" + std::string(40, 'w') + " " + std::string(40, 'w') + " " +
                                std::string(40, 'w') + " a b</p>",
                            widthOf(std::string(40, 'w') + " a b") + 2);
    o.lineHeight = 20;
    o.maxHeight = 40;
    Laid laid = layOut(o);
    auto texts = laid.texts();
    // A set, because several pieces can share a line and must count once.
    std::set<int> lines;
    for (const auto& t : texts) {
        lines.insert(t.line);
    }
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_NEAR(texts.back().bounds.bottom, ascentOf() + 20, 1e-9);
    EXPECT_NE(texts.back().text.find("a b"), std::string::npos)
        << "later words that fit join the last line: " << texts.back().text;
}

TEST(LineLayout, SuperscriptAndSubscriptShrinkAndShift) {
    Laid laid = layOut(htmlOptions("<p>x<sup>2</sup> y<sub>3</sub></p>"));
    const BlockItem& x = laid.piece("x");
    const BlockItem& sup = laid.piece("2");
    const BlockItem& sub = laid.piece("3");
    // Two thirds of the normal 12.
    EXPECT_EQ(sup.size, 8);
    EXPECT_EQ(sub.size, 8);
    // A smaller y is higher on the page: the superscript rises by 6, half the text size, and the
    // subscript drops by 1. The superscript also stands 1 clear of the letter before it.
    EXPECT_NEAR(sup.bounds.bottom, x.bounds.bottom - 6, 1e-9);
    EXPECT_NEAR(sub.bounds.bottom, x.bounds.bottom + 1, 1e-9);
    EXPECT_NEAR(sup.bounds.left, x.bounds.right + 1, 1e-9);
}

TEST(ElementWalk, ParagraphGapIsSpaceAfterPlusLineHeightPlusSpaceBefore) {
    // Field 3 is the line height, and the last two fields are the paragraph spaces, so the
    // expected distance is 6 + 18 + 4 = 28.
    auto sheet = styles({{"p", {"set", "", "", "18", "", "", "", "", "", "", "", "6", "4"}}});
    Options o = htmlOptions("<p>one</p><p>two</p>");
    o.textstyles = &sheet;
    Laid laid = layOut(o);
    EXPECT_NEAR(laid.piece("two").bounds.bottom - laid.piece("one").bounds.bottom, 28, 1e-9);
}

TEST(ElementWalk, MarginTopAndLineHeightProperties) {
    struct Case {
        const char* html;
        double gap;
    };
    // A top margin of 0 leaves 24 between the lines while 1px leaves 13, so 0 does not mean the
    // tightest gap. The 150% in a style attribute gives a distance of 150, unlike the lineHeight
    // option in the Entry test, where 150% of 12 gives 18.
    const Case cases[] = {
        {"<p>a</p><p style='margin-top:0'>b</p>", 12 + 12},
        {"<p>a</p><p style='margin-top:1px'>b</p>", 12 + 1},
        {"<p style='line-height:150%'>a<br>b</p>", 150},
        {"<p style='font-size:small'>a<br>b</p>", 12 * 0.8},
    };
    for (const Case& c : cases) {
        Laid laid = layOut(htmlOptions(c.html));
        EXPECT_NEAR(laid.piece("b").bounds.bottom - laid.piece("a").bounds.bottom, c.gap, 1e-9)
            << c.html;
    }
    // Small text has two separate factors: its letters are 11.2 high in size, while its lines in
    // the table above are 12 * 0.8 = 9.6 apart.
    EXPECT_DOUBLE_EQ(layOut(htmlOptions("<p style='font-size:small'>a</p>")).piece("a").size, 11.2);
}

TEST(ElementWalk, FirstLineIndentReturnsAfterBr) {
    // The last field is the first line indent. A line after a br counts as a first line again, so
    // both words start at 20.
    auto sheet = styles({{"p", {"set", "", "", "", "", "", "", "", "", "", "", "", "", "20"}}});
    Options o = htmlOptions("<p>one<br>two</p>");
    o.textstyles = &sheet;
    Laid laid = layOut(o);
    EXPECT_DOUBLE_EQ(laid.piece("one").bounds.left, 20);
    EXPECT_DOUBLE_EQ(laid.piece("two").bounds.left, 20);
    // The fraction is cut off and not rounded: 1.9 becomes 1.
    EXPECT_DOUBLE_EQ(
        layOut(htmlOptions("<p style='text-indent:1.9px'>x</p>")).piece("x").bounds.left, 1);
}

TEST(ElementWalk, Bullets) {
    struct Case {
        const char* list;
        const char* bullet;
    };
    // The list without an attribute gets the disc. Known names turn into their character, other
    // text such as the asterisk is shown as it stands, and a character reference is decoded first:
    // 9658 is hexadecimal 25BA.
    const Case cases[] = {
        {"<ul>", "\u25CF"},
        {"<ul bullet='disc'>", "\u25CF"},
        {"<ul bullet='square'>", "\u25A0"},
        {"<ul bullet='*'>", "*"},
        {"<ul bullet='&#9658;'>", "\u25BA"},
        {"<ul bullet='dash'>", "\u2013"},
    };
    for (const Case& c : cases) {
        Laid laid = layOut(htmlOptions(std::string(c.list) + "<li>item</li></ul>"));
        // Fatal, so that the indexing below stays within the pieces.
        ASSERT_GE(laid.texts().size(), 2u) << c.list;
        EXPECT_EQ(laid.texts()[0].text, c.bullet) << c.list;
        EXPECT_EQ(laid.texts()[0].line, laid.piece("item").line) << "bullet on the item's line";
    }
    // Without a bullet the item is the sole piece, but it keeps its indent of three text sizes, 3
    // * 12 = 36.
    Laid none = layOut(htmlOptions("<ul bullet='none'><li>item</li></ul>"));
    ASSERT_EQ(none.texts().size(), 1u);
    EXPECT_DOUBLE_EQ(none.piece("item").bounds.left, 36) << "default padding still applies";
}

TEST(ElementWalk, OrderedListsNumberFromValue) {
    // A value sets the number of its own item and the count goes on from there, so the item after
    // 7 gets 8. The number, its dot and a space form one piece.
    Laid laid = layOut(htmlOptions("<ol><li>a</li><li value='7'>b</li><li>c</li></ol>"));
    std::vector<std::string> texts;
    for (const auto& t : laid.texts()) {
        texts.push_back(t.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1. ", "a", "7. ", "b", "8. ", "c"}));
}

TEST(ElementWalk, ItemTextStartsThreeSizesFromItsBulletAndWrapsUnderIt) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
    Laid laid = layOut(htmlOptions("<ul><li>" + words + "</li></ul>", 150));
    auto texts = laid.texts();
    // Piece 0 is the bullet, piece 1 the item's first line and piece 2 its first wrapped line, so
    // at least three are needed.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_DOUBLE_EQ(texts[0].bounds.left, 0);
    EXPECT_DOUBLE_EQ(texts[1].bounds.left, 36);
    EXPECT_DOUBLE_EQ(texts[2].bounds.left, 36);
    EXPECT_GT(texts[2].line, texts[1].line);
}

TEST(ElementWalk, NestedListIndentsBulletsButWrapsAtTheSamePlace) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
    Laid laid =
        layOut(htmlOptions("<ul><li>" + words + "<ul><li>" + words + "</li></ul></li></ul>", 150));
    auto texts = laid.texts();
    // Pointers into texts, which must not change from here on. The loop further down also relies
    // on them, finding the inner bullet by address because both bullets show the same character.
    std::vector<const BlockItem*> bullets;
    for (const auto& t : texts) {
        if (t.text == "\u25CF") {
            bullets.push_back(&t);
        }
    }
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_DOUBLE_EQ(bullets[0]->bounds.left, 0);
    // The nested bullet moves in by 10, while its wrapped text still starts at 36 like the outer
    // text.
    EXPECT_DOUBLE_EQ(bullets[1]->bounds.left, 10);
    // Ends up as the piece just before the inner bullet, which lies on the last line of the outer
    // item. It can't stay null, as the outer bullet comes earlier in the list.
    const BlockItem* before = nullptr;
    for (const auto& t : texts) {
        if (&t == bullets[1]) {
            break;
        }
        before = &t;
    }
    EXPECT_NEAR(bullets[1]->bounds.bottom - before->bounds.bottom, 12, 1e-9)
        << "no gap of the nested list's own, only its item's";
    EXPECT_DOUBLE_EQ(texts.back().bounds.left, 36) << "inner wrapped lines start where outer do";
}

TEST(ElementWalk, RuleWidthAndCentring) {
    Laid laid = layOut(htmlOptions("<p>text</p><hr width='50%'>", 280));
    const BlockItem* rule = nullptr;
    for (const auto& item : laid.items) {
        if (item.kind == BlockItem::Kind::rule) {
            rule = &item;
        }
    }
    ASSERT_NE(rule, nullptr);
    // Half of 280 is 140. Centred, the rule runs from 70 to 210, so its middle is at 140 as well.
    EXPECT_DOUBLE_EQ(rule->bounds.width(), 140);
    EXPECT_DOUBLE_EQ(rule->bounds.height(), 1);
    EXPECT_DOUBLE_EQ((rule->bounds.left + rule->bounds.right) / 2, 140);
}

TEST(ElementWalk, MissingPictureShowsItsName) {
    platform::LogCapture log;
    Laid laid = layOut(htmlOptions("<p>see</p><img src='nowhere/none.png'>"));
    // Searched for and not compared whole, because the paragraph's own text comes first.
    EXPECT_NE(laid.allText().find("Missing picture: nowhere/none.png"), std::string::npos)
        << laid.allText();
}

TEST(ElementWalk, SkippedElementsNeverShow) {
    // The text inside the head, style and script elements has to vanish along with their tags.
    Laid laid = layOut(htmlOptions("<head>h</head><style>s</style><script>x</script><p>shown</p>"));
    EXPECT_EQ(laid.allText(), "shown");
}

// The paragraph inside the item begins a line of its own, which leaves the bullet alone on the
// line above.
TEST(ElementWalk, ItemBeginningWithParagraphKeepsBulletOnTheLineBefore) {
    Laid laid = layOut(htmlOptions("<ul><li><p>text</p></li></ul>"));
    auto texts = laid.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_LT(texts[0].bounds.bottom, texts[1].bounds.bottom);
    EXPECT_NE(texts[0].line, texts[1].line);
}

TEST(ElementWalk, HostileNestingIsLaidOutFlat) {
    std::string html;
    // None of the spans is closed, so each would be nested in the one before. Code that called
    // itself once per level could run out of stack at this depth.
    for (int i = 0; i < 20000; ++i) {
        html += "<span>";
    }
    html += "deep text";
    Laid laid = layOut(htmlOptions(html));
    EXPECT_EQ(laid.allText(), "deep text");
    // The second text is long and not deep: thousands of spaces, then comments between short
    // elements. The expected 3000 characters are the letters alone, so neither the leading spaces
    // nor the comments may leave anything behind.
    std::string comments(5000, ' ');
    for (int i = 0; i < 3000; ++i) {
        comments += "<!-- c --><b>x</b>";
    }
    EXPECT_EQ(layOut(htmlOptions(comments, 2000)).allText().size(), 3000u);
}

// The same options serve each step with a new text, and isHTML is left at its default, so lines
// starting with ### act as commands.
TEST(PlainMode, ParagraphsCommandsAndSpacing) {
    Options o;
    o.font = testing::testFont;
    o.width = 300;
    o.cacheToDB = false;
    o.text = "one\n###blank, 20\ntwo";
    Laid blank = layOut(o);
    o.text = "one\ntwo";
    Laid plain = layOut(o);
    // Both texts have the same two lines, so the difference between them is exactly the 20 asked
    // for by the command.
    EXPECT_NEAR(blank.piece("two").bounds.bottom - plain.piece("two").bounds.bottom, 20, 1e-9);

    o.text = "###blank, 20\n###setline, 5\nfirst";
    EXPECT_NEAR(layOut(o).piece("first").bounds.bottom, ascentOf(), 1e-9)
        << "spacing before the first text has no effect";

    // The second argument is the size, and the first is left empty. After the reset the size is
    // back at 12.
    o.text = "###set, , 20\nbig\n###reset\nsmall";
    Laid reset = layOut(o);
    EXPECT_EQ(reset.piece("big").size, 20);
    EXPECT_EQ(reset.piece("small").size, 12);

    // Has to exist before the layout that logs the warning.
    platform::LogCapture log;
    o.text = "###style, nothere\ntext";
    layOut(o);
    EXPECT_TRUE(log.contains("WARNING: tovik.autoWrappedText tried to use a missing text style "
                             "(nothere)"));

    // The line endings and the br marker break lines and leave no characters. As allText joins
    // pieces with nothing between them, the letters run together, and the entity shows up decoded.
    o.text = "a&amp;b\r\nc\u2028[[[br]]]d";
    Laid decoded = layOut(o);
    EXPECT_EQ(decoded.allText(), "a&bcd");
}

TEST(Entry, WidthsLineHeightAndEmptyTexts) {
    Options o = htmlOptions("<p>a</p>");
    // Width takes a number or a percentage given as text.
    o.width = "50%";
    EXPECT_DOUBLE_EQ(layOut(o).block.layout->children.size(), 1);
    // No text at all and an HTML text that is empty both leave yAdjustment unset. The second also
    // has a height of 0.
    Options none;
    EXPECT_FALSE(testing::freshLayout(none).yAdjustment);
    Options empty = htmlOptions("");
    Block block = testing::freshLayout(empty);
    EXPECT_FALSE(block.yAdjustment);
    EXPECT_EQ(block.height, 0);

    Options spread = htmlOptions("<p>one\n     two</p>");
    // With HTML spacing the newline and the five spaces after it count as one space.
    spread.useHTMLSpacing = true;
    EXPECT_EQ(layOut(spread).allText(), "one two");

    Options lines = htmlOptions("<p>a<br>b</p>");
    lines.lineHeight = "150%";
    Laid laid = layOut(lines);
    EXPECT_NEAR(laid.piece("b").bounds.bottom - laid.piece("a").bounds.bottom, 18, 1e-9);
}

} // namespace
} // namespace quillet
