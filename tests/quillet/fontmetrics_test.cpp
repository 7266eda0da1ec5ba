/*
 * Tests the table of font measures that is read from two text files, one with numbers for each
 * font and one that maps variation names to font files. Loading turns each usable line into a
 * record with some values scaled to a font size of 1, and looking up a font without a record gives
 * fallback values and a logged warning. Most tests write small files of their own and compare the
 * log as well as the numbers. The last one reads the shipped files and compares them with what the
 * platform's text measuring reports.
 */
#include "platform/log.h"
#include "platform/text.h"
#include "quillet/fontmetrics.h"
#include "tovik/temp_roots.h"

#include <gtest/gtest.h>

using platform::BaseDirectory;
using quillet::FontMetrics;

class FontMetricsFiles : public ::testing::Test {
  protected:
    // Many of these tests provoke warnings on purpose, so echoing is off while a test runs and on
    // again afterwards; the capture below still receives the lines.
    FontMetricsFiles() { platform::setLogEcho(false); }
    ~FontMetricsFiles() override { platform::setLogEcho(true); }
    // Writes the file below the temporary resources root and returns its full path, ready to be
    // passed to load().
    std::string file(const std::string& name, const std::string& content) {
        roots.write(BaseDirectory::resources, name, content);
        return roots.path(BaseDirectory::resources, name).string();
    }
    TempRoots roots;
    platform::LogCapture log;
};

TEST_F(FontMetricsFiles, LastFourteenNumbersMakeTheRecord) {
    // The second line has sixteen numbers, so its leading 9 and 8 are ignored and both fonts get
    // the same record. It also has spaces around "=" and the commas, and a CRLF ending.
    auto fonts = FontMetrics::load(
        file("m.txt", "Georgia=72,40,70,64,-18,50,81,84,49,0,-3,0.6,47,49\n"
                      "Georgia Wide.ttf = 9, 8, 72 , 40,70,64,-18,50,81,84,49,0,-3,0.6,47,49\r\n"),
        file("v.txt", "Roboto-Bold=Roboto-Bold.ttf\n"));
    for (const char* name : {"Georgia", "Georgia Wide.ttf"}) {
        auto r = fonts.getMetrics(name);
        EXPECT_EQ(r.sampledFontSize, 72);
        EXPECT_EQ(r.characterWidth, 40);
        EXPECT_EQ(r.textHeight, 81);
        EXPECT_EQ(r.x1, -3);
        // These values are divided by the sampled size: 64 / 72 is about 0.889, and -18 / 72 is
        // -0.25, negative because it lies below the baseline. characterWidth, textHeight and x1
        // above stay as they are in the file.
        EXPECT_DOUBLE_EQ(r.ascent, 64.0 / 72);
        EXPECT_DOUBLE_EQ(r.descent, -0.25);
        EXPECT_DOUBLE_EQ(r.baseline, -0.25);
        EXPECT_DOUBLE_EQ(r.capheight, (49 - 0.6) / 72);
        EXPECT_DOUBLE_EQ(r.maxCharWidth, 84.0 / 72);
    }
    EXPECT_TRUE(log.lines().empty());
    ASSERT_TRUE(fonts.variations);
    EXPECT_EQ(fonts.variations->at("Roboto-Bold"), "Roboto-Bold.ttf");
}

TEST_F(FontMetricsFiles, UnlistedFontsGetFreshFallbackCopies) {
    auto fonts = FontMetrics::load(
        file("m.txt", "Georgia=72,40,70,64,-18,50,81,84,49,0,-3,0.6,47,49"), file("v.txt", ""));
    auto a = fonts.getMetrics("georgia"); // names are case-sensitive
    auto b = fonts.getMetrics("georgia");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.sampledFontSize, 72);
    EXPECT_EQ(a.textHeight, 81);
    EXPECT_EQ(a.maxHorizontalAdvance, 84);
    EXPECT_NEAR(a.ascent, 0.88888888888889, 1e-12);
    // This is 48.390625 / 72, whereas the listed Georgia line would give 48.4 / 72, about 0.67222.
    // The tight tolerance therefore shows that the fallback record was used and not Georgia's.
    EXPECT_NEAR(a.capheight, 0.67209201388889, 1e-12);
    EXPECT_NEAR(a.maxCharWidth, 1.1666666666667, 1e-12);
    EXPECT_DOUBLE_EQ(b.descent, -0.25);
    const std::string warning =
        "WARNING: fontmetrics doesn't have info about the font, 'georgia', using Baskerville "
        "settings.";
    // The warning is logged at each lookup, not once for each font.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{warning, warning}));
}

TEST_F(FontMetricsFiles, AValueThatIsNotANameGetsBothWarnings) {
    auto fonts = FontMetrics::load(file("m.txt", ""), file("v.txt", ""));
    // A JSON object can't be a font name. The lookup still returns the fallback record, after the
    // warning for an unlisted font and then a second one about the kind of value.
    auto r = fonts.getMetrics(nlohmann::json({{"user", 1}}));
    EXPECT_EQ(r.sampledFontSize, 72);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1], "WARNING: fontmetrics was sent a font value that was not a name, "
                              "probably a .user value.");
    log.clear();
    // A JSON string counts as a name, so only the warning for an unlisted font appears.
    fonts.getMetrics(nlohmann::json("Roboto-Regular.ttf"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FontMetricsFiles, UnusableLinesAreSkippedWithAWarning) {
    // Short has too few numbers, Zero has a sampled size of 0 that the others would be divided by,
    // and Word has no number where the ascent belongs. Carried lacks only characterWidth, which
    // isn't scaled: the line is kept, the value becomes 0 and no warning is logged, which leaves
    // three.
    auto fonts =
        FontMetrics::load(file("m.txt", "Short=72,40,70\n"
                                        "Zero=0,40,70,64,-18,50,81,84,49,0,-3,0.6,47,49\n"
                                        "Word=72,40,70,high,-18,50,81,84,49,0,-3,0.6,47,49\n"
                                        "Carried=72,x,70,64,-18,50,81,84,49,0,-3,0.6,47,49\n"),
                          file("v.txt", ""));
    EXPECT_EQ(fonts.metrics.size(), 1u);
    EXPECT_EQ(fonts.metrics.count("Carried"), 1u); // only carried numbers are unreadable
    EXPECT_EQ(fonts.metrics.at("Carried").characterWidth, 0);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("'Zero'"));
}

TEST_F(FontMetricsFiles, UnreadableFilesFallBackEverywhere) {
    // The two arguments fail in different ways, one naming a file that doesn't exist and the other
    // being empty, and each has its own warning. Neither stops the load.
    auto fonts = FontMetrics::load(roots.path(BaseDirectory::resources, "none.txt"), "");
    EXPECT_TRUE(fonts.metrics.empty());
    EXPECT_FALSE(fonts.variations);
    EXPECT_EQ(fonts.getMetrics("Georgia").textHeight, 81);
    EXPECT_TRUE(log.contains("WARNING: loadTableFromFile: File not found ("));
    EXPECT_TRUE(log.contains("WARNING: loadTableFromFile: Missing file name."));
}

TEST_F(FontMetricsFiles, DefaultFilesComeFromTheResources) {
    // Both files have to be in place before load() is called, since it reads them at that moment.
    file(FontMetrics::defaultMetricsFile,
         "Roboto-Regular.ttf=72,40,70,64,-18,50,81,84,49,0,-3,0.6,47,49");
    file(FontMetrics::defaultVariationsFile, "Roboto-Italic=Roboto-Italic.ttf");
    auto fonts = FontMetrics::load();
    EXPECT_EQ(fonts.metrics.count("Roboto-Regular.ttf"), 1u);
    EXPECT_EQ(fonts.variations->count("Roboto-Italic"), 1u);
}

// This test doesn't use the fixture, because it needs the real resources and not a temporary root.
// It therefore switches the echo and captures the log itself.
TEST(ShippedFontMetrics, MatchWhatTheTextObjectsMeasure) {
    platform::setLogEcho(false);
    platform::LogCapture log;
    auto fonts = FontMetrics::load(
        std::string(LENTCAL_RESOURCES_DIR) + "/" + FontMetrics::defaultMetricsFile,
        std::string(LENTCAL_RESOURCES_DIR) + "/" + FontMetrics::defaultVariationsFile);
    for (const char* font :
         {"Roboto-Regular.ttf", "Roboto-Light.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf",
          "Roboto-Italic.ttf", "Roboto-BoldItalic.ttf", "Roboto-MediumItalic.ttf", "Helvetica"}) {
        ASSERT_EQ(fonts.metrics.count(font), 1u) << font;
        const auto r = fonts.getMetrics(font);
        const auto measured = platform::fontMetrics(font, 16);
        // Measures at 16 are rounded to whole pixels, so they differ from the scaled values by
        // up to one pixel; anything more means the text measuring changed since the file
        // was made: run tools/make_fontmetrics again.
        EXPECT_NEAR(r.ascent * 16, measured.ascent, 1) << font;
        // The record's descent is negative below the baseline while the measured one is positive,
        // hence the sign. With -0.25 the comparison would be between 4 and the measured value.
        EXPECT_NEAR(-r.descent * 16, measured.descent, 1) << font;
        // textHeight is kept in units of the sampled size and has to be scaled first: 81 / 72 * 16
        // is 18.
        EXPECT_NEAR(r.textHeight / r.sampledFontSize * 16, measured.height, 1) << font;
        EXPECT_GT(r.capheight, 0.5) << font;
        EXPECT_LT(r.capheight, r.ascent) << font;
        EXPECT_GE(r.maxCharWidth * 16, platform::textWidth(font, 16, "W") - 1e-6) << font;
    }
    ASSERT_TRUE(fonts.variations);
    // The whole map is compared, so an added variation fails here just as a missing one does.
    EXPECT_EQ(*fonts.variations,
              (std::map<std::string, std::string>{{"Roboto-Bold", "Roboto-Bold.ttf"},
                                                  {"Roboto-Italic", "Roboto-Italic.ttf"},
                                                  {"Roboto-BoldItalic", "Roboto-BoldItalic.ttf"}}));
    EXPECT_TRUE(log.lines().empty());
    platform::setLogEcho(true);
}
