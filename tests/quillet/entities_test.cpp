/*
 * Checks how character references in text are decoded, comparing the UTF-8 bytes exactly. One
 * decoder takes decimal numbers only; the other adds names looked up in a table. Both leave what
 * they don't recognise as it was written. The last test looks at that table directly: its size,
 * some absent names and sample code points.
 */
#include "quillet/entities.h"

#include <gtest/gtest.h>

using namespace quillet::entities;

TEST(Entities, DecEntityDecodesOnlyDecimalReferences) {
    struct Case {
        std::string in, out;
    };
    // Leading zeros don't matter, and 128 stays U+0080 instead of the euro sign browsers make of
    // it. The limits are tried from both sides: 1114111 is 0x10FFFF, the last code point, and
    // 1114112 is one too many. 55296 to 57343 is the surrogate range, and 2147483648 no longer
    // fits a signed 32-bit integer.
    const Case cases[] = {
        {"&#233;", "\xc3\xa9"},
        {"&#0233;", "\xc3\xa9"},
        {"&#9679; item", "\xe2\x97\x8f item"},
        {"&#128;", "\xc2\x80"},
        {"&#8239;", "\xe2\x80\xaf"},
        {"a&#65;&#66;c", "aABc"},
        {"&eacute; &#x41; &#; &#12a; &#65", "&eacute; &#x41; &#; &#12a; &#65"},
        {"&&#65;", "&A"},
        {"&#1114111;", "\xf4\x8f\xbf\xbf"},
        // Numbers that name no character give U+FFFD, and the words around stay.
        {"a&#0;b", "a\xef\xbf\xbd"
                   "b"},
        {"a&#00;b", "a\xef\xbf\xbd"
                    "b"},
        {"a &#55296; b", "a \xef\xbf\xbd b"},
        {"&#57343;&#56320;", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"&#1114112;", "\xef\xbf\xbd"},
        {"&#2147483648;", "\xef\xbf\xbd"},
        {"x&#99999999999999999999999;y", "x\xef\xbf\xbdy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec_entity(c.in), c.out) << c.in;
    }
    // An absent text stays absent and doesn't become an empty string.
    EXPECT_EQ(convert(std::nullopt), std::nullopt);
    EXPECT_EQ(convert(std::string("&#233;t&#233;")), std::string("\xc3\xa9t\xc3\xa9"));
}

TEST(Entities, UnescapeNamedAndNumericReferences) {
    struct Case {
        std::string in, out;
    };
    // A stray # before a name is tolerated, names are case-sensitive, and hexadecimal references
    // stay as written.
    const Case cases[] = {
        {"&eacute;", "\xc3\xa9"},
        {"&#55296;&#1114112;", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"&Eacute;", "\xc3\x89"},
        {"&rsquo;", "\xe2\x80\x99"},
        {"&apos;", "'"},
        {"&lang;&rang;", "\xe2\x9f\xa8\xe2\x9f\xa9"},
        {"&#amp;", "&"},
        {"&nbsp;", "\xc2\xa0"},
        {"&amp;lt;", "&lt;"}, // one pass: the decoded "&" starts nothing
        {"&#233;&#0065;", "\xc3\xa9"
                          "A"},
        {"&euro;5 &hellip;", "\xe2\x82\xac"
                             "5 \xe2\x80\xa6"},
        {"&zwj;&zwnj;&lrm;&rlm;", "&zwj;&zwnj;&lrm;&rlm;"},
        {"&Amp; &bogus; &#x41; &#12a; &;", "&Amp; &bogus; &#x41; &#12a; &;"},
        {"Tom & Jerry; &amp", "Tom & Jerry; &amp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unescape(c.in), c.out) << c.in;
    }
}

TEST(Entities, NamedTableIsHtml401MinusFormatCharactersPlusApos) {
    const auto& names = namedReferences();
    // HTML 4.01 defines 252 names; less the four format characters and plus apos, that makes 249.
    EXPECT_EQ(names.size(), 249u);
    for (const char* absent : {"zwnj", "zwj", "lrm", "rlm", "AMP"}) {
        EXPECT_EQ(names.count(absent), 0u) << absent;
    }
    const std::pair<const char*, uint32_t> spotChecks[] = {
        {"nbsp", 160},     {"yuml", 255},     {"fnof", 402},    {"Omega", 937},   {"sigmaf", 962},
        {"thetasym", 977}, {"alefsym", 8501}, {"hArr", 8660},   {"sdot", 8901},   {"lang", 10216},
        {"rang", 10217},   {"loz", 9674},     {"diams", 9830},  {"OElig", 338},   {"euro", 8364},
        {"apos", 39},      {"quot", 34},      {"thinsp", 8201}, {"permil", 8240}, {"Yuml", 376},
    };
    for (const auto& [name, codePoint] : spotChecks) {
        // The assertion ends the test before at() is asked for a name that isn't there.
        ASSERT_EQ(names.count(name), 1u) << name;
        EXPECT_EQ(names.at(name), codePoint) << name;
    }
}
