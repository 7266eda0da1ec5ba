// UTF-8: the encoder, the checker, the repair of any bytes and JSON that is always written.
#include "tovik/utf8.h"

#include <gtest/gtest.h>

using tovik::dumpJson;
using tovik::isValidUtf8;
using tovik::utf8;
using tovik::utf8CharacterLength;
using tovik::validUtf8;

namespace {
// The three UTF-8 bytes of U+FFFD, the replacement character.
const std::string fffd = "\xef\xbf\xbd";
} // namespace

TEST(Utf8, EncodesEachLengthAndReplacesWhatIsNoCharacter) {
    struct Case {
        uint32_t codePoint;
        std::string bytes;
    };
    // The cases sit on both sides of the length limits: 127 and 128, 2047 and 2048, and 65536 as
    // the first four-byte value. For 233, binary 00011 101001, the two groups fill C3 and A9.
    // Surrogates, D800 to DFFF, and values above 10FFFF give U+FFFD.
    const Case cases[] = {
        {0, std::string(1, '\0')},
        {65, "A"},
        {127, "\x7f"},
        {128, "\xc2\x80"},
        {233, "\xc3\xa9"},
        {2047, "\xdf\xbf"},
        {2048, "\xe0\xa0\x80"},
        {9679, "\xe2\x97\x8f"},
        {0xD7FF, "\xed\x9f\xbf"},
        {0xD800, fffd},
        {0xDBFF, fffd},
        {0xDC00, fffd},
        {0xDFFF, fffd},
        {0xE000, "\xee\x80\x80"},
        {0xFFFD, fffd},
        {65536, "\xf0\x90\x80\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
        {0x110000, fffd},
        {0x200000, fffd},
        {0x7FFFFFFF, fffd},
        {0xFFFFFFFF, fffd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(c.codePoint), c.bytes) << c.codePoint;
        EXPECT_TRUE(isValidUtf8(utf8(c.codePoint))) << c.codePoint;
    }
    // Every code point's bytes read back as one whole character.
    for (uint32_t c = 0; c <= 0x10FFFF; c += (c < 0x1000 ? 1 : 97)) {
        // The step is 1 below 0x1000 and 97 above, so the upper range is sampled. A surrogate met
        // on the way has already become U+FFFD and passes as a three-byte character.
        const std::string bytes = utf8(c);
        EXPECT_EQ(utf8CharacterLength(bytes, 0), bytes.size()) << c;
        EXPECT_EQ(validUtf8(bytes), bytes) << c;
    }
}

TEST(Utf8, EveryIllFormedPieceBecomesOneReplacementAndTheRestStays) {
    struct Case {
        std::string in, out;
    };
    // A lead byte with the valid continuation bytes that follow it counts as one piece, so
    // "\xe2\x82" gives one replacement. In "\xe0\x80\xaf" the 80 is not allowed after E0, so E0
    // stands alone and the two stray bytes follow, three in total. ED followed by A0 and F4
    // followed by 90 break up in the same way.
    const Case cases[] = {
        {"", ""},
        {"plain ASCII", "plain ASCII"},
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {std::string("a\0b", 3), std::string("a\0b", 3)}, // NUL is a character
        {"a \xff b", "a " + fffd + " b"},
        {"\x80", fffd},
        {"\x80\x80", fffd + fffd}, // stray continuation bytes, one each
        {"\xc3", fffd},            // cut at the end
        {"\xc3 x", fffd + " x"},   // cut by a space, which stays
        {"\xe2\x82", fffd},        // a cut three-byte character is one piece
        {"\xe2\x82x", fffd + "x"},
        {"\xf0\x9f\x98", fffd},
        {"\xc0\xaf", fffd + fffd}, // overlong "/"
        {"\xc1\xbf", fffd + fffd},
        {"\xe0\x80\xaf", fffd + fffd + fffd},            // overlong, three bytes
        {"\xf0\x80\x80\xaf", fffd + fffd + fffd + fffd}, // overlong, four bytes
        {"\xed\xa0\x80", fffd + fffd + fffd},            // an encoded surrogate
        {"\xed\xbf\xbf", fffd + fffd + fffd},
        {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        {"\xf5\x80\x80\x80", fffd + fffd + fffd + fffd},
        {"\xf8\x88\x80\x80\x80", fffd + fffd + fffd + fffd + fffd}, // old five-byte form
        {"\xfe\xff", fffd + fffd},
        {"ok\xe2\x82\xacok\xff", "ok\xe2\x82\xacok" + fffd},
    };
    for (const auto& c : cases) {
        const std::string out = validUtf8(c.in);
        EXPECT_EQ(out, c.out) << testing::PrintToString(c.in);
        EXPECT_TRUE(isValidUtf8(out)) << testing::PrintToString(c.in);
        // Valid input and unchanged output must go together. This also holds for text that already
        // contains a proper U+FFFD.
        EXPECT_EQ(isValidUtf8(c.in), out == c.in) << testing::PrintToString(c.in);
        EXPECT_EQ(validUtf8(out), out) << "repairing twice changes nothing";
    }
    EXPECT_EQ(utf8CharacterLength("\xe2\x82\xac", 0), 3u);
    EXPECT_EQ(utf8CharacterLength("\xe2\x82\xac", 1), 0u) << "a continuation byte starts nothing";
    EXPECT_EQ(utf8CharacterLength("\xe2\x82", 0), 0u);
    EXPECT_EQ(utf8CharacterLength("a", 1), 0u) << "past the end";
}

TEST(Utf8, JsonIsWrittenForAnyBytesAndReadsBackAsValidText) {
    // Bad bytes are placed in a value, in a key and inside a nested array, so a repair limited to
    // one of these places would show.
    const nlohmann::json value = {{"text", "a \xff b \xed\xa0\x80 c"},
                                  {"key\xc3", {"\xf0\x9f\x98", 1.5, nullptr}}};
    EXPECT_THROW(value.dump(), nlohmann::json::type_error) << "what the library does alone";
    const std::string written = dumpJson(value);
    ASSERT_TRUE(nlohmann::json::accept(written)) << written;
    EXPECT_TRUE(isValidUtf8(written));
    const nlohmann::json back = nlohmann::json::parse(written);
    const std::string text = back["text"].get<std::string>();
    // Searching backwards from position 0 is a test for a prefix. The text is checked at its start
    // and for " c", which leaves the number of replacements for the surrogate bytes open.
    EXPECT_EQ(text.rfind("a " + fffd + " b ", 0), 0u) << text;
    EXPECT_NE(text.find(" c"), std::string::npos) << text;
    // Repairing the broken key must not merge it with "text" or drop it.
    EXPECT_EQ(back.size(), 2u);
    EXPECT_EQ(dumpJson({{"a", 1}}, 2), "{\n  \"a\": 1\n}");
    EXPECT_EQ(dumpJson("caf\xc3\xa9"), "\"caf\xc3\xa9\"") << "valid text is written as it is";
}

// One decoder, two rules for what is not UTF-8: the checker's (strict) and the layout engine's,
// whose stored layouts depend on it (lenient).
TEST(Utf8, EachRuleReadsBadBytesItsOwnWay) {
    using tovik::Utf8Character;
    using tovik::Utf8Rule;
    // Expected length is the number of bytes to step over, also for a bad piece, and whole says
    // whether a complete character was read.
    struct Case {
        std::string text;
        size_t at;
        Utf8Character strict, lenient;
        const char* what;
    };
    // The lenient rule just joins the payload bits: C0 AF gives 0 and 2F, so 2F, and ED A0 80
    // gives D000 plus 800, so D800. F8 is read as a four-byte lead with no bits of its own, which
    // makes 8000 and leaves the fifth byte. Where continuation bytes are missing, it returns the
    // first byte as the code point with length 1, while the strict rule may step over two bytes,
    // as in "\xe2\x82x".
    const Case cases[] = {
        {"A", 0, {0x41, 1, true}, {0x41, 1, true}, "ASCII"},
        {"x\xc3\xa9", 1, {0xE9, 2, true}, {0xE9, 2, true}, "two bytes"},
        {"\xe2\x82\xac", 0, {0x20AC, 3, true}, {0x20AC, 3, true}, "three bytes"},
        {"\xf0\x9f\x98\x80", 0, {0x1F600, 4, true}, {0x1F600, 4, true}, "four bytes"},
        {"\x80", 0, {0xFFFD, 1, false}, {0x80, 1, false}, "a stray continuation byte"},
        {"\xc3", 0, {0xFFFD, 1, false}, {0xC3, 1, false}, "cut at the end"},
        {"\xe2\x82x", 0, {0xFFFD, 2, false}, {0xE2, 1, false}, "cut by another byte"},
        {"\xc0\xaf", 0, {0xFFFD, 1, false}, {0x2F, 2, true}, "overlong, two bytes"},
        {"\xe0\x80\xaf", 0, {0xFFFD, 1, false}, {0x2F, 3, true}, "overlong, three bytes"},
        {"\xed\xa0\x80", 0, {0xFFFD, 1, false}, {0xD800, 3, true}, "an encoded surrogate"},
        {"\xf4\x90\x80\x80", 0, {0xFFFD, 1, false}, {0x110000, 4, true}, "above U+10FFFF"},
        {"\xf8\x88\x80\x80\x80", 0, {0xFFFD, 1, false}, {0x8000, 4, true}, "a five-byte lead"},
        {"\xff", 0, {0xFFFD, 1, false}, {0xFF, 1, false}, "no lead at all"},
        {"a", 1, {0, 0, false}, {0, 0, false}, "past the end"},
    };
    // Compares field by field, so whole has to agree even where code point and length do.
    const auto same = [](const Utf8Character& a, const Utf8Character& b) {
        return a.codePoint == b.codePoint && a.length == b.length && a.whole == b.whole;
    };
    for (const Case& c : cases) {
        const Utf8Character strict = tovik::decodeUtf8(c.text, c.at, Utf8Rule::strict);
        const Utf8Character lenient = tovik::decodeUtf8(c.text, c.at, Utf8Rule::lenient);
        EXPECT_TRUE(same(strict, c.strict))
            << c.what << ": strict U+" << std::hex << uint32_t(strict.codePoint) << std::dec
            << " in " << strict.length << " (whole " << strict.whole << ")";
        EXPECT_TRUE(same(lenient, c.lenient))
            << c.what << ": lenient U+" << std::hex << uint32_t(lenient.codePoint) << std::dec
            << " in " << lenient.length << " (whole " << lenient.whole << ")";
        // The checker's length is the decoder's strict one.
        EXPECT_EQ(utf8CharacterLength(c.text, c.at), strict.whole ? strict.length : 0) << c.what;
    }
}
