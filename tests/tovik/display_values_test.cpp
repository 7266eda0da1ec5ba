/*
 * Checks the helpers that turn texts into numbers, anchors, colours, file names and sizes. They
 * are called with plain values, and no host or stage is set up. Most tests walk a table of inputs
 * with their expected results, and an absent text is passed as an empty optional, printed as "nil"
 * when a check fails.
 */
#include "tovik/display_values.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace tovik;
using Text = std::optional<std::string>;

// A missing value means the whole total, while an unreadable text gives no result at all, so
// callers can tell the two apart. A percentage of a missing total is 0. Results of percentages are
// rounded unless exact is set: 50% of 255 is 127.5, or 128 rounded.
TEST(ApplyPercent, PercentagesNumbersAndNothing) {
    struct Case {
        Text value;
        std::optional<double> total;
        bool exact;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"50%", 1, false, 0.5},
        {"50%", 255, false, 128},
        {"50%", 255, true, 127.5},
        {"33%", 320, false, 106},
        {" 12.5% ", 320, false, 40},
        {"100%", std::nullopt, false, 0},
        {"12", 320, false, 12},
        {" 12 ", std::nullopt, false, 12},
        {std::nullopt, 320, false, 320},
        {std::nullopt, std::nullopt, false, std::nullopt},
        {"abc%", 320, false, std::nullopt},
        {"abc", 320, false, std::nullopt},
        {"%", 320, false, std::nullopt},
        {"", 320, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(applyPercent(c.value, c.total, c.exact), c.expected) << c.value.value_or("nil");
    }
    // A plain number can be passed instead of a text and comes back unchanged.
    EXPECT_EQ(applyPercent(12.0, 320), 12);
}

// The digit must stand directly before the sign, so a space between them is enough to refuse the
// text.
TEST(IsPercent, DigitThenPercentSign) {
    EXPECT_TRUE(isPercent("50%"));
    EXPECT_TRUE(isPercent("12.5%"));
    EXPECT_FALSE(isPercent("50"));
    EXPECT_FALSE(isPercent("50 %"));
    EXPECT_FALSE(isPercent("%"));
    EXPECT_FALSE(isPercent(std::nullopt));
}

TEST(ReferencePoints, NamesGiveAnchors) {
    struct Case {
        Text name;
        double x, y;
    };
    // Both coordinates differ from the top left, so the table shows which axis a name leaves
    // alone: "Left" keeps y at 1, "Top" keeps x at 0.5.
    const Anchor current{0.5, 1};
    const Case cases[] = {
        {"Left", 0, 1},
        {"Right", 1, 1},
        {"Top", 0.5, 0},
        {"Bottom", 0.5, 1},
        {"middle", 0.5, 0.5},
        {std::nullopt, 0.5, 0.5},
        {"TopLeft", 0, 0},
        {"TopLeftReferencePoint", 0, 0},
        {"BottomRight", 1, 1},
        {"CenterLeftReferencePoint", 0, 0.5},
        {"TopCenter", 0.5, 0},
        {"topleft", 0.5, 0.5}, // case-sensitive
        {"LeftReferencePoint", 0.5, 0.5},
    };
    // Names that match nothing fall back to the centre, not to the current anchor. The long suffix
    // is understood after a two-part name but not after a single side, so "LeftReferencePoint" is
    // centred.
    for (const auto& c : cases) {
        Anchor a = anchorForReferencePoint(c.name, current);
        EXPECT_EQ(a.x, c.x) << c.name.value_or("nil");
        EXPECT_EQ(a.y, c.y) << c.name.value_or("nil");
    }
    // Capitals are repaired by this separate function; the anchor lookup above does not do it.
    // Only lower-case words are changed, so "LEFT" stays, as does the suffix.
    EXPECT_EQ(fixCapsForReferencePoint("topleft"), Text("TopLeft"));
    EXPECT_EQ(fixCapsForReferencePoint("right"), Text("Right"));
    EXPECT_EQ(fixCapsForReferencePoint("bottomcenterReferencePoint"),
              Text("BottomCenterReferencePoint"));
    EXPECT_EQ(fixCapsForReferencePoint("LEFT"), Text("LEFT"));
    EXPECT_EQ(fixCapsForReferencePoint(std::nullopt), std::nullopt);
}

// The scale is inferred from the channels when no flag is set: "1,0,0" gets alpha 1 and "255,0,0"
// gets 255. All zeros count as the 255 scale, so 50% becomes 128, unless unit asks for 0 to 1 and
// gives 0.5. With divide, 255 is brought down to 1. A missing channel is filled with the full
// value.
TEST(ColorTexts, ScalesAlphaAndMissingPieces) {
    using V = std::vector<double>;
    struct Case {
        std::string text;
        bool divide, unit;
        V expected;
    };
    const Case cases[] = {
        {"255,0,0", false, false, {255, 0, 0, 255}},
        {"1,0,0", false, false, {1, 0, 0, 1}},
        {"0.5,0.5,0.5", false, false, {0.5, 0.5, 0.5, 1}},
        {"0,0,0", false, false, {0, 0, 0, 255}},
        {"0,0,0,50%", false, false, {0, 0, 0, 128}},
        {"255,0,0,transparent", false, false, {255, 0, 0, 0}},
        {"255,0,0,Opaque", false, false, {255, 0, 0, 255}},
        {"255,0,0, transparent", false, false, {255, 0, 0, 255}}, // alpha is compared untrimmed
        {"255,,0", false, false, {255, 255, 0, 255}},
        {"255,0,0", true, false, {1, 0, 0, 1}},
        {"0,0,0,50%", false, true, {0, 0, 0, 0.5}},
        {"250, 0, 0, 100", false, false, {250, 0, 0, 100}},
        {"50%,0,0", false, false, {128, 0, 0, 255}},
        {"255", false, false, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        auto color = stringToColorTable(c.text, c.divide, c.unit);
        // Stops the test before an empty result could be dereferenced.
        ASSERT_TRUE(color) << c.text;
        EXPECT_EQ(*color, c.expected) << c.text;
    }
    EXPECT_EQ(stringToColorTable(" \t "), std::nullopt);
}

TEST(MaskNames, WholeNumbersWithoutFraction) {
    // Whole sizes are written without a decimal point, and the folder is _masks when none is
    // given.
    EXPECT_EQ(maskFileName(320, 480, "masks"), "masks/mask-320-480.jpg");
    EXPECT_EQ(maskFileName(300.5, 20), "_masks/mask-300.5-20.jpg");
}

TEST(DeviceMetrics, DiagonalTableAndPixelsPerInch) {
    auto iphone = deviceMetricsFor("iPhone", 640, 960);
    EXPECT_EQ(iphone.inchesDiagonal, 3.5);
    // The diagonal of 640 x 960 is about 1153.8 pixels, which over 3.5 inches gives about 329.7.
    EXPECT_DOUBLE_EQ(iphone.ppi, std::sqrt(640.0 * 640 + 960 * 960) / 3.5);
    auto unknown = deviceMetricsFor("Nexus 5", 1080, 1920);
    EXPECT_EQ(unknown.model, "Nexus 5");
    EXPECT_EQ(unknown.inchesDiagonal, 4);
    EXPECT_EQ(unknown.pixelHeight, 1920);
    EXPECT_EQ(deviceMetricsFor("Galaxy Tab X", 800, 1280).inchesDiagonal, 10.1);
}

// The result is a width even when only a height is given: for 200 x 100, a height of "50" gives
// 200 x 50 / 100 = 100. When both are given the width wins and "400" is ignored; with neither, the
// width stays 200.
TEST(ScaleToSize, NewWidthKeepsProportions) {
    struct Case {
        Text width, height;
        double expected;
    };
    const Case cases[] = {
        {"50%", std::nullopt, 100}, {"150", std::nullopt, 150}, {std::nullopt, "50%", 100},
        {std::nullopt, "50", 100},  {"80", "400", 80},          {std::nullopt, std::nullopt, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scaledWidth(200, 100, c.width, c.height), c.expected)
            << c.width.value_or("nil") << " " << c.height.value_or("nil");
    }
}
