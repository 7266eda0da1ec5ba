// lentcal layout: the block as JSON, the PNG, the options and the layout cache across runs.
#include "cli/command_run.h"
#include "platform/temporary_folder.h"

#include <QImage>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// When the command prints no JSON, as on wrong usage, block is a discarded value. Check status
// before reading it.
struct ToolRun {
    int status = -1;
    nlohmann::json block;
};

class LayoutCommand : public ::testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    // Standard error is dropped so that nothing but the block reaches the parser. The parser does
    // not throw on bad or empty output, which lets the tests of failing commands still read the
    // exit code.
    ToolRun run(const std::string& args) const {
        const CommandResult r = runLentcal("layout " + args + " 2>/dev/null");
        return ToolRun{r.status, nlohmann::json::parse(r.out, nullptr, false)};
    }
    const platform::TemporaryFolder folder{"lentcal-layout"};
    const fs::path dir = folder.path();
};

// Takes a copy and removes the two entries that rightly differ between a fresh layout and a
// replayed one. What remains must be equal.
nlohmann::json withoutCounts(nlohmann::json block) {
    block.erase("measures");
    block.erase("replayed");
    return block;
}

TEST_F(LayoutCommand, PrintsTheBlockAndRendersIt) {
    // The paragraph gives four text items, "Lent ", "begins", " " and "here", and the hr a fifth
    // one, the rule. The lone space is an item because it lies between two differently marked
    // runs.
    const std::string input =
        file("a.html", "<p>Lent <b>begins</b> <a href='http://x.org' id='k'>here</a></p><hr>");
    const std::string png = (dir / "a.png").string();
    ToolRun r = run(input + " --html --width 200 --size 14 --font Roboto-Regular.ttf --png " + png);
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.block.is_object());
    for (const char* key : {"width", "height", "yAdjustment", "measures", "replayed", "items"}) {
        EXPECT_TRUE(r.block.contains(key)) << key;
    }
    const auto& items = r.block["items"];
    // Asserted because the lines below index up to item 3 and take the last one.
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items[0]["kind"], "text");
    EXPECT_EQ(items[0]["text"], "Lent ");
    EXPECT_EQ(items[0]["size"], 14);
    EXPECT_EQ(items[0]["line"], 1);
    EXPECT_TRUE(items[0]["link"].is_null());
    EXPECT_EQ(items[0]["color"], (nlohmann::json{0, 0, 0, 1}));
    EXPECT_EQ(items[2]["text"], " ") << "the space between the bold word and the link";
    EXPECT_EQ(items[3]["text"], "here");
    EXPECT_EQ(items[3]["link"]["href"], "http://x.org");
    EXPECT_EQ(items[3]["link"]["id"], "k");
    EXPECT_EQ(items.back()["kind"], "rule");
    // The rule spans the full 200 given by --width, however short the text is.
    EXPECT_DOUBLE_EQ(items.back()["right"].get<double>() - items.back()["left"].get<double>(), 200);

    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // The picture has two pixels for each unit of the block, and a fraction is rounded up so that
    // the last column is not cut off.
    EXPECT_EQ(image.width(), int(std::ceil(r.block["width"].get<double>() * 2)));
    EXPECT_EQ(image.pixelColor(image.width() - 1, 0), QColor(Qt::white)) << "white background";
}

TEST_F(LayoutCommand, OptionsReachTheEngine) {
    const std::string input = file("p.txt", "one two three four five six seven\n");
    struct Case {
        std::string args;
        // Chooses which check below applies to the case; any name but width, right and lines falls
        // through to the colour check.
        std::string check;
    } cases[] = {
        {"--width 50%", "width"},
        {"--align right --width 300", "right"},
        {"--line-height 30 --width 60", "lines"},
        {"--color 1,0,0", "red"},
    };
    for (const Case& c : cases) {
        ToolRun r = run(input + " " + c.args);
        ASSERT_EQ(r.status, 0) << c.args;
        const auto& items = r.block["items"];
        ASSERT_FALSE(items.empty()) << c.args;
        if (c.check == "width") {
            // The percentage is taken of 320, so the block may be 160 wide; the one per cent of
            // slack allows up to 161.6.
            EXPECT_LE(r.block["width"].get<double>(), 160 * 1.01) << "50% of 320";
        } else if (c.check == "right") {
            EXPECT_NEAR(items[0]["right"].get<double>(), 300, 1e-9);
        } else if (c.check == "lines") {
            // At a width of 60 the seven words do not fit on one line, so items 0 and 1 are
            // neighbouring lines and their bottoms lie exactly one line height apart.
            EXPECT_NEAR(items[1]["bottom"].get<double>() - items[0]["bottom"].get<double>(), 30,
                        1e-9);
        } else {
            EXPECT_EQ(items[0]["color"], (nlohmann::json{1, 0, 0, 1}));
        }
    }
    // Bad options give 2, while good options with a file that cannot be read give 1.
    EXPECT_EQ(run(input + " --width").status, 2) << "a missing value";
    EXPECT_EQ(run(input + " --bogus").status, 2);
    EXPECT_EQ(run((dir / "absent.txt").string()).status, 1);
}

TEST_F(LayoutCommand, SecondRunReplaysFromEitherStore) {
    const std::string input = file("b.html", "<p>A text long enough to break over a few lines "
                                             "in a block of one hundred and fifty.</p>");
    const std::string caches = (dir / "caches").string();
    // Both stores work under one caches folder, and the first run with the second store must still
    // be laid out afresh. So neither store may answer for the other.
    for (const std::string store : {"--cache-db", "--cache-dir notes"}) {
        const std::string args = input + " --html --width 150 --font Roboto-Regular.ttf --caches " +
                                 caches + " " + store;
        ToolRun first = run(args);
        ToolRun second = run(args);
        ASSERT_EQ(first.status, 0);
        ASSERT_EQ(second.status, 0);
        EXPECT_EQ(first.block["replayed"], false) << store;
        EXPECT_GT(first.block["measures"].get<int>(), 0);
        EXPECT_EQ(second.block["replayed"], true) << store;
        // A replay takes its positions from the store and measures no text at all, where the first
        // run measured at least once.
        EXPECT_EQ(second.block["measures"], 0) << store;
        EXPECT_EQ(withoutCounts(second.block), withoutCounts(first.block)) << store;
    }
    // One run of the loop leaves the database file, the other the folder with entries in it, which
    // shows that each option really used its own kind of store.
    EXPECT_TRUE(fs::exists(dir / "caches" / "textcache.db"));
    EXPECT_FALSE(fs::is_empty(dir / "caches" / "notes" / "quillet"));

    ToolRun off = run(input + " --html --width 150 --caches " + caches + " --cache-db --no-cache");
    EXPECT_EQ(off.block["replayed"], false);
}

} // namespace
