// A stored layout replays to exactly the block the fresh layout made: every input of a folder of
// varied texts (real pages of tag soup, a novel's chapter, our own alignment, list and picture
// texts) and every shipped article, laid out fresh, then recorded and replayed from the
// database and from the file store, compared as JSON; and the JSON the layout command writes
// piece by piece.
#include "app/content.h"
#include "app/helpers.h"
#include "layout_helpers.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"
#include "tovik/text_styles.h"
#include "tovik/utf8.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace quillet {
namespace {

namespace fs = std::filesystem;

const fs::path inputsDir = fs::path(LENTCAL_TESTS_DIR) / "data" / "layout_inputs";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The block as JSON without what tells how it was made (replayed or not, measurements).
nlohmann::json placedJson(const Block& block) {
    nlohmann::json json = blockJson(block);
    json.erase("measures");
    json.erase("replayed");
    return json;
}

// Where two blocks first differ, or empty when they are the same.
std::string firstDifference(const nlohmann::json& fresh, const nlohmann::json& other) {
    if (fresh == other) {
        return {};
    }
    const auto& a = fresh["items"];
    const auto& b = other["items"];
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            return "item " + std::to_string(i) + ": fresh " + a[i].dump() + ", replayed " +
                   b[i].dump();
        }
    }
    if (a.size() != b.size()) {
        return "items: fresh " + std::to_string(a.size()) + ", replayed " +
               std::to_string(b.size());
    }
    for (const char* member : {"width", "height", "yAdjustment"}) {
        if (fresh[member] != other[member]) {
            return std::string(member) + ": fresh " + fresh[member].dump() + ", replayed " +
                   other[member].dump();
        }
    }
    return "the same items and bounds, yet not equal";
}

struct Input {
    std::string name, text;
};

std::vector<Input> folderInputs() {
    std::vector<Input> inputs;
    for (const auto& entry : fs::directory_iterator(inputsDir)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".html" || ext == ".xhtml") {
            inputs.push_back({entry.path().filename().string(), readFile(entry.path())});
        }
    }
    std::sort(inputs.begin(), inputs.end(),
              [](const Input& a, const Input& b) { return a.name < b.name; });
    return inputs;
}

std::vector<Input> shippedArticles() {
    std::vector<Input> inputs;
    for (int day = 1; day <= 50; ++day) {
        for (int language = 0; language < 2; ++language) {
            const std::string name =
                "content/text/" + std::to_string(day) + "-" + std::to_string(language) + ".txt";
            const auto path = platform::pathForFile(name, platform::BaseDirectory::resources);
            inputs.push_back({name, app::fixUpContent(readFile(path.value_or("")))});
        }
    }
    return inputs;
}

// How a text is laid out; each way has its own width, so that no two share a stored layout.
struct Way {
    const char* name;
    double width;
    bool sheet;   // the Android style sheet, as the app lays articles out
    bool spacing; // runs of spaces collapsed
};

constexpr Way ways[] = {
    {"plain at 300", 300, false, false},
    {"sheet at 260", 260, true, true},
    {"narrow sheet at 121", 121, true, true},
};

class ReplayMatchesFresh : public ::testing::Test {
  protected:
    void SetUp() override {
        closeEngine();
        ASSERT_TRUE(folder.ok()) << folder.error();
        platform::setBaseDirectory(platform::BaseDirectory::caches, folder.path());
        sheet = tovik::loadTextStyles("platform/android/textstyles.txt",
                                      platform::BaseDirectory::resources);
        ASSERT_FALSE(sheet.empty());
    }
    void TearDown() override { closeEngine(); }

    Options optionsFor(const std::string& text, const Way& way) const {
        Options o = way.sheet ? app::articleLayoutOptions(text, way.width, &sheet)
                              : testing::htmlOptions(text, way.width);
        o.useHTMLSpacing = way.spacing;
        o.cacheToDB = false;
        return o;
    }

    // Lays each input out fresh, then twice through the database (recorded, replayed, and the
    // replay's kept copy) and twice through the file store, and checks every one against fresh.
    void checkAll(const std::vector<Input>& inputs) {
        for (const Way& way : ways) {
            for (const Input& input : inputs) {
                const std::string where = input.name + ", " + way.name;
                const nlohmann::json fresh =
                    placedJson(testing::freshLayout(optionsFor(input.text, way)));

                Options db = optionsFor(input.text, way);
                db.cacheToDB = true;
                const Block recorded = testing::freshLayout(db);
                EXPECT_FALSE(recorded.replayed) << where;
                EXPECT_EQ(firstDifference(fresh, placedJson(recorded)), "")
                    << where << ", recorded in the database";
                for (const char* pass : {"replayed from the database", "replayed again"}) {
                    const Block replayed = testing::freshLayout(db);
                    EXPECT_TRUE(replayed.replayed) << where << ", " << pass;
                    EXPECT_EQ(firstDifference(fresh, placedJson(replayed)), "")
                        << where << ", " << pass;
                }

                Options file = optionsFor(input.text, way);
                file.cacheDir = "files";
                const Block stored = testing::freshLayout(file);
                EXPECT_FALSE(stored.replayed) << where;
                const Block replayed = testing::freshLayout(file);
                EXPECT_TRUE(replayed.replayed) << where << ", from the file store";
                EXPECT_EQ(firstDifference(fresh, placedJson(replayed)), "")
                    << where << ", replayed from the file store";
            }
        }
    }

    platform::BaseFolders baseFolders; // the test's caches folder, gone with it
    const platform::TemporaryFolder folder{"lentcal-replay"};
    tovik::TextStyles sheet;
};

TEST_F(ReplayMatchesFresh, EveryInputOfTheFolder) {
    const std::vector<Input> inputs = folderInputs();
    ASSERT_GE(inputs.size(), 20u) << "the folder " << inputsDir;
    checkAll(inputs);
}

TEST_F(ReplayMatchesFresh, EveryShippedArticle) {
    checkAll(shippedArticles());
}

// The layout command writes the block piece by piece: the same text as the whole document.
TEST_F(ReplayMatchesFresh, BlockWrittenPieceByPieceIsTheWholeDocument) {
    std::vector<Input> inputs = folderInputs();
    inputs.push_back({"empty", ""});
    for (const Input& input : inputs) {
        for (const Way& way : ways) {
            const Block block = testing::freshLayout(optionsFor(input.text, way));
            std::ostringstream written;
            writeBlockJson(block, written);
            EXPECT_EQ(written.str(), tovik::dumpJson(blockJson(block)))
                << input.name << ", " << way.name;
        }
    }
    std::ostringstream written;
    writeBlockJson(Block{}, written);
    EXPECT_EQ(written.str(), tovik::dumpJson(blockJson(Block{}))) << "a block without a layout";
}

} // namespace
} // namespace quillet
