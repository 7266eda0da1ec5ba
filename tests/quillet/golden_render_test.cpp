// Real articles laid out as the day screen lays them out and rendered at 2x, compared with the
// golden pictures beside this file; and laid out with and without the fit shortcut. A render that
// differs is written next to its golden as NAME.actual.png; LENTCAL_UPDATE_GOLDENS=1 writes the
// goldens afresh.
#include "app/content.h"
#include "app/helpers.h"
#include "layout_helpers.h"
#include "platform/files.h"
#include "platform/shapes.h"
#include "platform/snapshot.h"
#include "quillet/block_display.h"
#include "tovik/text_styles.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace quillet {
namespace {

namespace fs = std::filesystem;

const fs::path goldenDir = fs::path(LENTCAL_TESTS_DIR) / "quillet" / "golden";

std::string article(const std::string& name) {
    std::ifstream in(fs::path(LENTCAL_RESOURCES_DIR) / "content" / "text" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How many pixels differ by more than a small amount in some channel; -1 for another size.
long differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    long count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            count += d > 40;
        }
    }
    return count;
}

TEST(GoldenRenders, ArticlesAsTheDayScreenShowsThem) {
    const tovik::TextStyles styles = tovik::loadTextStyles("platform/android/textstyles.txt",
                                                           platform::BaseDirectory::resources);
    ASSERT_FALSE(styles.empty());
    const bool update = std::getenv("LENTCAL_UPDATE_GOLDENS") != nullptr;
    // French with narrow no-break spaces, English with bold and italic, a list, a link.
    for (const char* name : {"1-0", "12-1", "13-1", "10-0"}) {
        const std::string text = article(std::string(name) + ".txt");
        ASSERT_FALSE(text.empty()) << name;
        const Block block =
            testing::freshLayout(app::articleLayoutOptions(app::fixUpContent(text), 260, &styles));
        ASSERT_GT(block.height, 100) << name;

        platform::Group root;
        root.add<platform::Rect>(block.width, block.height, platform::Color{1, 1, 1, 1});
        addBlockDisplay(root, block);
        const fs::path golden = goldenDir / (std::string(name) + ".png");
        const fs::path actual = goldenDir / (std::string(name) + ".actual.png");
        if (update) {
            fs::create_directories(goldenDir);
            ASSERT_TRUE(platform::saveObjectImage(&root, golden.string(), 2));
            continue;
        }
        ASSERT_TRUE(platform::saveObjectImage(&root, actual.string(), 2));
        const QImage want(QString::fromStdString(golden.string()));
        const QImage got(QString::fromStdString(actual.string()));
        ASSERT_FALSE(want.isNull()) << "no golden " << golden;
        const long differing = differingPixels(want, got);
        const long allowed = long(want.width()) * want.height() / 200; // 0.5 %
        EXPECT_TRUE(differing >= 0 && differing <= allowed)
            << name << ": " << differing << " pixels differ (allowed " << allowed
            << "); the render is at " << actual;
        if (differing >= 0 && differing <= allowed) {
            fs::remove(actual);
        }
    }
}

// The fits and overflows proved from characters' advances and their neighbours' adjustments are
// the ones measuring finds: every shipped article, in two sheets and at widths that break
// differently, lays out the same with the shortcut off.
TEST(FitShortcut, LaysOutExactlyAsMeasuringEveryFit) {
    const tovik::TextStyles android = tovik::loadTextStyles("platform/android/textstyles.txt",
                                                            platform::BaseDirectory::resources);
    const tovik::TextStyles ios =
        tovik::loadTextStyles("platform/ios/textstyles.txt", platform::BaseDirectory::resources);
    struct Sheet {
        const tovik::TextStyles* styles;
        double width;
    } sheets[] = {{&android, 260}, {&ios, 197}};
    EngineOptions measuringEveryFit;
    measuringEveryFit.fitShortcut = false;
    long measuredWith = 0, measuredWithout = 0;
    for (int day = 1; day <= 50; ++day) {
        for (int language = 0; language < 2; ++language) {
            const std::string name = std::to_string(day) + "-" + std::to_string(language) + ".txt";
            const std::string text = app::fixUpContent(article(name));
            for (const Sheet& sheet : sheets) {
                Options o;
                o.text = text;
                o.width = sheet.width;
                o.isHTML = true;
                o.useHTMLSpacing = true;
                o.textstyles = sheet.styles;
                o.cacheToDB = false;
                const Block with = testing::freshLayout(o);
                const Block without = testing::freshLayout(o, measuringEveryFit);
                measuredWith += with.measures;
                measuredWithout += without.measures;
                nlohmann::json a = blockJson(with), b = blockJson(without);
                a.erase("measures");
                b.erase("measures");
                ASSERT_EQ(a, b) << name << " at " << sheet.width;
            }
        }
    }
    EXPECT_LT(measuredWith * 2, measuredWithout) << "the shortcut spares most measurements";
}

} // namespace
} // namespace quillet
