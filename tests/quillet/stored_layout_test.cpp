// Reading stored layouts as JSON text: what the reader accepts and rejects is strict JSON, and
// the strings and numbers it hands on decode as JSON spells them.
#include "quillet/stored_layout.h"

#include <gtest/gtest.h>
#include <string>

namespace quillet {
namespace {

// A layout of one run with one line; `text` and `x` are spliced in as raw JSON.
std::string layoutWith(const std::string& text, const std::string& x,
                       const std::string& extra = "") {
    // The text goes in twice, in the run's own list and in its line item, so a malformed string is
    // met in both places. The extra JSON lands inside the item object after its last member and
    // therefore has to bring its own leading comma.
    return R"([{"text": [)" + text + R"(], "item": [{"text": )" + text + R"(, "x": )" + x +
           R"(, "font": "Roboto", "fontSize": 12, "textAlignment": "Left", "color": [0, 0, 0, 255],
           "lineHeight": 14, "lineY": 10, "currentLineHeight": 14, "currentFirstLineIndent": 0,
           "leftIndent": 0, "rightIndent": 0, "currentWidth": 300, "renderTextFromMargin": true,
           "isFirstLine": true,
           "elementOnFirstLine": false, "currentRenderedLineIndex": 1)" +
           extra + "}]}]";
}

TEST(StoredLayoutText, StringsAndNumbersDecodeAsJsonSpellsThem) {
    struct Case {
        const char* what;
        std::string wrap;
        std::string text;
        double x;
    } cases[] = {
        {"plain", layoutWith(R"("word")", "3.5"), "word", 3.5},
        {"escapes", layoutWith(R"("a\"\\\/\b\f\n\r\tz")", "0"), "a\"\\/\b\f\n\r\tz", 0},
        {"unicode escapes", layoutWith(R"("\u00e9\u20AC\ud83d\ude00\u0041")", "0"),
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
         "A",
         0},
        {"raw UTF-8", layoutWith("\"\xC3\xA9\xE2\x80\x99\xF0\x9F\x98\x80\"", "0"),
         "\xC3\xA9\xE2\x80\x99\xF0\x9F\x98\x80", 0},
        {"byte-order mark", "\xEF\xBB\xBF" + layoutWith(R"("w")", "1"), "w", 1},
        {"white space", " \t\r\n" + layoutWith(R"("w")", " \n2\t") + "\r\n ", "w", 2},
        {"exponent", layoutWith(R"("w")", "1.25E2"), "w", 125},
        {"negative exponent", layoutWith(R"("w")", "-2.5e-1"), "w", -0.25},
        {"negative zero", layoutWith(R"("w")", "-0"), "w", 0},
        {"below the range", layoutWith(R"("w")", "1e-400"), "w", 0},
        {"beyond 64 bits", layoutWith(R"("w")", "18446744073709551616"), "w",
         18446744073709551616.0},
        {"shortest round trip", layoutWith(R"("w")", "12.575520833333332"), "w",
         12.575520833333332},
    };
    for (const Case& c : cases) {
        auto layout = readStoredLayout(c.wrap, "{}");
        // The checks on the result and on its sizes are fatal because the lines after them
        // dereference and index it.
        ASSERT_TRUE(layout) << c.what;
        ASSERT_EQ(layout->runs.size(), 1u) << c.what;
        ASSERT_EQ(layout->runs[0].lines.size(), 1u) << c.what;
        EXPECT_EQ(layout->runs[0].lines[0].text, c.text) << c.what;
        // The comparison is exact, so a decimal must be read as the nearest double, with no
        // rounding slack. Negative zero compares equal to zero, so its sign is not checked.
        EXPECT_EQ(layout->runs[0].lines[0].x, c.x) << c.what;
        // This member comes after the spliced text and number, so reading it shows that the reader
        // found the right end of both.
        EXPECT_EQ(layout->runs[0].lines[0].currentRenderedLineIndex, 1) << c.what;
    }
}

TEST(StoredLayoutText, AnythingButStrictJsonIsAMiss) {
    const std::string good = layoutWith(R"("w")", "1");
    // The unspoiled layout has to be accepted first; otherwise the cases below could miss because
    // of the helper's JSON and not because of their own fault.
    ASSERT_TRUE(readStoredLayout(good, "{}"));
    // Raw literals pass the backslash on to the reader, while the ordinary ones put real bytes in
    // the string. C0 AF spells "/" in two bytes instead of one, ED A0 80 would be U+D800, and F4
    // 90 80 80 would be U+110000. A number too large for a double is a miss, unlike one too small,
    // which reads as zero. Faults in the note member count too, though nothing reads its value.
    struct Case {
        const char* what;
        std::string wrap;
    } cases[] = {
        {"empty", ""},
        {"only space", "  "},
        {"control character in a string", layoutWith("\"a\tb\"", "1")},
        {"unknown escape", layoutWith(R"("\x41")", "1")},
        {"short unicode escape", layoutWith(R"("\u00e")", "1")},
        {"lone high surrogate", layoutWith(R"("\ud83d")", "1")},
        {"high surrogate then a letter", layoutWith(R"("\ud83dA")", "1")},
        {"lone low surrogate", layoutWith(R"("\ude00")", "1")},
        {"overlong UTF-8", layoutWith("\"\xC0\xAF\"", "1")},
        {"encoded surrogate", layoutWith("\"\xED\xA0\x80\"", "1")},
        {"beyond U+10FFFF", layoutWith("\"\xF4\x90\x80\x80\"", "1")},
        {"truncated UTF-8", layoutWith("\"\xE2\x82\"", "1")},
        {"stray continuation byte", layoutWith("\"\x80\"", "1")},
        {"unterminated string", R"([{"text": "abc)"},
        {"leading zero", layoutWith(R"("w")", "01")},
        {"point without digits", layoutWith(R"("w")", "1.")},
        {"point first", layoutWith(R"("w")", ".5")},
        {"plus sign", layoutWith(R"("w")", "+1")},
        {"minus alone", layoutWith(R"("w")", "-")},
        {"exponent without digits", layoutWith(R"("w")", "1e")},
        {"infinite", layoutWith(R"("w")", "1e400")},
        {"bare word", layoutWith(R"("w")", "Infinity")},
        {"trailing comma in a list", layoutWith(R"("w")", "1", R"(, "note": [1, ])")},
        {"trailing comma in an object", layoutWith(R"("w")", "1", R"(, "note": {"a": 1, })")},
        {"missing colon", layoutWith(R"("w")", "1", R"(, "note" 1)")},
        {"single quotes", layoutWith(R"("w")", "1", R"(, 'note': 1)")},
        {"short literal", layoutWith(R"("w")", "1", R"(, "note": tru)")},
        {"comment", layoutWith(R"("w")", "1", R"(, /* note */ "note": 1)")},
        {"two values", good + " []"},
        {"unclosed list", good.substr(0, good.size() - 1)},
        {"mismatched brackets", good.substr(0, good.size() - 1) + "}"},
        {"partial byte-order mark", "\xEF\xBB" + good},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(readStoredLayout(c.wrap, "{}")) << c.what;
    }
}

TEST(StoredLayoutText, DeepNestingInAnUnreadMemberIsReadWithoutRecursion) {
    // A reader that called itself for each bracket would need 200000 nested calls here and could
    // exhaust the stack.
    const size_t depth = 200000;
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_TRUE(readStoredLayout(layoutWith(R"("w")", "1", R"(, "note": )" + nested), "{}"));
    // With one closing bracket too many the skipped value is followed by "]" where the item object
    // needs a comma or "}", so brackets are matched even in a member that is not read.
    EXPECT_FALSE(readStoredLayout(layoutWith(R"("w")", "1", R"(, "note": )" + nested + "]"), "{}"));
}

} // namespace
} // namespace quillet
