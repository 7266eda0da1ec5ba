// Real pages' input reaching the layout: stray "<", character references, no-break spaces,
// size and indent values, the align attribute, line breaks and preformatted text.
#include "layout_helpers.h"
#include "quillet/formatting.h"
#include "quillet/html.h"
#include "quillet/layout_call.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using testing::htmlOptions;
using testing::Laid;
using testing::layOut;
using testing::widthOf;

const char* const nbsp = "\u00A0";

// The same options as for HTML but with the markup switched off, so that both kinds of text can go
// through one table of cases.
Options plainOptions(const std::string& text, double width = 300) {
    Options o = htmlOptions(text, width);
    o.isHTML = false;
    return o;
}

// Every text piece of a one-line layout, in order.
std::string shownText(const Options& o) {
    Laid laid = layOut(o);
    const auto texts = laid.texts();
    // Pieces on a second line would still be joined by allText() and could hide an unexpected
    // break, so the line numbers are compared first. With no pieces the loop never reaches
    // front().
    for (const auto& item : texts) {
        EXPECT_EQ(item.line, texts.front().line) << "one line expected: " << *o.text;
    }
    return laid.allText();
}

TEST(HtmlInputFaults, EveryCharacterOfTheTextIsShown) {
    struct Case {
        const char* text;
        bool html;
        std::string shown;
    };
    // A "<" followed by a digit, a space, "=" or another "<" stays as text, while in "a <<b>" the
    // second one opens the tag. "&#X C9;" has a space in its number and is shown as written. The
    // proper hexadecimal references are decoded here, although unescape alone leaves them. Plain
    // text is decoded once, so "&amp;lt;" shows as "&lt;".
    const Case cases[] = {
        // a "<" that cannot start a tag is text
        {"<p>I <3 you.</p>", true, "I <3 you."},
        {"if a <= b then stop.", true, "if a <= b then stop."},
        {"1 < 2 and 3 > 2", true, "1 < 2 and 3 > 2"},
        {"<p>x <</p>", true, "x <"},
        {"a <<b>c</b>", true, "a <c"},
        // named references of the whole table, hexadecimal ones
        {"it&rsquo;s &mdash; &ldquo;caf&eacute;&rdquo;", true,
         "it\u2019s \u2014 \u201Ccaf\u00E9\u201D"},
        {"l&#x2019;&#X C9;t&#xE9;", true, "l\u2019&#X C9;t\u00E9"},
        {"&hellip;&euro;&#x1F600;", true, "\u2026\u20AC\U0001F600"},
        // a plain text's decoded "<" and "&" are characters, never markup or references
        {"a &lt; b", false, "a < b"},
        {"&lt;b&gt;bold&lt;/b&gt;", false, "<b>bold</b>"},
        {"&amp;lt; &amp;eacute;", false, "&lt; &eacute;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownText(c.html ? htmlOptions(c.text) : plainOptions(c.text)), c.shown)
            << c.text;
    }
}

TEST(HtmlInputFaults, ReferencesInTextAndAttributes) {
    struct Case {
        const char* html;
        std::string text, title;
    };
    // Attribute values are decoded by the same rules as text, and a no-break space stays U+00A0 in
    // both without turning into an ordinary space.
    const Case cases[] = {
        {"<a title='&eacute;t&eacute;'>&Eacute;t&eacute;</a>", "\u00C9t\u00E9", "\u00E9t\u00E9"},
        {"<a title='&#x41;&#65;'>&#x42;&#66;</a>", "BB", "AA"},
        {"<a title='a&nbsp;b'>c&nbsp;d</a>", "c\u00A0d", "a\u00A0b"},
    };
    for (const Case& c : cases) {
        html::Element doc = html::parsestr(c.html);
        ASSERT_EQ(doc.children.size(), 1u) << c.html;
        const html::Element* a = html::asElement(doc.children[0]);
        ASSERT_TRUE(a) << c.html;
        // References don't split the text: decoded characters and the letters around them form a
        // single child.
        ASSERT_EQ(a->children.size(), 1u) << c.html;
        EXPECT_EQ(*html::asText(a->children[0]), c.text) << c.html;
        EXPECT_EQ(a->attr.at("title"), c.title) << c.html;
    }
}

TEST(HtmlInputFaults, NoBreakSpaceHoldsItsWordsTogether) {
    // The width holds "xxxxxxxx aaaa" and "aaaa bbbb" but not all three words.
    const double width = widthOf("xxxxxxxx aaaa") + 2;
    // The two joined words have to fit on a line of their own, or the second line would have to
    // break again.
    ASSERT_LT(widthOf("aaaa bbbb"), width);
    // All three words have to overflow by more than one percent, so that the break doesn't hang on
    // a narrow margin. With an ordinary space the first line would be "xxxxxxxx aaaa"; the
    // no-break space sends "aaaa" down together with "bbbb".
    ASSERT_GT(widthOf("xxxxxxxx aaaa bbbb"), width * 1.01);
    Options o = htmlOptions("<p>xxxxxxxx aaaa&nbsp;bbbb</p>", width);
    o.minCharCount = 1;
    Laid laid = layOut(o);
    const auto texts = laid.texts();
    ASSERT_EQ(texts.size(), 2u) << laid.allText();
    EXPECT_EQ(texts[0].text, "xxxxxxxx");
    EXPECT_EQ(texts[1].text, std::string("aaaa") + nbsp + "bbbb");
    EXPECT_NE(texts[0].line, texts[1].line);
}

TEST(HtmlInputFaults, SizeAndIndentValues) {
    struct Case {
        const char* tag;
        Attributes attr;
        double Settings::*field;
        double expected;
    };
    // A percentage font size is taken of the current 12, so 150% is 18, and 12pt is 16 pixels.
    // Negative sizes and indents are ignored and the old value stays. A text-indent of 0 does
    // count, unlike the margin-top of 0 in the formatting tests, which falls back to a default.
    const Case cases[] = {
        {"p", {{"style", "font-size:90%"}}, &Settings::size, 12 * 0.9},
        {"span", {{"style", "font-size:150%"}}, &Settings::size, 18},
        {"p", {{"style", "font-size:12pt"}}, &Settings::size, 16},
        {"p", {{"style", "font-size:-5px"}}, &Settings::size, 12},
        {"p", {{"style", "font-size:-50%"}}, &Settings::size, 12},
        {"p", {{"style", "text-indent:0"}}, &Settings::firstLineIndent, 0},
        {"p", {{"style", "text-indent:-20px"}}, &Settings::firstLineIndent, 5},
        {"p", {{"style", "margin-left:-8px"}}, &Settings::leftIndent, 5},
        {"p", {{"style", "margin-right:-8"}}, &Settings::rightIndent, 5},
        {"p", {{"style", "margin-left:9pt"}}, &Settings::leftIndent, 12},
    };
    for (const Case& c : cases) {
        Call call;
        call.s.font = "Roboto-Regular.ttf";
        call.s.size = 12;
        // The indents start at 5, so an ignored value (still 5) can be told from one that was set
        // to 0.
        call.s.firstLineIndent = call.s.leftIndent = call.s.rightIndent = 5;
        Attributes attr = c.attr;
        applyElementFormatting(call, c.tag, attr);
        EXPECT_DOUBLE_EQ(call.s.*c.field, c.expected) << c.attr.begin()->second;
    }
}

TEST(HtmlInputFaults, AlignmentAndIndentInTheLayout) {
    const double width = 300;
    struct Case {
        const char* html;
        double left; // of the piece "Hello"
    };
    // If "Hello" measured 30, centring it in 300 would put its left edge at 135 and right
    // alignment at 270. The negative indent is ignored, so that piece starts at 0 and not outside
    // the block.
    const Case cases[] = {
        {"<p style='text-indent:0'>Hello</p>", 0},
        {"<p style='text-indent:-30px'>Hello</p>", 0},
        {"<p align=center>Hello</p>", (width - widthOf("Hello")) / 2},
        {"<div align=\"right\">Hello</div>", width - widthOf("Hello")},
        {"<h3 align='CENTER'>Hello</h3>", (width - widthOf("Hello")) / 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(layOut(htmlOptions(c.html, width)).piece("Hello").bounds.left, c.left, 1e-6)
            << c.html;
    }
}

TEST(HtmlInputFaults, LineBreaksInsideBlocksAndPreformattedText) {
    tovik::TextStyles sheet;
    // Field 3 is the line height, and fields 11 and 12 are the space before and after. The spaces
    // after, 9 and 4, are there to be noticed: if br ended the paragraph or list item, the gap
    // would be 26 or 21 and not 17.
    sheet["p"] = {"set", "", "", "17", "", "", "", "", "", "", "", "0", "9"};
    sheet["li"] = {"set", "", "", "17", "", "", "", "", "", "", "", "0", "4"};
    struct Case {
        const char* html;
        std::vector<std::string> lines; // the text of each line, top to bottom
        double gap;                     // between the first two lines' baselines
    };
    // Inside pre the newline right after the tag is dropped, CRLF counts as one break, and tabs
    // and runs of spaces are kept. The empty line in the first pre case has no text, so it doesn't
    // appear in the expected lines. pre has no record in the sheet, and its lines are 12 apart.
    const Case cases[] = {
        {"<p>one<br>two</p>", {"one", "two"}, 17},
        {"<ul><li>one<br>two</li></ul>", {"\u25CFone", "two"}, 17},
        {"<pre>first\n  second   part\n\n third</pre>", {"first", "  second   part", " third"}, 12},
        {"<pre>\r\nfirst\r\n\tsecond</pre>", {"first", "\tsecond"}, 12},
    };
    for (const Case& c : cases) {
        Options o = htmlOptions(c.html);
        o.textstyles = &sheet;
        o.useHTMLSpacing = true;
        Laid laid = layOut(o);
        std::vector<std::string> lines;
        std::vector<double> baselines;
        // No line has the number -1, so the first piece opens the first entry. After that a change
        // of line number opens the next, which relies on the pieces coming in line order.
        int line = -1;
        for (const auto& item : laid.texts()) {
            if (item.line != line) {
                lines.emplace_back();
                // Only the first piece of a line gives its baseline; in the list case that is the
                // bullet and not the word after it.
                baselines.push_back(item.bounds.bottom);
                line = item.line;
            }
            lines.back() += item.text;
        }
        EXPECT_EQ(lines, c.lines) << c.html;
        // The lengths were compared without stopping the test, so a layout that gave a single line
        // must not be indexed at 1.
        if (baselines.size() >= 2) {
            EXPECT_NEAR(baselines[1] - baselines[0], c.gap, 1e-9) << c.html;
        }
    }
}

} // namespace
} // namespace quillet
