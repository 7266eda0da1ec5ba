/*
 * Checks the text helpers: splitting, trimming, case changes, form escaping and reading
 * fixed-width numbers. Most tests walk a table of cases and print the input on failure. The
 * helpers work on bytes, so several cases hold UTF-8 text that must come through without its
 * non-ASCII bytes being changed.
 */
#include "tovik/text.h"

#include <gtest/gtest.h>

using tovik::split;
using Pieces = std::vector<std::string>;

TEST(Split, PiecesBetweenSeparators) {
    struct Case {
        std::string text, separator;
        bool trimEach;
        Pieces expected;
    };
    // One empty piece is dropped at the start and one at the end, while inner ones stay. So ",,"
    // has three empty pieces and keeps the middle one, and "," has two and keeps none.
    const Case cases[] = {
        {"a,,b", ",", false, {"a", "", "b"}},
        {",a,b,", ",", false, {"a", "b"}},
        {"", ",", false, {}},
        {",", ",", false, {}},
        {",,", ",", false, {""}},
        {"a , b", ",", true, {"a", "b"}},
        {"a , , b", ",", true, {"a", "", "b"}},
        {"one\ntwo\n", "\n", false, {"one", "two"}},
        {"a::b::", "::", false, {"a", "b"}},
        {"x.y", ".", false, {"x", "y"}}, // the separator is literal, not a pattern
        {"abc", ";", false, {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split(c.text, c.separator, c.trimEach), c.expected) << c.text;
    }
}

TEST(Trim, StripsAsciiWhiteSpace) {
    EXPECT_EQ(tovik::trim(" \t\r\n\v\fa b \n"), "a b");
    EXPECT_EQ(tovik::ltrim("  a  "), "a  ");
    EXPECT_EQ(tovik::rtrim("  a  "), "  a");
    EXPECT_EQ(tovik::trim("\xc2\xa0x"), "\xc2\xa0x"); // a no-break space is not white space
    // The flag decides what is left of blank text: nullopt when true, an empty string when false.
    EXPECT_EQ(tovik::trim("  ", true), std::nullopt);
    EXPECT_EQ(tovik::trim("  ", false), std::optional<std::string>(""));
    std::vector<std::string> list{" a", "b ", " "};
    // The list overload trims in place and returns the same vector, so the addresses must match.
    EXPECT_EQ(&tovik::trim(list), &list);
    EXPECT_EQ(list, (Pieces{"a", "b", ""}));
}

TEST(Trim, DynamicValuesPassThroughUnlessText) {
    using nlohmann::json;
    EXPECT_EQ(tovik::trimValue(12), json(12));
    EXPECT_EQ(tovik::trimValue(nullptr), json());
    EXPECT_EQ(tovik::trimValue(" x "), json("x"));
    EXPECT_EQ(tovik::trimValue("  ", true), json());
    // The flag reaches into arrays: the blank string becomes null, while the number 3 keeps its
    // place and type.
    EXPECT_EQ(tovik::trimValue(json::array({" a ", 3, "  "}), true),
              json::array({"a", 3, nullptr}));
}

TEST(SetCase, AsciiOnlyCaseNames) {
    struct Case {
        std::string caseName, text, expected;
    };
    // The case name is trimmed and its own case is ignored, and an unknown name leaves the text
    // alone. "capitalize" starts a new word after a digit or a non-ASCII byte, giving "3Rd" and
    // "\xc3\xa9Lan", but not after an underscore.
    const Case cases[] = {
        {"Title", "good news", "Good News"},
        {"title", "o'neil", "O'neil"},
        {" CAPITALIZE ", "hELLO wORLD_x 3rd", "Hello World_x 3Rd"},
        {"capitalize", "\xc3\xa9lan", "\xc3\xa9Lan"},
        {"uppercase", "caf\xc3\xa9 au lait", "CAF\xc3\xa9 AU LAIT"},
        {"lowercase", "\xc3\x89T\xc3\x89 ABC", "\xc3\x89t\xc3\x89 abc"},
        {"none", "MiXed", "MiXed"},
        {"", "MiXed", "MiXed"},
        {"sideways", "MiXed", "MiXed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tovik::setCase(c.caseName, c.text), c.expected) << c.caseName << " " << c.text;
    }
}

TEST(FormEscape, RoundTripsAndEscapesOnlyItsBytes) {
    EXPECT_EQ(tovik::escape("a b&c=d"), "a+b%26c%3Dd");
    EXPECT_EQ(tovik::unescape("a+b%26c%3Dd"), "a b&c=d");
    // "%" itself is not escaped, so the output holds "%%7F". Reading back, the first "%" has no
    // two hex digits after it and stays.
    EXPECT_EQ(tovik::escape("1+1\t%\x7f\n"), "1%2B1%09%%7F%0A");
    EXPECT_EQ(tovik::escape("\xc3\xa9"), "\xc3\xa9");
    EXPECT_EQ(tovik::unescape("%E2%80%A8%e2%80%a9"), "\xe2\x80\xa8\xe2\x80\xa9");
    // A "%" without two hex digits behind it is kept as plain text.
    EXPECT_EQ(tovik::unescape("100% %zz %4"), "100% %zz %4");
    EXPECT_EQ(tovik::unescape(""), "");
    // Holds each byte value once, NUL included.
    const std::string all = [] {
        std::string s;
        for (int b = 0; b < 256; ++b) {
            s += char(b);
        }
        return s;
    }();
    EXPECT_EQ(tovik::unescape(tovik::escape(all)), all);
}

// The one reader of fixed-width number fields (dates, moments, dates in addresses).
TEST(DigitsAt, ReadsOnlyWholeFieldsOfAsciiDigits) {
    // Leading zeros do not mean octal: "021118" reads as 21118. Nine digits are the limit, so
    // 1234567890 is refused although it would fit a 32-bit int.
    const struct {
        const char* text;
        size_t at, count;
        std::optional<int> value;
    } cases[] = {
        {"2018-02-11", 0, 4, 2018},
        {"2018-02-11", 5, 2, 2},
        {"2018-02-11", 8, 2, 11},
        {"021118.cfm", 0, 6, 21118},
        {"0", 0, 1, 0},
        {"999999999", 0, 9, 999999999},
        {"2018-02-11", 3, 2, std::nullopt},       // "8-"
        {"2018", 0, 5, std::nullopt},             // the text ends first
        {"2018", 4, 1, std::nullopt},             // nothing left
        {"2018", 9, 1, std::nullopt},             // past the end
        {"+018", 0, 4, std::nullopt},             // a sign is no digit
        {"-18", 0, 3, std::nullopt},              // nor a minus
        {" 18", 0, 3, std::nullopt},              // nor a space
        {"1 8", 0, 3, std::nullopt},              // inside either
        {"\xD9\xA1\xD9\xA2", 0, 2, std::nullopt}, // Arabic-Indic digits are not ASCII
        {"12", 0, 0, std::nullopt},               // an empty field
        {"1234567890", 0, 10, std::nullopt},      // more than an int surely holds
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tovik::digitsAt(c.text, c.at, c.count), c.value)
            << c.text << " at " << c.at << " count " << c.count;
    }
}
