// Lengths, size keywords, formatting records, word cutting and style records.
#include "quillet/formatting.h"
#include "quillet/layout_call.h"
#include "quillet/style_record.h"
#include "quillet/word_split.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(ReadLength, ReadsLeadingIntegerKeywordsUnitsAndDefaults) {
    struct Case {
        std::optional<std::string> value;
        std::optional<double> defaultValue;
        std::optional<double> expected;
    };
    // A missing value stays missing even when there is a default, but "0" gives way to the
    // default. Fractions are cut off, so "1.9px" is 1. Keywords without a default scale 14, and an
    // unknown word counts as factor 1. "150%" comes back as plain 150, which leaves the meaning of
    // the percentage to the caller. Points become pixels at 4/3, so 9pt is 12, and em multiplies
    // the default.
    const Case cases[] = {
        {std::nullopt, 12, std::nullopt},
        {"12px", std::nullopt, 12},
        {"1.9px", std::nullopt, 1},
        {"-5", std::nullopt, -5},
        {"small", std::nullopt, 14 * 0.8},
        {"x-large", std::nullopt, 21},
        {"bogus", std::nullopt, 14},
        {"150%", 12, 150},
        {"0", 12, 12},
        {"0px", std::nullopt, std::nullopt},
        {"  7  ", 12, 7},
        {"9pt", std::nullopt, 12},
        {"9PT", 10, 12},
        {"2em", 12, 24},
        {"2em", std::nullopt, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readLength(c.value, c.defaultValue), c.expected) << c.value.value_or("(none)");
    }
}

TEST(SizeKeywordFactor, IgnoresCaseAndHyphens) {
    EXPECT_DOUBLE_EQ(sizeKeywordFactor("XX-Small"), 0.55);
    EXPECT_DOUBLE_EQ(sizeKeywordFactor("xsmall"), 0.625);
    EXPECT_DOUBLE_EQ(sizeKeywordFactor("xx-large"), 2.55);
    // Text that is no size keyword gives 1, so multiplying by the factor leaves a size unchanged.
    EXPECT_DOUBLE_EQ(sizeKeywordFactor("12px"), 1);
}

TEST(FormattingRecord, BoldAndItalicCombineIntoVariants) {
    Settings s;
    s.font = "Georgia-Roman";
    Attributes attr{{"style", "color:(1,0,0)"}};
    // The variation replaces the "-Roman" ending and isn't appended to it.
    EXPECT_EQ(formattingRecord(s, "b", attr).at("font"), "Georgia-Bold");
    // With Italic already in force, b gives the combined variant; further down em inside Bold
    // gives the same name, so the order of nesting doesn't matter.
    s.fontvariation = "Italic";
    Attributes record = formattingRecord(s, "b", attr);
    EXPECT_EQ(record.at("font"), "Georgia-BoldItalic");
    EXPECT_EQ(record.at("fontvariation"), "BoldItalic");
    EXPECT_EQ(record.count("color"), 0u) << "a b takes only the bold from its style";
    s.fontvariation = "Bold";
    EXPECT_EQ(formattingRecord(s, "em", attr).at("fontvariation"), "BoldItalic");
}

TEST(FormattingRecord, StyleAttributeMergesIntoTheAttributes) {
    Settings s;
    // The style repeats the color attribute to show that the style wins. The spaces around names
    // and values are trimmed, and "bad", which has no colon, is skipped.
    Attributes attr{{"color", "(0,1,0)"}, {"style", " color : (1,0,0) ; margin-top:4px;bad"}};
    Attributes record = formattingRecord(s, "p", attr);
    EXPECT_EQ(record.at("color"), "(1,0,0)");
    EXPECT_EQ(record.at("margin-top"), "4px");
    EXPECT_EQ(attr.at("color"), "(1,0,0)") << "the element's own map gains the properties";
    // A font element takes its font from the name attribute, and the colour in its style doesn't
    // reach the record.
    Attributes font{{"name", "Roboto-Light.ttf"}, {"style", "color:(1,0,0)"}};
    Attributes fontRecord = formattingRecord(s, "font", font);
    EXPECT_EQ(fontRecord.at("font"), "Roboto-Light.ttf");
    EXPECT_EQ(fontRecord.count("color"), 0u);
}

TEST(FormattingRecord, AlignAttributeOfTextBlocksIsTheirTextAlign) {
    struct Case {
        const char* tag;
        Attributes attr;
        const char* textAlign; // "" for none
    };
    // The value is trimmed and put in lower case, and a text-align in the style takes precedence
    // over it. "justify" isn't taken over, and on img and td the attribute doesn't set the
    // alignment of text.
    const Case cases[] = {
        {"p", {{"align", "Right"}}, "right"},
        {"h2", {{"align", " center "}}, "center"},
        {"p", {{"align", "center"}, {"style", "text-align:left"}}, "left"},
        {"div", {{"align", "justify"}}, ""},
        {"img", {{"align", "left"}}, ""},
        {"td", {{"align", "center"}}, ""},
    };
    for (const Case& c : cases) {
        Settings s;
        // formattingRecord writes the style's properties into the map it is given, so it gets a
        // copy of the constant case.
        Attributes attr = c.attr;
        Attributes record = formattingRecord(s, c.tag, attr);
        auto it = record.find("text-align");
        EXPECT_EQ(it == record.end() ? std::string() : it->second, c.textAlign) << c.tag;
    }
}

TEST(ApplyElementFormatting, PropertiesChangeTheSettings) {
    struct Case {
        const char* style;
        double Settings::*field;
        double expected;
    };
    // margin-top:0 falls back to 12, as a zero does in readLength. The hyphenated line-height
    // beats lineHeight, and font-size beats size. The keyword small sets the size to 14 * 0.8 =
    // 11.2 and also scales the line height, 12 * 0.8 = 9.6. A width of 50% gives 160, half of 320,
    // whatever the call's own widths are.
    const Case cases[] = {
        {"margin-top:0", &Settings::spaceBefore, 12},
        {"margin-top:1px", &Settings::spaceBefore, 1},
        {"margin-bottom:3", &Settings::spaceAfter, 3},
        {"line-height:150%", &Settings::lineHeight, 150},
        {"lineHeight:20; line-height:30", &Settings::lineHeight, 30},
        {"text-indent:1.9px", &Settings::firstLineIndent, 1},
        {"margin-left:8", &Settings::leftIndent, 8},
        {"font-size:small", &Settings::size, 11.2},
        {"font-size:small", &Settings::lineHeight, 12 * 0.8},
        {"font-size:20; size:30", &Settings::size, 20},
        {"size:30", &Settings::size, 30},
        {"width:50%", &Settings::width, 160},
        {"width:200px", &Settings::width, 200},
        {"width:wide", &Settings::width, 300},
    };
    for (const Case& c : cases) {
        Call call;
        call.s.font = "Roboto-Regular.ttf";
        // The current width and the caller's width differ so that the cases can tell them apart:
        // "width:wide" can't be read and gives the caller's 300, not 250.
        call.s.width = 250;
        call.callerWidth = 300;
        Attributes attr{{"style", c.style}};
        applyElementFormatting(call, "p", attr);
        EXPECT_DOUBLE_EQ(call.s.*c.field, c.expected) << c.style;
    }
}

TEST(ApplyElementFormatting, SupSubColourAlignmentAndCase) {
    Call call;
    call.s.font = "Roboto-Regular.ttf";
    Attributes none;
    applyElementFormatting(call, "sup", none);
    EXPECT_EQ(call.s.size, 8);
    EXPECT_EQ(call.s.yOffset, 6);
    EXPECT_EQ(call.s.currentXOffset, 1) << "a smaller size moves the piece 1 right";
    // applyElementFormatting changes the call in place, so sub starts from a fresh one; otherwise
    // it would build on the smaller size and raised offset that sup left behind.
    Call sub;
    sub.s.font = "Roboto-Regular.ttf";
    applyElementFormatting(sub, "sub", none);
    EXPECT_EQ(sub.s.yOffset, -1);

    Call c;
    c.s.font = "Roboto-Regular.ttf";
    // These start at values other than zero so that the test can see right alignment clear both
    // indents and the position in the line.
    c.s.firstLineIndent = c.s.currentFirstLineIndent = 20;
    c.lineX = 5;
    Attributes attr{{"color", "(1,0,0)"}, {"text-align", "right"}, {"text-transform", "normal"}};
    applyElementFormatting(c, "div", attr);
    EXPECT_EQ(c.s.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(c.s.textAlignment, "Right");
    EXPECT_EQ(c.s.firstLineIndent, 0);
    EXPECT_EQ(c.s.currentFirstLineIndent, 0);
    EXPECT_EQ(c.lineX, 0);
    EXPECT_EQ(c.s.caseName, "none");
    Attributes named{{"color", "red"}, {"style", "color:(red)"}};
    applyElementFormatting(c, "span", named);
    EXPECT_EQ(c.s.color, (Color{1, 0, 0, 1})) << "colour names change nothing";
}

TEST(SplitWords, HyphensBreakUnlessTheRunIsDashLed) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> words;
    };
    // A hyphen inside a word goes to the separator, so a line can break after it. When the text
    // starts with a dash, "well-known" stays whole. Leading spaces remain part of the first word,
    // except before such a dash, and text of spaces alone gives no words.
    const Case cases[] = {
        {"well-known fact", {{"well", "-"}, {"known", " "}, {"fact", ""}}},
        {"  lead in ", {{"  lead", " "}, {"in", " "}}},
        {" - well-known fact", {{"-", " "}, {"well-known", " "}, {"fact", ""}}},
        {"x -- y", {{"x", " -- "}, {"y", ""}}},
        {"   ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const Word& w : splitWords(c.text)) {
            got.emplace_back(std::string(w.word), std::string(w.separator));
        }
        // The quotes around the text make the cases of nothing but spaces readable in a failure
        // message.
        EXPECT_EQ(got, c.words) << '"' << c.text << '"';
    }
}

TEST(StyleRecord, FieldsApplyInOrderWithAlignmentLast) {
    Call call;
    call.callerWidth = 280;
    call.s.firstLineIndent = 5;
    call.minCharCount = 9;
    // Counting "set" as field 0, fields 4 to 6 are the colour, 7 is the width, 8 the alpha, 9 the
    // case, 10 the alignment, 11 and 12 the space before and after, and 13 to 15 the indents. The
    // empty alpha field gives 255.
    applyStyleRecord(call, {"set", " Georgia ", "16", "22", "0.2", "0.2", "0.2", "50%", "",
                            "All_Caps", "right", "1", "2", "20", "3", "4"});
    EXPECT_EQ(call.s.font, "Georgia");
    EXPECT_EQ(call.s.size, 16);
    EXPECT_EQ(call.s.lineHeight, 22);
    EXPECT_EQ(call.s.color, (Color{0.2, 0.2, 0.2, 255}));
    EXPECT_EQ(call.s.width, 160);
    EXPECT_EQ(call.s.caseName, "uppercase");
    EXPECT_EQ(call.s.textAlignment, "Right");
    EXPECT_EQ(call.s.firstLineIndent, 0) << "right alignment, applied after field 14, drops it";
    // The record has no field for this one: it is taken over from the call's minCharCount.
    EXPECT_EQ(call.s.minLineCharCount, 9);
    EXPECT_EQ(call.s.spaceBefore, 1);
    EXPECT_EQ(call.s.rightIndent, 4);

    // Empty fields leave their settings alone. The colour lacks its second part, so the other two
    // are dropped as well.
    applyStyleRecord(call, {"set", "", "x", "", "1", "", "1", "r", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(call.s.size, 16) << "a size that is no number is ignored";
    EXPECT_EQ(call.s.color, (Color{0.2, 0.2, 0.2, 255})) << "colour needs all three";
    EXPECT_EQ(call.s.width, 280) << "before the starting copy, reset is the caller's width";
    // A record may end early, and the fields after its end change nothing. Colour parts run from 0
    // to 1 but alpha to 255, so 50% is 127.5, rounded to 128.
    applyStyleRecord(call, {"set", "", "", "", "1", "0", "0", "", "50%"});
    EXPECT_EQ(call.s.color, (Color{1, 0, 0, 128}));
}

} // namespace
} // namespace quillet
