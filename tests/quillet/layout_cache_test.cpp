// The layout cache: keys, the SQLite store and the file store, replay without measuring, and
// stored layouts that are not well formed.
#include "layout_helpers.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/md4.h"
#include "platform/runtime.h"
#include "platform/temporary_folder.h"
#include "quillet/layout_cache.h"
#include "tovik/text_styles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

namespace quillet {
namespace {

using testing::htmlOptions;
using testing::Laid;
using testing::layOut;
namespace fs = std::filesystem;

// Shared by several tests that rely on its parts: the first run must stay "Forty days of ", the
// link's piece must read "link" with this address, and there must be a rule below a paragraph and
// list items for spacing to move. At a width of 200 it has to wrap.
const char* article = "<p>Forty days of <b>quiet</b> and a <a href='http://x.org'>link</a> that "
                      "runs over several lines in a narrow block.</p><ul><li>first item</li>"
                      "<li>second item, long enough to wrap onto its next line</li></ul><hr>"
                      "<p>After the rule.</p>";

// A fresh caches root for one test; the engine's database handle is closed around it so that
// the next look-up opens "textcache.db" in this root.
class CachesRoot : public ::testing::Test {
  protected:
    void SetUp() override {
        closeEngine();
        ASSERT_TRUE(folder.ok()) << folder.error();
        platform::setBaseDirectory(platform::BaseDirectory::caches, root.string());
    }
    // Runs before the fixture's members are destroyed, so the database is closed before its folder
    // goes away.
    void TearDown() override { closeEngine(); }

    // The default width is the 200 that the tests pass to cacheKey; a test that changes one must
    // change the other, as the width is part of the key.
    Options dbOptions(const std::string& text, double width = 200) const {
        Options o = htmlOptions(text, width);
        o.cacheToDB = true;
        return o;
    }

    // Runs a query on the database file and returns the first column of every row.
    std::vector<std::string> query(const std::string& sql) const {
        // Uses a connection of its own beside the engine's, so it sees what was really written.
        // Opening creates a missing file, so tests that care whether the file exists check that
        // before they call this. A statement that changes rows also works and returns nothing
        // unless it has a RETURNING clause.
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open((root / "textcache.db").c_str(), &db) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open the database";
            // SQLite usually hands out a handle even when opening fails, and that handle has to be
            // closed too.
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* statement = nullptr;
        // Not a fatal check, because those can only be used in functions that return void. After a
        // failure the statement is null, so the loop below is skipped and finalizing does nothing.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // A NULL column has no text pointer and is returned as an empty string.
            rows.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    platform::BaseFolders baseFolders; // the test's caches folder, gone with it
    const platform::TemporaryFolder folder{"lentcal-caches"};
    // Must stay declared after the folder: members are initialised in the order of declaration,
    // and this one reads the folder's path.
    const fs::path root{folder.path()};
};

// Positions of every item, for comparing two layouts.
std::vector<std::string> positions(const Laid& laid) {
    std::vector<std::string> out;
    for (const BlockItem& item : laid.items) {
        const Bounds& b = item.bounds;
        out.push_back(item.text + "@" + formatNumber(b.left) + "," + formatNumber(b.top) + "," +
                      formatNumber(b.right) + "," + formatNumber(b.bottom) + " " + item.font + " " +
                      formatNumber(item.size) + " line " + std::to_string(item.line));
    }
    return out;
}

TEST(CacheKey, LayoutVersionWidthAndTextAsPassed) {
    const std::string version = "v" + std::to_string(kLayoutVersion) + ":";
    struct Case {
        double width;
        // Whole widths are written without a decimal point, 1234567890 without an exponent, and a
        // third is rounded to 0.33333333333333. The text follows directly, byte for byte. Changing
        // any of these forms changes the keys, and stored layouts are no longer found.
        std::string text;
        std::string digestOf; // after the version
    } cases[] = {
        {280, "<p>a</p>", "280<p>a</p>"},
        {281, "<p>a</p>", "281<p>a</p>"},
        {12.5, "x", "12.5x"},
        {1.0 / 3, "x", "0.33333333333333x"},
        {1234567890, "12345678901234567890", "123456789012345678901234567890"},
        {280, "<p>a\xE2\x80\xA8</p>", "280<p>a\xE2\x80\xA8</p>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cacheKey(c.width, c.text), platform::md4Hex(version + c.digestOf)) << c.digestOf;
        EXPECT_NE(cacheKey(c.width, c.text), platform::md4Hex(c.digestOf))
            << "a key of an engine before the version was in the key: " << c.digestOf;
        EXPECT_NE(cacheKey(c.width, c.text), cacheKey(c.width, c.text, kLayoutVersion - 1))
            << c.digestOf;
        EXPECT_NE(cacheKey(c.width, c.text), cacheKey(c.width, c.text, kLayoutVersion + 10))
            << "v12: is not v1 followed by a width of 2...: " << c.digestOf;
    }
    EXPECT_NE(cacheKey(280, "<p>a</p>"), cacheKey(281, "<p>a</p>"));
    EXPECT_NE(cacheKey(280, "<p>a</p>"), cacheKey(280, "<p>a\xE2\x80\xA8</p>"))
        << "a character that preparation removes still changes the key";
}

TEST_F(CachesRoot, LayoutStoredByAnEarlierEngineVersionIsNotReplayed) {
    const std::string text = "<p>laid out by an <b>earlier</b> engine</p>";
    Laid first = layOut(dbOptions(text));
    ASSERT_FALSE(first.block.replayed);
    // Only the version differs from the key in use, so the row renamed below still has the right
    // text, width and layout for this call.
    const std::string earlier = cacheKey(200, text, kLayoutVersion - 1);
    closeEngine(); // forgets the decoded row, as a new start of the app would
    // The returned id proves that exactly one row was there and was renamed; without it, an update
    // that touched nothing would go unnoticed.
    ASSERT_EQ(query("UPDATE caches SET id = '" + earlier + "' RETURNING id"),
              std::vector<std::string>{earlier});
    Laid second = layOut(dbOptions(text));
    EXPECT_FALSE(second.block.replayed) << "the earlier engine's row is not this engine's layout";
    EXPECT_GT(second.block.measures, 0);
    EXPECT_EQ(query("SELECT count(*) FROM caches"), std::vector<std::string>{"2"})
        << "laid out afresh and stored under this version's key beside the old row";
    Laid third = layOut(dbOptions(text));
    EXPECT_TRUE(third.block.replayed);
}

TEST_F(CachesRoot, SecondCallReplaysWithoutMeasuring) {
    Laid first = layOut(dbOptions(article));
    EXPECT_FALSE(first.block.replayed);
    // Shows that the counter moves on a fresh layout, without which the zero after the replay
    // would mean nothing.
    EXPECT_GT(first.block.measures, 0);
    Laid second = layOut(dbOptions(article));
    EXPECT_TRUE(second.block.replayed);
    EXPECT_EQ(second.block.measures, 0);
    EXPECT_EQ(positions(second), positions(first));
    EXPECT_DOUBLE_EQ(second.block.height, first.block.height);
    EXPECT_DOUBLE_EQ(*second.block.yAdjustment, *first.block.yAdjustment);
    ASSERT_TRUE(second.piece("link").link) << "replayed link pieces are links again";
    EXPECT_EQ(second.piece("link").link->attr->at("href"), "http://x.org");
    EXPECT_EQ(blockJson(second.block)["items"], blockJson(first.block)["items"])
        << "the same pieces, the link's underline included";

    const std::string key = cacheKey(200, article);
    EXPECT_EQ(query("SELECT id FROM caches"), std::vector<std::string>{key})
        << "one row, stored once under the key";
    // The stored form is a list of runs, each with a "text" list and an "item" list that run in
    // parallel, entry by entry. The baselines are kept in a second column as a map by font.
    auto cache = nlohmann::json::parse(query("SELECT cache FROM caches")[0]);
    ASSERT_TRUE(cache.is_array());
    // The run ends where the bold text begins, and the blank before it is kept, since a replay
    // places the stored pieces without measuring the gap again.
    EXPECT_EQ(cache[0]["text"][0], "Forty days of ");
    EXPECT_EQ(cache[0]["item"][0]["font"], testing::testFont);
    auto baseline = nlohmann::json::parse(query("SELECT baseline FROM caches")[0]);
    EXPECT_TRUE(baseline.contains(testing::testFont));

    layOut(dbOptions(article));
    EXPECT_EQ(query("SELECT count(*) FROM caches"), std::vector<std::string>{"1"})
        << "replays do not insert again";
}

TEST_F(CachesRoot, ReplayKeepsTheStoredLinesAndRecomputesTheRest) {
    const std::string text = "<p>one two</p><hr><ul><li>item</li></ul>";
    Laid first = layOut(dbOptions(text));
    // The thirteenth entry of a style is the space after and the third the size. So p gains 30
    // below it, while li asks for 20, which the stored bullet of size 12 must ignore.
    auto sheet = tovik::TextStyles{{"p", {"set", "", "", "", "", "", "", "", "", "", "", "", "30"}},
                                   {"li", {"set", "", "20"}}};
    // The key is made from width, text and version only, so another font and sheet still find the
    // row stored by the first call. That is why the replay has to work out the spacing from the
    // new options itself.
    Options other = dbOptions(text);
    other.font = "Roboto-Bold.ttf";
    other.textstyles = &sheet;
    Laid second = layOut(other);
    ASSERT_TRUE(second.block.replayed);
    const BlockItem& one = second.piece("one two");
    EXPECT_EQ(one.font, testing::testFont) << "the stored line keeps its font";
    EXPECT_EQ(one.bounds.bottom, first.piece("one two").bounds.bottom);
    const BlockItem* rule = nullptr;
    const BlockItem* firstRule = nullptr;
    for (const auto& item : second.items) {
        // Keeps the last rule found. The text has no link, whose underline would be a rule item as
        // well, so this can only be the hr.
        rule = item.kind == BlockItem::Kind::rule ? &item : rule;
    }
    for (const auto& item : first.items) {
        firstRule = item.kind == BlockItem::Kind::rule ? &item : firstRule;
    }
    ASSERT_TRUE(rule && firstRule);
    // The lines above keep their stored height, so the whole shift comes from the paragraph's
    // space after, which is 30 in the new sheet.
    EXPECT_NEAR(rule->bounds.bottom - firstRule->bounds.bottom, 30, 1e-9)
        << "the rule follows the new space after the paragraph";
    EXPECT_EQ(second.piece("item").font, testing::testFont);
    EXPECT_EQ(second.piece("\u25CF").size, 12) << "a bullet is a run: replayed as stored";
    EXPECT_NEAR(second.piece("item").bounds.left, first.piece("item").bounds.left, 1e-9)
        << "the item's stored line keeps its place after the bullet";
}

TEST_F(CachesRoot, ExitEventClosesTheDatabase) {
    // Declared before the engine so that it outlives it, as locals are destroyed in reverse order.
    platform::Runtime running(platform::displayMetricsFor(640, 960));
    Engine engine; // loads on the running runtime, whose host reports the exit
    layOut(dbOptions("<p>before the exit</p>"), engine);
    ASSERT_TRUE(fs::exists(root / "textcache.db"));
    // On a POSIX system an open handle goes on working with the removed file and no new one
    // appears under the name. A file found here after the next layout therefore proves that the
    // handle was closed and opened again.
    fs::remove(root / "textcache.db");
    running.events().reportApplicationExit();
    layOut(dbOptions("<p>after the exit</p>"), engine);
    ASSERT_TRUE(fs::exists(root / "textcache.db")) << "closed, so reopened in a new file";
    // The first text's row went with the removed file, so only the second key may be present.
    EXPECT_EQ(query("SELECT id FROM caches"),
              std::vector<std::string>{cacheKey(200, "<p>after the exit</p>")});
}

TEST_F(CachesRoot, FileStoreUnderTheCacheDir) {
    Options o = htmlOptions("<p>stored as a file</p>", 150);
    o.cacheDir = "x";
    Laid first = layOut(o);
    EXPECT_FALSE(first.block.replayed);
    // The file lies under the caches root in the given folder, then "quillet", and is named after
    // the same key that the database uses as its id.
    const fs::path file = root / "x" / "quillet" / (cacheKey(150, *o.text) + ".json");
    ASSERT_TRUE(fs::exists(file)) << file;
    std::ifstream in(file);
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object check
    // below instead of throwing out of the test.
    auto stored = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_TRUE(stored["wrapCache"].is_array());
    EXPECT_TRUE(stored["baselineCache"].is_object());
    // An engine opens the database as it loads even when nothing is cached there, so the file may
    // exist and only its rows count. The existence test comes first because the query would create
    // a missing file.
    EXPECT_FALSE(fs::exists(root / "textcache.db") && !query("SELECT id FROM caches").empty())
        << "nothing goes to the database";
    Laid second = layOut(o);
    EXPECT_TRUE(second.block.replayed);
    EXPECT_EQ(second.block.measures, 0);
    EXPECT_EQ(positions(second), positions(first));

    clearAllCaches("x");
    EXPECT_TRUE(fs::is_directory(root / "x" / "quillet")) << "the folder itself stays";
    EXPECT_TRUE(fs::is_empty(root / "x" / "quillet"));
    EXPECT_FALSE(fs::exists(root / "textcache.db"));
}

// A layout read from the database is kept decoded for later replays while that database is open:
// what a replay places is what the row says.
TEST_F(CachesRoot, ReplaysFromTheKeptDecodedLayoutMatchTheRow) {
    Laid fresh = layOut(dbOptions(article));
    Laid fromRow = layOut(dbOptions(article));
    Laid fromKept = layOut(dbOptions(article));
    ASSERT_TRUE(fromRow.block.replayed);
    ASSERT_TRUE(fromKept.block.replayed);
    EXPECT_EQ(blockJson(fromKept.block), blockJson(fromRow.block));
    EXPECT_EQ(positions(fromKept), positions(fresh));

    // Closed and opened again, the database is read afresh: a spoiled row is a miss.
    closeEngine();
    // Called for its effect only, on a separate connection. The new value is cut off JSON; had the
    // engine not been closed, the decoded copy in memory could have hidden it.
    query("UPDATE caches SET cache = '[{' ");
    EXPECT_FALSE(layOut(dbOptions(article)).block.replayed);
}

// A later replay with the same text, width, options and sheet is a copy of the block the first
// replay made: equal to it, and its own (changing one leaves the next as the row says).
TEST_F(CachesRoot, AKeptReplayIsAnEqualCopyOfItsOwn) {
    const tovik::TextStyles styles{{"body", {"set", testing::testFont, "13"}}};
    Options o = dbOptions(article);
    o.textstyles = &styles;
    Laid fresh = layOut(o);
    // Made without a handler, while the next replay has one: a new handler must not stand in the
    // way of the copy, and the copy must carry it.
    Laid walked = layOut(o);
    ASSERT_TRUE(walked.block.replayed);
    int handled = 0;
    o.handler = [&handled](const LinkEvent&) { ++handled; };
    Laid kept = layOut(o);
    ASSERT_TRUE(kept.block.replayed);
    EXPECT_EQ(kept.block.measures, 0);
    EXPECT_EQ(blockJson(kept.block), blockJson(walked.block));
    EXPECT_EQ(positions(kept), positions(fresh));
    ASSERT_TRUE(kept.block.handler) << "the handler is this call's";
    kept.block.handler(LinkEvent{});
    EXPECT_EQ(handled, 1);
    // Compares the pointers: two blocks sharing one tree would let the changes made below reach
    // the other block.
    EXPECT_NE(kept.block.layout, walked.block.layout);

    const BlockItem& link = kept.piece("link");
    ASSERT_TRUE(link.link && link.link->attr);
    EXPECT_EQ(link.link->attr->at("href"), "http://x.org");
    // What a link handler may change in its attributes, or a caller in the tree, stays in that
    // block.
    (*link.link->attr)["href"] = "changed";
    kept.block.layout->children.clear();
    Laid next = layOut(o);
    EXPECT_EQ(blockJson(next.block), blockJson(walked.block));
    ASSERT_TRUE(next.piece("link").link);
    EXPECT_EQ(next.piece("link").link->attr->at("href"), "http://x.org");
}

// Anything else the block is made from, when it differs from the kept replay's, gives the replay
// that the walk makes with it; the kept one comes back with its own inputs.
TEST_F(CachesRoot, AKeptReplayServesOnlyItsOwnInputs) {
    const tovik::TextStyles plain{{"body", {"set", testing::testFont}}};
    const tovik::TextStyles wide{
        {"body", {"set", testing::testFont}},
        {"p", {"set", "", "", "", "", "", "", "", "", "", "", "", "30"}},   // space after
        {"li", {"set", "", "", "", "", "", "", "", "", "", "", "", "30"}}}; // space after
    // The sheet is passed on as a pointer, so both sheets above have to live as long as the
    // layouts made with them.
    auto options = [&](const char* fill, const tovik::TextStyles* styles) {
        Options o = dbOptions(article);
        o.hyperlinkFillColor = fill;
        o.textstyles = styles;
        return o;
    };
    // The colour of the area under the link's piece.
    auto linkArea = [](const Laid& laid) {
        // Walks the tree with a stack of its own, last child first, until it meets a link node
        // with children; that node's first child is the coloured area. The plain pointers are good
        // as long as the laid block lives.
        std::vector<const LayoutNode*> nodes{laid.block.layout.get()};
        while (!nodes.empty()) {
            const LayoutNode* node = nodes.back();
            nodes.pop_back();
            if (node->link && !node->children.empty()) {
                return node->children.front()->color;
            }
            for (const auto& child : node->children) {
                nodes.push_back(child.get());
            }
        }
        // No such area found. Two misses would compare equal in the loop below, but the final
        // check for different colours would then fail.
        return Color{-1, -1, -1, -1};
    };
    auto rule = [](const Laid& laid) {
        for (const auto& item : laid.items) {
            // A link's underline is a rule item too but carries the link, so leaving those out
            // finds the hr.
            if (item.kind == BlockItem::Kind::rule && !item.link) {
                return item.bounds.top;
            }
        }
        return -1.0;
    };
    layOut(options("0,0,255,0", &plain)); // stored
    struct Case {
        const char* fill;
        // Each case differs from the one before in the colour, the sheet or both. The last repeats
        // the first, so a kept block that was made with other inputs in between must not be handed
        // out for it.
        const tovik::TextStyles* styles;
    } cases[] = {{"0,0,255,0", &plain},
                 {"255,0,0,255", &plain},
                 {"0,0,255,0", &wide},
                 {"0,0,255,0", nullptr},
                 {"0,0,255,0", &plain}};
    for (const Case& c : cases) {
        // Twice: the first replay of these inputs walks the text, the second may be a copy.
        Laid walked = layOut(options(c.fill, c.styles));
        Laid again = layOut(options(c.fill, c.styles));
        ASSERT_TRUE(walked.block.replayed && again.block.replayed);
        EXPECT_EQ(blockJson(again.block), blockJson(walked.block)) << c.fill;
        EXPECT_EQ(linkArea(again), linkArea(walked)) << c.fill;
        EXPECT_EQ(rule(again), rule(walked)) << c.fill;
    }
    // Makes sure that the inputs really change the result: if the colour had no effect, the equal
    // pairs in the loop would prove nothing.
    EXPECT_NE(linkArea(layOut(options("255,0,0,255", &plain))),
              linkArea(layOut(options("0,0,255,0", &plain))));
    // The wide sheet puts 30 after the paragraph and the list items above the rule, so the rule
    // has to lie elsewhere than with the plain one.
    EXPECT_NE(rule(layOut(options("0,0,255,0", &wide))),
              rule(layOut(options("0,0,255,0", &plain))));
}

// A replay that logs a warning (a class with no style) logs it each time: it is not kept.
TEST_F(CachesRoot, AReplayThatWarnsWarnsEachTime) {
    const tovik::TextStyles styles{{"body", {"set", testing::testFont}}};
    Options o = dbOptions("<p class='nowhere'>a paragraph with a class the sheet lacks</p>");
    o.textstyles = &styles;
    // Stores the layout before any capture exists, so its own warning is not counted below.
    layOut(o);
    // Three rounds, because a replay wrongly kept after the first would only fall silent from the
    // second on.
    for (int replay = 0; replay < 3; ++replay) {
        // A new capture for each round, so that one line means one warning from this very replay.
        platform::LogCapture log;
        Laid laid = layOut(o);
        EXPECT_TRUE(laid.block.replayed);
        ASSERT_EQ(log.lines().size(), 1u) << "replay " << replay;
        EXPECT_NE(log.lines()[0].find("missing text style (nowhere)"), std::string::npos);
    }
}

TEST_F(CachesRoot, MalformedStoredLayoutsAreMisses) {
    const std::string text = "<p>a text that is stored and then spoiled</p>";
    const std::string key = cacheKey(200, text);
    Laid fresh = layOut(dbOptions(text));
    const std::string good = query("SELECT cache FROM caches")[0];
    // Parses the good layout anew on each call, so a case spoils exactly one field and nothing
    // carries over from the case before.
    auto item = [&](const char* field, const nlohmann::json& value) {
        auto cache = nlohmann::json::parse(good);
        cache[0]["item"][0][field] = value;
        return cache.dump();
    };
    auto without = [&](const char* field) {
        auto cache = nlohmann::json::parse(good);
        cache[0]["item"][0].erase(field);
        return cache.dump();
    };
    struct Case {
        const char* what;
        std::string cache, baseline;
    } cases[] = {
        {"not json", "[{", "{}"},
        {"not a list", "{}", "{}"},
        {"a run that is not an object", "[1]", "{}"},
        {"trailing bytes", good + "]", "{}"},
        {"baseline not a map", good, "[]"},
        {"baseline numbers", good, R"({"f": {"12": [1, 2]}})"},
        {"text not a string", item("text", 5), "{}"},
        {"missing x", without("x"), "{}"},
        {"colour of three", item("color", {0, 0, 0}), "{}"},
        {"flag not a boolean", item("isFirstLine", "yes"), "{}"},
        {"line index not whole", item("currentRenderedLineIndex", 1.5), "{}"},
        {"line index too large", item("currentRenderedLineIndex", 1e300), "{}"},
        {"font size zero", item("fontSize", 0), "{}"},
        {"font size huge", item("fontSize", 1e300), "{}"},
        {"object width not a number", item("objectWidth", "wide"), "{}"},
        {"object width negative", item("objectWidth", -1), "{}"},
        {"texts and items differ",
         [&] {
             // Adds a text without a matching item, so the two parallel lists no longer have the
             // same length.
             auto cache = nlohmann::json::parse(good);
             cache[0]["text"].push_back("extra");
             return cache.dump();
         }(),
         "{}"},
    };
    for (const Case& c : cases) {
        // Closing drops the decoded layout kept in memory; otherwise the engine could replay that
        // and never read the spoiled row.
        closeEngine();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root / "textcache.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        // The values are bound instead of pasted into the statement, so any bytes in a case reach
        // the column unchanged. The row keeps its key from case to case, and each update replaces
        // what the last one left.
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE caches SET cache = ?, baseline = ? WHERE id = ?",
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(statement, 1, c.cache.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, c.baseline.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 3, key.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        Laid laid = layOut(dbOptions(text));
        EXPECT_FALSE(laid.block.replayed) << c.what;
        // A miss must not only be reported: nothing from the spoiled row may leak into the layout
        // that replaces it.
        EXPECT_EQ(positions(laid), positions(fresh)) << c.what;
    }

    // Members a replay does not read may hold anything.
    closeEngine();
    {
        auto cache = nlohmann::json::parse(good);
        cache[0]["item"][0]["note"] = nlohmann::json::parse(R"([1, {"a": [2, null]}, "x"])");
        cache[0]["extra"] = nlohmann::json::object({{"b", true}});
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root / "textcache.db").c_str(), &db), SQLITE_OK);
        // Here the JSON is pasted between single quotes, so neither the text nor the added members
        // may contain one.
        const std::string sql = "UPDATE caches SET cache = '" + cache.dump() +
                                "', baseline = '{}' WHERE id = '" + key + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        Laid laid = layOut(dbOptions(text));
        EXPECT_TRUE(laid.block.replayed);
        EXPECT_EQ(positions(laid), positions(fresh));
    }

    // The same text and width give the same key in the file store, so the key from above also
    // names this file. The first call writes it and creates its folder.
    Options o = htmlOptions(text, 200);
    o.cacheDir = "files";
    layOut(o);
    const fs::path file = root / "files" / "quillet" / (key + ".json");
    // In turn an empty file, one without the baselines, one whose layout is not a list, one that
    // is a list at the top, and bytes that are not JSON.
    for (const char* bytes : {"", "{\"wrapCache\": []}",
                              "{\"wrapCache\": 1, \"baselineCache\": {}}", "[1, 2]", "\xff\xfe"}) {
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the next layout reads them. The engine is not closed here: a changed file has to
        // be noticed while it is running.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        Laid laid = layOut(o);
        EXPECT_FALSE(laid.block.replayed) << bytes;
        EXPECT_EQ(positions(laid), positions(fresh)) << bytes;
    }
}

TEST_F(CachesRoot, FailedWritesLeaveTheLayoutWorking) {
    // A file where the store's folder should be: the file store cannot write.
    std::ofstream(root / "blocked") << "not a folder";
    Options o = htmlOptions("<p>still laid out</p>", 200);
    o.cacheDir = "blocked";
    Laid laid = layOut(o);
    EXPECT_EQ(laid.allText(), "still laid out");
    // Nothing could be stored by the first call, so the second lays the text out again.
    EXPECT_FALSE(layOut(o).block.replayed);

    // A caches root that is a file: the database cannot open and counts as empty.
    closeEngine();
    // The root is now a regular file, so no path below it can be opened. The engine was closed
    // first, as an open handle would go on using the old database.
    platform::setBaseDirectory(platform::BaseDirectory::caches, (root / "blocked").string());
    Laid noDb = layOut(dbOptions("<p>no database</p>"));
    EXPECT_EQ(noDb.allText(), "no database");
    EXPECT_FALSE(layOut(dbOptions("<p>no database</p>")).block.replayed);
}

TEST_F(CachesRoot, ADatabaseThatIsNotOneIsLoggedOnceAndLeftAsItIs) {
    const std::string garbage(4096, 'x');
    // Written before any layout in this test, so it is the file that the engine opens. SQLite
    // reads a file only when a statement needs it, so opening succeeds and creating the table is
    // the first step to fail.
    std::ofstream(root / "textcache.db", std::ios::binary) << garbage;
    platform::LogCapture log;
    Laid first = layOut(dbOptions("<p>laid out all the same</p>"));
    EXPECT_EQ(first.allText(), "laid out all the same");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("WARNING: quillet: layout cache: \"CREATE TABLE IF NOT EXISTS "
                                  "caches"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("file is not a database"), std::string::npos) << log.lines()[0];
    // Not tried again on the next layouts, and the file is not overwritten.
    log.clear();
    EXPECT_FALSE(layOut(dbOptions("<p>laid out all the same</p>")).block.replayed);
    EXPECT_EQ(layOut(dbOptions("<p>another</p>")).allText(), "another");
    EXPECT_TRUE(log.lines().empty());
    std::ifstream kept(root / "textcache.db", std::ios::binary);
    // The bytes are compared as a whole, since a database recreated in place would also let the
    // layouts succeed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

TEST_F(CachesRoot, ALockedDatabaseLogsEachStatementAndTheLayoutGoesOn) {
    const std::string text = "<p>written while another holds the lock</p>";
    // Opens the database and creates its table before the lock is taken; otherwise that statement
    // would fail as well and the expected log would not match.
    layOut(dbOptions("<p>opens the database</p>"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((root / "textcache.db").c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading too, not just from writing, so
    // both the look-up and the insert fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        platform::LogCapture log;
        Laid locked = layOut(dbOptions(text));
        EXPECT_EQ(locked.allText(), "written while another holds the lock");
        EXPECT_FALSE(locked.block.replayed);
        // The order is that of one layout: the failed look-up counts as a miss, the text is
        // measured, and then the result cannot be stored.
        const std::vector<std::string> expected = {
            "WARNING: quillet: layout cache: \"SELECT cache, baseline FROM caches WHERE id = ?;\" "
            "failed: database is locked",
            "WARNING: quillet: layout cache: \"INSERT OR IGNORE INTO caches (id, cache, baseline) "
            "VALUES (?, ?, ?);\" failed: database is locked",
        };
        EXPECT_EQ(log.lines(), expected);
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Once the lock is gone the same text is stored and then replayed.
    platform::LogCapture log;
    // Not replayed, because the insert under the lock was lost; this call stores the row that the
    // next one finds.
    EXPECT_FALSE(layOut(dbOptions(text)).block.replayed);
    EXPECT_TRUE(layOut(dbOptions(text)).block.replayed);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CachesRoot, NoCacheFlagReadsAndWritesNothing) {
    // Stored by another engine than the one below, so there is a valid file that the engine with
    // the flag must leave both unread and in place.
    Options seed = htmlOptions("<p>seeded</p>", 200);
    seed.cacheDir = "x";
    layOut(seed);
    const fs::path file = root / "x" / "quillet" / (cacheKey(200, "<p>seeded</p>") + ".json");
    ASSERT_TRUE(fs::exists(file));
    Engine engine; // the flag stays on for this engine's later layouts
    Options o = htmlOptions("<p>seeded</p>", 200);
    o.cacheDir = "x";
    o.cacheToDB = true;
    o.noCache = true;
    // This message and those of the next three checks name what went wrong if they fail, not what
    // is expected.
    EXPECT_FALSE(layOut(o, engine).block.replayed) << "the seeded layout is read back";
    // Does not set the flag itself, so if nothing is stored for it, that is due to the flag the
    // engine kept from the call before.
    Options other = htmlOptions("<p>other</p>", 200);
    other.cacheDir = "x";
    other.cacheToDB = true;
    layOut(other, engine);
    EXPECT_TRUE(fs::exists(file)) << "the seeded layout's file is gone";
    EXPECT_FALSE(fs::exists(root / "x" / "quillet" / (cacheKey(200, "<p>other</p>") + ".json")))
        << "a layout file is written";
    EXPECT_TRUE(query("SELECT id FROM caches").empty()) << "a database row is written";
    // The same options without that engine are stored, which shows that the flag belongs to one
    // engine and not to the process.
    layOut(other);
    EXPECT_EQ(query("SELECT id FROM caches"),
              std::vector<std::string>{cacheKey(200, "<p>other</p>")})
        << "another engine caches again";
}

TEST_F(CachesRoot, DatabaseAndTableExistOnceTheEngineLoads) {
    // The fixture closed the database; a new engine opens it as it loads, caching or not.
    ASSERT_FALSE(fs::exists(root / "textcache.db"));
    Engine engine;
    Options o = htmlOptions("<p>no caching here</p>");
    o.cacheToDB = false;
    // Calls the engine directly with caching off, so neither the file nor the table can come from
    // storing a layout.
    engine.autoWrappedText(o);
    ASSERT_TRUE(fs::exists(root / "textcache.db")) << "no textcache.db in the caches folder";
    // SQLite lists its indexes under another type, so an index made for the key does not show up
    // here.
    EXPECT_EQ(query("SELECT name FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"caches"})
        << "the tables are not exactly \"caches\"";
    EXPECT_EQ(query("SELECT count(*) FROM caches"), std::vector<std::string>{"0"})
        << "the caches table is not empty";
}

} // namespace
} // namespace quillet
