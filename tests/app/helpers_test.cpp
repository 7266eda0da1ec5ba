/*
 * Checks the small helpers that tidy HTML snippets, encode text for URLs, pick week colours and
 * pad a group with blank space. Most tests run a table of inputs through one function and compare
 * exact results. The colour shades are instead checked by a rule, same hue and no lighter, with a
 * few exact values beside it.
 */
#include "app/helpers.h"
#include "platform/shapes.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace {

// One input and its exact expected output, shared by the text clean-up and URL tables.
struct Case {
    const char* input;
    const char* expected;
};

} // namespace

TEST(FixUpContent, CleansTheExamples) {
    // Two moves recur: a full stop just after a closing tag goes inside it, and a space just
    // before a closing tag goes outside. Plain text and the <sup> pair have neither pattern and
    // come back unchanged.
    const Case cases[] = {
        {"see <b>this</b>.", "see <b>this.</b>"},
        {"plain text, no tags at all", "plain text, no tags at all"},
        {"x<sup>2</sup>y", "x<sup>2</sup>y"},
        {"word </a>next", "word</a> next"},
        {"a\xC2\xA0"
         "b",
         "a b"},
        // A no-break space before a tag becomes a space first, so the tag rules see it.
        {"go\xC2\xA0</i>now", "go</i> now"},
        {"read <a href='x'>it</a>. Then", "read <a href='x'>it.</a> Then"},
        {"no <b class='x'>rule </b>", "no <b class='x'>rule</b> "},
        // A space before "</strong>" stays where it is.
        {"big <strong>deal </strong>now", "big <strong>deal </strong>now"},
        {"one <em>two </em>three", "one <em>two</em> three"},
        {"<B>upper</B>.", "<B>upper</B>."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::fixUpContent(c.input), c.expected) << c.input;
    }
}

TEST(UrlEncode, EncodesEveryByteButLettersDigitsAndSpaces) {
    // A line feed is written as %0D%0A, whether or not a carriage return precedes it. So "\r\n"
    // gives %0D for its first byte and %0D%0A for its second, three codes in all. Encoding goes
    // byte by byte, which is why an accented letter in UTF-8 takes two codes.
    const Case cases[] = {
        {"a b\n", "a%20b%0D%0A"},
        {"Pray & act", "Pray%20%26%20act"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"-_.~", "%2D%5F%2E%7E"},
        {"100%", "100%25"},
        {"line\r\n", "line%0D%0D%0A"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::url_encode(std::string(c.input)), c.expected) << c.input;
    }
    // A missing value stays missing, while an empty string stays an empty string; callers can
    // still tell them apart.
    EXPECT_EQ(app::url_encode(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(app::url_encode(std::optional<std::string>("")), "");
}

TEST(WeekColours, PaletteEntriesAndTheirDefaults) {
    const platform::Color entry0{0.447, 0.388, 0.764, 1};
    const platform::Color purple{0.494, 0.161, 0.537, 1};
    // Weeks below, above or without a number share the defaults. The 99 only labels the missing
    // week in failure messages.
    for (std::optional<int> week : {std::optional<int>(0), std::optional<int>(8),
                                    std::optional<int>(-1), std::optional<int>()}) {
        EXPECT_EQ(app::getWeekColour(week), entry0) << week.value_or(99);
        EXPECT_EQ(app::getBorderColor(week), purple) << week.value_or(99);
    }
    EXPECT_EQ(app::getBorderColor(7), purple);
    EXPECT_EQ(app::getWeekColour(4), purple);
    EXPECT_EQ(app::getWeekColour(5), entry0);
    EXPECT_EQ(app::getWeekColour(3), (platform::Color{0.592, 0.761, 0.133, 1}));
    EXPECT_EQ(app::getBorderColor(1), (platform::Color{0.235, 0.749, 0.737, 1}));
    EXPECT_EQ(app::getBorderColor(6), app::getBorderColor(1));
}

// Texts in a week colour take a shade of the same hue, never lighter, and the colours that read
// as they are stay as they are.
TEST(WeekColours, TextShadesKeepTheHueAndDarkenOnly) {
    // Returns the hue in degrees and the largest channel as brightness. For purple (0.494, 0.161,
    // 0.537) blue is largest, so the hue is ((0.494 - 0.161) / 0.376 + 4) * 60, about 293. Greys
    // have no hue and get 0.
    auto hueAndValue = [](const platform::Color& c) {
        const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        double hue = 0;
        if (hi > lo) {
            const double d = hi - lo;
            // Adding 6 before the remainder keeps reds that lean towards blue from getting a
            // negative hue.
            hue = hi == c.r   ? std::fmod((c.g - c.b) / d + 6, 6)
                  : hi == c.g ? (c.b - c.r) / d + 2
                              : (c.r - c.g) / d + 4;
        }
        return std::pair<double, double>{hue * 60, hi};
    };
    for (std::optional<int> week :
         {std::optional<int>(), std::optional<int>(0), std::optional<int>(1), std::optional<int>(2),
          std::optional<int>(3), std::optional<int>(4), std::optional<int>(5),
          std::optional<int>(6), std::optional<int>(7), std::optional<int>(8)}) {
        SCOPED_TRACE(week.value_or(99));
        for (const auto& [fill, text] :
             {std::pair{app::getWeekColour(week), app::getWeekTextColour(week)},
              std::pair{app::getBorderColor(week), app::getBorderTextColor(week)}}) {
            const auto [fillHue, fillValue] = hueAndValue(fill);
            const auto [textHue, textValue] = hueAndValue(text);
            EXPECT_NEAR(textHue, fillHue, 1);
            EXPECT_LE(textValue, fillValue);
        }
    }
    EXPECT_EQ(app::getBorderTextColor(std::nullopt), (platform::Color{0.494, 0.161, 0.537, 1}));
    EXPECT_EQ(app::getWeekTextColour(2), app::getWeekColour(2)); // night blue
    // The rule above would also hold if no shade ever changed, so this asks for one that is truly
    // darker.
    EXPECT_LT(app::getWeekTextColour(1).g, app::getWeekColour(1).g);
}

TEST(WhiteSpace, ExtendsAGroupDownwardsUnseen) {
    platform::Group group;
    group.add<platform::Rect>(300, 40);
    // Placed at y = 40 with height 60, the blank space ends at 100, which becomes the group's
    // height although the rectangle is hidden.
    platform::Rect* space = app::addWhiteSpace(group, 40, 60);
    EXPECT_FALSE(space->isVisible());
    EXPECT_EQ(space->width(), 100);
    EXPECT_EQ(space->x(), 0);
    EXPECT_EQ(space->y(), 40);
    EXPECT_EQ(group.height(), 100);
}
