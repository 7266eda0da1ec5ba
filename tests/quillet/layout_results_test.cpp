// Every shipped article in every platform's sheet, at every text size the reader can choose,
// lays out to the same JSON and renders to the same PNG bytes as recorded in
// golden/layouts/SHEET-SCALE.txt (one line per article: name, digest of the JSON, digest of the
// PNG), with the fit shortcut on and off. LENTCAL_UPDATE_GOLDENS=1 records them afresh.
#include "app/content.h"
#include "app/helpers.h"
#include "layout_helpers.h"
#include "platform/shapes.h"
#include "platform/snapshot.h"
#include "platform/temporary_folder.h"
#include "quillet/block_display.h"
#include "tovik/text_styles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace quillet {
namespace {

namespace fs = std::filesystem;

const fs::path resultsDir = fs::path(LENTCAL_TESTS_DIR) / "quillet" / "golden" / "layouts";

// A file that can't be opened reads as an empty string. That is how the test below notices a
// missing article: it asserts that the text is not empty.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string digest(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    // The bytes must be unsigned: a negative char would be sign-extended and change the upper bits
    // of the hash. The multiplication is meant to wrap at 64 bits.
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    // Sixteen hex digits and the closing null. The padding with zeros gives each digest the same
    // length, and having no spaces it can be read back with >>.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The sheet with every style's size and line height scaled by `percent`.
tovik::TextStyles scaledSheet(const std::string& platformName, int percent) {
    tovik::TextStyles styles = tovik::loadTextStyles("platform/" + platformName + "/textstyles.txt",
                                                     platform::BaseDirectory::resources);
    for (auto& [name, style] : styles) {
        // Field 2 is the size and field 3 the line height, both kept as text. An 18 at 125 percent
        // becomes 22.5. A row may be too short to have them, and an empty field must stay empty,
        // since std::stod throws on it.
        for (size_t field : {size_t(2), size_t(3)}) {
            if (field < style.size() && !style[field].empty()) {
                std::ostringstream scaled;
                scaled << std::stod(style[field]) * percent / 100;
                style[field] = scaled.str();
            }
        }
    }
    return styles;
}

// Both strings hold digests, not the JSON or the picture itself, so a mismatch tells which of the
// two changed but not where.
struct Result {
    std::string json, png;
    bool operator==(const Result& o) const { return json == o.json && png == o.png; }
};

// Lays the text out with an engine of its own, digests the JSON, then draws the block to pngPath
// and digests the bytes read back from there. The options get a pointer to the sheet, so the sheet
// has to stay alive during the call.
Result layOutAndRender(const std::string& text, const tovik::TextStyles& styles, int percent,
                       const fs::path& pngPath, bool fitShortcut) {
    Options o = app::articleLayoutOptions(text, 260, &styles);
    // The base size follows the same percentage as the sheet: 125 gives 15.
    o.size = 12.0 * percent / 100;
    EngineOptions engine;
    engine.fitShortcut = fitShortcut;
    const Block block = testing::freshLayout(o, engine);
    nlohmann::json json = blockJson(block);
    // It has to go before the dump, because the runs with the shortcut on and off are compared by
    // digest.
    json.erase("measures"); // how the widths were found, not what they are
    platform::Group root;
    root.add<platform::Rect>(block.width, block.height, platform::Color{1, 1, 1, 1});
    addBlockDisplay(root, block);
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. The
    // check matters because the renders of a test share one path: after a failed save the file
    // could still hold an earlier picture.
    EXPECT_TRUE(platform::saveObjectImage(&root, pngPath.string(), 2));
    return Result{digest(json.dump()), digest(readFile(pngPath))};
}

// A missing file gives an empty map, which the caller catches by counting. Reading stops at the
// first entry without all three words, and a name that occurs twice keeps its last entry.
std::map<std::string, Result> recordedResults(const fs::path& path) {
    std::map<std::string, Result> results;
    std::ifstream in(path);
    std::string name;
    Result r;
    while (in >> name >> r.json >> r.png) {
        results[name] = r;
    }
    return results;
}

class LayoutResults : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(LayoutResults, EveryArticleAsRecorded) {
    const auto [platformName, percent] = GetParam();
    const tovik::TextStyles styles = scaledSheet(platformName, percent);
    ASSERT_FALSE(styles.empty());
    const fs::path file =
        resultsDir / (std::string(platformName) + "-" + std::to_string(percent) + ".txt");
    // Being set is enough: the value is not looked at, so even 0 switches to recording.
    const bool update = std::getenv("LENTCAL_UPDATE_GOLDENS") != nullptr;
    const auto recorded = recordedResults(file);
    if (!update) {
        // Fifty days in two languages make the 100 entries.
        ASSERT_EQ(recorded.size(), 100u) << "no recorded results in " << file;
    }
    const platform::TemporaryFolder folder{"lentcal-layout"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    const fs::path png = fs::path(folder.path()) / "render.png";
    std::ostringstream lines;
    for (int day = 1; day <= 50; ++day) {
        for (int language = 0; language < 2; ++language) {
            const std::string name = std::to_string(day) + "-" + std::to_string(language);
            const std::string text = app::fixUpContent(
                readFile(fs::path(LENTCAL_RESOURCES_DIR) / "content" / "text" / (name + ".txt")));
            ASSERT_FALSE(text.empty()) << name;
            // The run with the shortcut on is the one that is recorded; the other is compared with
            // it further down, and not when recording.
            const Result with = layOutAndRender(text, styles, percent, png, true);
            const Result without = layOutAndRender(text, styles, percent, png, false);
            lines << name << ' ' << with.json << ' ' << with.png << '\n';
            if (update) {
                continue;
            }
            const auto it = recorded.find(name);
            // Fatal, because the lines below read through the iterator.
            ASSERT_NE(it, recorded.end()) << name << " is not recorded in " << file;
            EXPECT_EQ(with.json, it->second.json) << name << ": the layout differs";
            EXPECT_EQ(with.png, it->second.png) << name << ": the render differs";
            EXPECT_EQ(without, with) << name << ": the fit shortcut changes the result";
        }
    }
    // Written after the loop, so a fatal failure on some article leaves the earlier recording
    // untouched.
    if (update) {
        fs::create_directories(resultsDir);
        std::ofstream(file) << lines.str();
    }
}

// Three sheets at four sizes make twelve tests, each with its own recorded file.
INSTANTIATE_TEST_SUITE_P(SheetsAndTextSizes, LayoutResults,
                         ::testing::Combine(::testing::Values("android", "ios", "windows"),
                                            ::testing::Values(100, 125, 150, 200)),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the name is
                             // ios_150 where the file is ios-150.txt.
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace quillet
