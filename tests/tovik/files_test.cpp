/*
 * Checks the tovik file helpers against temporary root folders, looking at what they return, what
 * they leave on disk and what they log. The fixture gives each test fresh roots and a log capture.
 * A test writes its input through roots, calls a helper with a name and mostly a root, and
 * compares the outcome. Several tests compare the captured lines in full, so a reworded or added
 * message in a helper breaks them.
 */
#include "platform/log.h"
#include "tovik/files.h"
#include "tovik/temp_roots.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::BaseDirectory;

// Members are built before the constructor body and destroyed after the destructor body, so roots
// and log exist whenever the echo is switched. The destructor sets the echo to true whatever it
// was before.
class Files : public ::testing::Test {
  protected:
    Files() { platform::setLogEcho(false); }
    ~Files() override { platform::setLogEcho(true); }
    TempRoots roots;
    platform::LogCapture log;
};

TEST_F(Files, ReadFileTakesNamesInTheResources) {
    // The length 4 is spelled out because a string built from the bare literal would end at the
    // NUL and lose "b".
    roots.write(BaseDirectory::resources, "content/text/1-0.txt", std::string("a\0b\n", 4));
    // This name exists under documents alone, so the failed read below shows that readFile does
    // not fall back to another root.
    roots.write(BaseDirectory::documents, "only-here.txt", "x");
    auto found = tovik::readFile("content/text/1-0.txt");
    EXPECT_EQ(found.content, std::string("a\0b\n", 4));
    EXPECT_EQ(found.error, "");
    auto missing = tovik::readFile("only-here.txt");
    EXPECT_EQ(missing.content, std::nullopt);
    EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos);
}

TEST_F(Files, FileExistsUnderEachRoot) {
    roots.write(BaseDirectory::caches, "a.json", "{}");
    fs::create_directory(roots.path(BaseDirectory::caches, "dir"));
    EXPECT_TRUE(tovik::fileExists("a.json", BaseDirectory::caches));
    EXPECT_FALSE(tovik::fileExists("a.json")); // resources by default
    // An empty name joined to the root gives the root folder itself, which must not count as a
    // file.
    EXPECT_FALSE(tovik::fileExists("", BaseDirectory::caches));
    EXPECT_FALSE(tovik::fileExists("dir", BaseDirectory::caches));
}

TEST_F(Files, KeyValueFileRules) {
    struct Case {
        std::string content;
        tovik::KeyValueTable expected;
    };
    // In the first case "size = 12" sets size and the bare "size" at the end removes it again,
    // while "name=Georgia=x" keeps the value up to the second "=". In the third case "/", "-" and
    // "#" mark a line as a note even after leading blanks, so f alone is left. A repeated key
    // keeps its last value.
    const Case cases[] = {
        {"# note\nsize = 12\nname=Georgia=x\nsize", {{"name", "Georgia"}}},
        {"a=1\r\nb = two words \r\n", {{"a", "1"}, {"b", "two words"}}},
        {"  / c=1\n-d=2\n  #e=3\nf=4", {{"f", "4"}}},
        {"k=first\nk=second", {{"k", "second"}}},
        {"k=1\nk=", {}},           // nothing after "=" removes the key
        {"k=1\nk= ", {{"k", ""}}}, // white space after "=" is the empty value
        {"Key=V\nkey=v", {{"Key", "V"}, {"key", "v"}}},
        {"\n\n", {}},
    };
    for (const auto& c : cases) {
        roots.write(BaseDirectory::documents, "t.txt", c.content);
        auto table = tovik::loadTableFromFile(roots.path(BaseDirectory::documents, "t.txt"), "\n");
        // ASSERT leaves the test here, because the next line dereferences the optional and that is
        // undefined when it is empty.
        ASSERT_TRUE(table) << c.content;
        EXPECT_EQ(*table, c.expected) << c.content;
    }
    // Notes, removed keys and blank lines are normal input and must not produce a warning.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Files, KeyValueFileDefaultSeparatorIsComma) {
    roots.write(BaseDirectory::documents, "t.txt", "a=1, b = 2,#c=3");
    auto table = tovik::loadTableFromFile(roots.path(BaseDirectory::documents, "t.txt"));
    EXPECT_EQ(table, (tovik::KeyValueTable{{"a", "1"}, {"b", "2"}}));
}

TEST_F(Files, KeyValueFileFailuresAreLogged) {
    EXPECT_EQ(tovik::loadTableFromFile(""), std::nullopt);
    const std::string missing = roots.path(BaseDirectory::documents, "none.txt");
    EXPECT_EQ(tovik::loadTableFromFile(missing, "\n"), std::nullopt);
    // Both failures return nullopt, so the log is what tells an empty name from a missing file.
    // The lines are compared in the order of the two calls.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "WARNING: loadTableFromFile: Missing file name.",
                               "WARNING: loadTableFromFile: File not found (" + missing + ")"}));
}

TEST_F(Files, SaveAndLoadTableRoundTrip) {
    const nlohmann::json value = {{"w", 320}, {"list", {1, "two", true}}, {"t", "caf\xc3\xa9"}};
    EXPECT_TRUE(tovik::saveTable(value, "images_info.json", BaseDirectory::caches));
    EXPECT_EQ(tovik::loadTable("images_info.json", BaseDirectory::caches), value);
    // The second save has to replace the whole file: w, list and t from the first one must be
    // gone, not merged with x.
    EXPECT_TRUE(tovik::saveTable({{"x", 1}}, "images_info.json", BaseDirectory::caches));
    EXPECT_EQ(tovik::loadTable("images_info.json", BaseDirectory::caches),
              nlohmann::json({{"x", 1}}));
    EXPECT_TRUE(tovik::saveTable(nlohmann::json::array({1}), "d.json")); // documents by default
    EXPECT_TRUE(fs::exists(roots.path(BaseDirectory::documents, "d.json")));
}

// A null value and an empty name both count as success, and documents must still be empty
// afterwards.
TEST_F(Files, SaveTableWithNothingWritesNothing) {
    EXPECT_TRUE(tovik::saveTable(nullptr, "n.json"));
    EXPECT_TRUE(tovik::saveTable({{"a", 1}}, ""));
    EXPECT_TRUE(fs::is_empty(roots.path(BaseDirectory::documents, "")));
}

TEST_F(Files, SaveTableReportsAFileItCannotCreate) {
    // The missing parent folders are not created on the way; the save returns false and logs the
    // full path.
    EXPECT_FALSE(tovik::saveTable({{"a", 1}}, "no/such/dir/x.json"));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "Error: tovik.saveData: Could not create file " +
                  roots.path(BaseDirectory::documents, "no/such/dir/x.json").string()}));
}

// The three outcomes stay distinguishable: an empty file reads as an empty object, a missing one
// as false, and text that does not parse as null.
TEST_F(Files, LoadTableResults) {
    roots.write(BaseDirectory::documents, "empty.json", "");
    roots.write(BaseDirectory::documents, "bad.json", "{\"a\": ");
    EXPECT_EQ(tovik::loadTable("empty.json"), nlohmann::json::object());
    EXPECT_EQ(tovik::loadTable("missing.json"), nlohmann::json(false));
    EXPECT_TRUE(tovik::loadTable("bad.json").is_null());
}

TEST(CleanPath, CollapsesDotsAndDoubleSlashes) {
    EXPECT_EQ(tovik::cleanPath("a/./b//c/."), "a/b/c");
    // Neighbouring "/./" pieces share a slash, so a single left-to-right replacement would leave
    // one behind. "a///b" tests the same for double slashes.
    EXPECT_EQ(tovik::cleanPath("a/././b"), "a/b");
    EXPECT_EQ(tovik::cleanPath("a///b"), "a/b");
    EXPECT_EQ(tovik::cleanPath("a/b"), "a/b");
}

TEST_F(Files, MkdirTreeCreatesEveryLevel) {
    tovik::mkdirTree("masks/a/b");
    EXPECT_TRUE(fs::is_directory(roots.path(BaseDirectory::caches, "masks/a/b")));
    // The leading slash still means the caches root. After cleaning, the path is masks/a/c, where
    // masks and masks/a already exist, and that must not be logged as an error.
    tovik::mkdirTree("/masks/./a//c/.");
    EXPECT_TRUE(fs::is_directory(roots.path(BaseDirectory::caches, "masks/a/c")));
    tovik::mkdirTree("x/y", BaseDirectory::documents);
    EXPECT_TRUE(fs::is_directory(roots.path(BaseDirectory::documents, "x/y")));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Files, MkdirTreeGoesOnUnderTheLastKnownPartAfterAFailure) {
    roots.write(BaseDirectory::caches, "masks/file", "not a directory");
    // masks/file is a plain file, so no directory can be made at that level. The error names the
    // path relative to the root.
    tovik::mkdirTree("masks/file/b");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ERROR: mkdirTree: Cannot create directory: /masks/file"}));
    // "b" is then made under the last known part, masks.
    EXPECT_TRUE(fs::is_directory(roots.path(BaseDirectory::caches, "masks/b")));
}

TEST_F(Files, MkdirTreeWithoutTheRootReportsItByPath) {
    // The path is kept in a string because the folder itself is removed on the next line.
    const std::string caches = platform::baseDirectory(BaseDirectory::caches);
    fs::remove_all(caches);
    tovik::mkdirTree("a/b");
    // Guards the index 0 below, which would be undefined on an empty list. Later lines are not
    // compared.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0], "ERROR: mkdirTree: Cannot find directory: " + caches);
    EXPECT_FALSE(fs::exists(caches));
    // A root with no folder at all names the root and the path asked for.
    log.clear();
    platform::setBaseDirectory(BaseDirectory::documents, "");
    tovik::mkdirTree("x/y", BaseDirectory::documents);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ERROR: mkdirTree: Cannot find directory: "
                                                     "x/y (no documents folder)"}));
}

TEST_F(Files, RmDirWholeOrKeepingTheTop) {
    // The first pass removes cache entirely, so the second depends on write creating the folders
    // again.
    for (bool keepTop : {false, true}) {
        roots.write(BaseDirectory::documents, "cache/one.txt", "1");
        roots.write(BaseDirectory::documents, "cache/sub/deeper/two.txt", "2");
        tovik::rmDir("cache", BaseDirectory::documents, keepTop);
        const auto dir = roots.path(BaseDirectory::documents, "cache");
        EXPECT_EQ(fs::exists(dir), keepTop);
        if (keepTop) {
            EXPECT_TRUE(fs::is_empty(dir));
        }
    }
    tovik::rmDir("not-there"); // nothing happens
    roots.write(BaseDirectory::documents, "plain.txt", "keep");
    tovik::rmDir("plain.txt");
    EXPECT_TRUE(fs::exists(roots.path(BaseDirectory::documents, "plain.txt")));
}

TEST_F(Files, RmDirDoesNotFollowLinksOutOfTheTree) {
    roots.write(BaseDirectory::caches, "outside/keep.txt", "precious");
    fs::create_directories(roots.path(BaseDirectory::documents, "gone"));
    // Deleting through this link would empty caches/outside. The link itself must go with its
    // folder while the file it leads to stays.
    fs::create_directory_symlink(roots.path(BaseDirectory::caches, "outside"),
                                 roots.path(BaseDirectory::documents, "gone/link"));
    tovik::rmDir("gone");
    EXPECT_FALSE(fs::exists(roots.path(BaseDirectory::documents, "gone")));
    EXPECT_TRUE(fs::exists(roots.path(BaseDirectory::caches, "outside/keep.txt")));
}
