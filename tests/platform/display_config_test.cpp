/*
 * Checks the arithmetic that fits content to a screen and picks image files for its scale. A pixel
 * size gives a content area and one uniform scale, letterbox centres such an area in a window, and
 * the scale then selects among the image variants that exist.
 */
#include "platform/display_config.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;

TEST(DisplayConfig, ContentAreaFollowsThePixelRatio) {
    struct Case {
        int w, h;
        double cw, ch;
    };
    for (Case c :
         {Case{640, 1136, 320, 568}, Case{768, 1024, 360, 480}, Case{640, 960, 320, 480},
          Case{1080, 1920, 320, 568}, Case{480, 800, 320, 533}, Case{800, 1280, 320, 512}}) {
        const DisplayMetrics m = displayMetricsFor(c.w, c.h);
        EXPECT_EQ(m.cw, c.cw) << c.w << "x" << c.h;
        EXPECT_EQ(m.ch, c.ch) << c.w << "x" << c.h;
        // Letterboxed: the whole content area is shown, uniformly scaled.
        EXPECT_LE(m.cw * m.scale, c.w + 1e-9);
        // At 480 x 800 the width allows a scale of at most 480 / 320 = 1.5, and 533 x 1.5 = 799.5
        // still fits in 800. The 1e-9 forgives floating-point rounding.
        EXPECT_LE(m.ch * m.scale, c.h + 1e-9);
        EXPECT_GE(m.aw, m.cw);
        EXPECT_GE(m.ah, m.ch);
    }
    const DisplayMetrics exact = displayMetricsFor(640, 960);
    EXPECT_EQ(exact.aw, exact.cw);
    EXPECT_EQ(exact.ah, exact.ch);
    EXPECT_EQ(exact.scale, 2);
}

TEST(DisplayConfig, LetterboxCentresTheContent) {
    // The smaller of 1000 / 320 = 3.125 and 1000 / 480 = 2.083 wins, leaving about 167 pixels on
    // each side.
    const Letterbox box = letterbox(320, 480, 1000, 1000);
    EXPECT_NEAR(box.scale, 1000.0 / 480, 1e-12);
    EXPECT_NEAR(box.offsetX, (1000 - 320 * box.scale) / 2, 1e-9);
    EXPECT_NEAR(box.offsetY, 0, 1e-9);
}

TEST(DisplayConfig, ImageVariantsByScaleFactor) {
    const std::set<std::string> files{"images/a.png", "images/a@2x.png", "images/a@4x.png",
                                      "images/b.png", "images/b@2x.png", "images/c.png"};
    // Stands in for the disk, so the choice depends on this list alone.
    auto exists = [&](const std::string& p) { return files.count(p) > 0; };
    struct Case {
        const char* file;
        double scale;
        const char* chosen;
    };
    for (Case c :
         {Case{"images/a.png", 1, "images/a.png"}, Case{"images/a.png", 1.49, "images/a.png"},
          Case{"images/a.png", 1.5, "images/a@2x.png"},
          Case{"images/a.png", 2.99, "images/a@2x.png"}, Case{"images/a.png", 3, "images/a@4x.png"},
          Case{"images/b.png", 3.375, "images/b@2x.png"}, // no @4x: the next best
          Case{"images/c.png", 4, "images/c.png"}}) {
        EXPECT_EQ(imageVariantPath(c.file, c.scale, exists), c.chosen) << c.file << " " << c.scale;
    }
    EXPECT_EQ(imageVariantDivisor("images/a@4x.png", "images/a.png"), 4);
    EXPECT_EQ(imageVariantDivisor("images/a@2x.png", "images/a.png"), 2);
    EXPECT_EQ(imageVariantDivisor("images/a.png", "images/a.png"), 1);
}
