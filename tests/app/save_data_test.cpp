/*
 * Checks how tagged key=value files are parsed, loaded, changed in memory and written back, and
 * how the small language file is kept. Most tests drive a SaveData store: loadData makes a tag
 * known and fills it from disk, setValue and getValue work on memory, and saveData writes the tag
 * out. The tests also read and plant the files directly, so that memory and disk are compared
 * independently. Writes that must fail or be cut short run in a child process, and the parent then
 * inspects what is left on disk.
 */
#include "app/replace_file.h"
#include "app/save_data.h"
#include "app_fixture.h"
#include "platform/log.h"
#include "support/child_checks.h"

#include <csignal>
#include <sys/resource.h>

using apptest::readText;
using apptest::writeText;
using testing_support::ChildChecks;
using testing_support::inChild;

namespace {

class SaveDataTest : public apptest::AppTest {
  protected:
    // The file behind the tag "default", for planting or reading content without going through the
    // store.
    std::string tagFile() const { return (documents / "default.txt").string(); }
};

} // namespace

// The key is the first run without '=' that is followed by exactly one '=' and a non-empty value,
// and the value ends at the next '='. In "a==b=c" the run "a" is followed by two signs and is
// passed over, so the entry is b with the value c. In "a==b" nothing is left after that, so there
// is no entry.
TEST(SaveDataLines, KeyIsTheFirstRunFollowedByOneEqualsSign) {
    struct Case {
        const char* line;
        const char* key; // null: no entry
        const char* value;
    };
    const Case cases[] = {
        {"pledgedAmount=85", "pledgedAmount", "85"},
        {"a=b=c", "a", "b"},
        {"=x=y", "x", "y"},
        {"a==b=c", "b", "c"},
        {"my key=a value", "my key", "a value"},
        {"k=", nullptr, nullptr},
        {"a==b", nullptr, nullptr},
        {"no sign", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto entry = app::parseEntryLine(c.line);
        if (!c.key) {
            EXPECT_FALSE(entry) << c.line;
            continue;
        }
        // ASSERT rather than EXPECT, because the next two lines dereference the entry.
        ASSERT_TRUE(entry) << c.line;
        EXPECT_EQ(entry->first, c.key) << c.line;
        EXPECT_EQ(entry->second, c.value) << c.line;
    }
}

TEST_F(SaveDataTest, FirstStartCreatesAnEmptyTagFile) {
    platform::LogCapture log;
    app::SaveData store;
    // A missing file counts as a successful load of an empty tag, and the file is created on the
    // spot.
    EXPECT_TRUE(store.loadData("default"));
    EXPECT_TRUE(log.contains("File doesn't exists: "));
    EXPECT_TRUE(fs::exists(tagFile()));
    EXPECT_EQ(readText(tagFile()), "");
    EXPECT_FALSE(store.getValue("default", "pledgedAmount"));
}

TEST_F(SaveDataTest, SavedTotalReadsBackAsText) {
    app::SaveData store;
    store.loadData("default");
    ASSERT_TRUE(store.setValue("default", "pledgedAmount", 85.0));
    ASSERT_TRUE(store.saveData("default"));
    EXPECT_EQ(readText(tagFile()), "pledgedAmount=85\n");

    platform::LogCapture log;
    app::SaveData later;
    later.loadData("default");
    // The file keeps no types: 85.0 went in as a number and comes back as the string "85", so
    // comparing with a number would fail here.
    EXPECT_EQ(later.getValue("default", "pledgedAmount"), app::SavedValue(std::string("85")));
    EXPECT_TRUE(log.contains("pledgedAmount is equal to 85"));

    // Naming std::pair in the first element fixes the type that the other two braces convert to.
    // The sum 0.1 + 0.2 is slightly more than 0.3 as a double, so "0.3" shows that the text is
    // rounded to fewer digits than the double holds, while 1e15 switches to exponent form.
    for (const auto& [number, text] :
         {std::pair{2.5, "2.5"}, {0.1 + 0.2, "0.3"}, {1e15, "1e+15"}}) {
        EXPECT_EQ(app::savedValueText(number), text);
    }
}

TEST_F(SaveDataTest, LoadingStartsFromTheFileAndLaterLinesWin) {
    // "k=a=b" gives k the value "a", "broken" and "k2=" give no entry and do not stop the load,
    // and the second line for a replaces the first.
    writeText(tagFile(), "a=1\nk=a=b\nbroken\nk2=\na=2\n");
    app::SaveData store;
    store.loadData("default");
    store.setValue("default", "unsaved", std::string("x"));
    // Loading again replaces the tag's values instead of merging into them, so the unsaved key
    // disappears.
    store.loadData("default");
    EXPECT_EQ(store.getValue("default", "a"), app::SavedValue(std::string("2")));
    EXPECT_EQ(store.getValue("default", "k"), app::SavedValue(std::string("a")));
    EXPECT_FALSE(store.getValue("default", "k2"));
    EXPECT_FALSE(store.getValue("default", "unsaved"));

    // Setting no value succeeds and makes the key read as absent.
    ASSERT_TRUE(store.setValue("default", "a", std::nullopt));
    EXPECT_FALSE(store.getValue("default", "a"));
}

TEST_F(SaveDataTest, TagsNeverLoadedAreRefused) {
    platform::LogCapture log;
    app::SaveData store;
    EXPECT_FALSE(store.setValue("other", "k", std::string("v")));
    // The refused call must not leave an empty tag behind, because a tag present in data is what
    // counts as loaded.
    EXPECT_TRUE(store.data.empty());
    EXPECT_FALSE(store.getValue("other", "k"));
    EXPECT_FALSE(store.saveData("other"));
    EXPECT_TRUE(log.contains("Cannot save, tag does not exist."));
    EXPECT_FALSE(fs::exists(documents / "other.txt"));
}

TEST_F(SaveDataTest, AnUnreadableTagFileIsNeitherReplacedNorLost) {
    // A directory in the file's place cannot be read; creating "the missing file" must not
    // touch what is there.
    fs::create_directory(tagFile());
    // The inner file gives the directory content whose survival can be checked; an empty directory
    // could be replaced unnoticed.
    writeText(fs::path(tagFile()) / "inside", "kept");
    platform::LogCapture log;
    app::SaveData store;
    EXPECT_FALSE(store.loadData("default"));
    EXPECT_TRUE(log.contains("Unknown Issue: "));
    // The tag is registered although loadData returned false.
    EXPECT_TRUE(app::setContains(store.data, "default")) << "loaded, empty";
    EXPECT_EQ(readText(fs::path(tagFile()) / "inside"), "kept");
}

// The child ignores SIGXFSZ because its default action would kill the process; ignored, the
// oversized write returns an error that saveData can report. The file size limit applies to the
// whole process, which is why it is set in a child and not in the test runner.
TEST_F(SaveDataTest, AFailedWriteKeepsTheOldFileAndTheValuesInMemory) {
    writeText(tagFile(), "pledgedAmount=40\n");
    const testing_support::ChildOutcome child = inChild([&](ChildChecks& check) {
        platform::setLogEcho(false);
        app::SaveData store;
        store.loadData("default");
        store.setValue("default", "pledgedAmount", std::string(100000, '9'));
        // Writes beyond a few bytes fail as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 8 bytes. The text "pledgedAmount=" alone takes 14, so no
        // complete file can be written.
        const rlimit small{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &small);
        platform::LogCapture log;
        check(!store.saveData("default"), "saveData reports the failed write as saved");
        check(store.getValue("default", "pledgedAmount").has_value(),
              "the value in memory is lost");
        check(log.contains("Cannot Save: "), "no \"Cannot Save: \" line");
        return 0;
    });
    // Failed checks come back from the child as texts, which say what went wrong where the exit
    // status could not.
    EXPECT_EQ(child.failures, std::vector<std::string>{});
    EXPECT_EQ(child.status, 0);
    // The new text goes to the temporary sibling first and takes the real name only by a rename,
    // so a failed write never reaches this file.
    EXPECT_EQ(readText(tagFile()), "pledgedAmount=40\n");
    EXPECT_FALSE(fs::exists(app::temporarySibling(tagFile()))) << "the partial copy is removed";
}

// Only the first of the two steps is run. SIGKILL cannot be caught, so no cleanup happens and the
// temporary sibling stays behind for the second half of the test.
TEST_F(SaveDataTest, DyingBetweenTheStepsKeepsTheOldFile) {
    writeText(tagFile(), "pledgedAmount=40\n");
    const testing_support::ChildOutcome child = inChild([&](ChildChecks&) {
        platform::setLogEcho(false);
        std::string error;
        if (!app::writeTemporarySibling(tagFile(), "pledgedAmount=45\n", error)) {
            return 1;
        }
        ::raise(SIGKILL); // the app dies before the rename
        return 2;
    });
    EXPECT_EQ(child.status, 128 + SIGKILL) << "1: the temporary copy could not be written";
    EXPECT_EQ(readText(tagFile()), "pledgedAmount=40\n");

    // The next start reads the old total, and the next save goes through over the leftover.
    app::SaveData store;
    store.loadData("default");
    // The leftover sibling holds 45, so reading 40 shows that loading ignores it.
    EXPECT_EQ(store.getValue("default", "pledgedAmount"), app::SavedValue(std::string("40")));
    store.setValue("default", "pledgedAmount", 50.0);
    EXPECT_TRUE(store.saveData("default"));
    EXPECT_EQ(readText(tagFile()), "pledgedAmount=50\n");
    EXPECT_FALSE(fs::exists(app::temporarySibling(tagFile())));
}

// Both ways of writing a file leave the whole content under its name and no temporary sibling,
// and both report a folder that is gone with the path that failed.
TEST_F(SaveDataTest, FilesAreWrittenWholeWithOrWithoutWaitingForTheDisk) {
    using Write = bool (*)(const std::string&, const std::string&, std::string&);
    // Both functions share one signature, so the same checks run on each through a function
    // pointer.
    const std::pair<const char*, Write> ways[] = {{"replaced", app::replaceFileContent},
                                                  {"made unsynced", app::makeFileUnsynced}};
    for (const auto& [name, write] : ways) {
        const std::string path = (documents / (std::string(name) + ".txt")).string();
        std::string error;
        EXPECT_TRUE(write(path, "0123456789abcdef0123456789abcdef", error)) << name << error;
        EXPECT_EQ(readText(path), "0123456789abcdef0123456789abcdef") << name;
        EXPECT_FALSE(fs::exists(app::temporarySibling(path))) << name;

        const std::string nowhere = (documents / "gone" / "file.txt").string();
        EXPECT_FALSE(write(nowhere, "x", error)) << name;
        // rfind with start position 0 can match only at index 0, so this is a "starts with" test.
        // The error names the sibling and not the final path, because the sibling is the file that
        // could not be written.
        EXPECT_EQ(error.rfind(app::temporarySibling(nowhere) + ": ", 0), 0u) << name << error;
        EXPECT_FALSE(fs::exists(nowhere)) << name;
    }
}

TEST_F(SaveDataTest, AMissingDocumentsFolderIsReportedNotClaimedSaved) {
    app::SaveData store;
    store.loadData("default");
    store.setValue("default", "pledgedAmount", 5.0);
    fs::remove_all(documents);
    platform::LogCapture log;
    EXPECT_FALSE(store.saveData("default"));
    EXPECT_TRUE(log.contains("Cannot Save: "));
    // Still the number 5.0 and not the string "5": the value has not been through a file.
    EXPECT_EQ(store.getValue("default", "pledgedAmount"), app::SavedValue(5.0));
}

TEST_F(SaveDataTest, LanguageFileHoldsTheCodeAlone) {
    platform::LogCapture log;
    EXPECT_EQ(app::loadLanguage(), std::nullopt);
    EXPECT_TRUE(log.contains("File error: "));

    ASSERT_TRUE(app::saveLanguage("en"));
    // Neither a key nor a line end is written, unlike in a tag file.
    EXPECT_EQ(readText(documents / "userlanguage.txt"), "en");
    EXPECT_EQ(app::loadLanguage(), "en");

    writeText(documents / "userlanguage.txt", " fr\n");
    EXPECT_EQ(app::loadLanguage(), " fr\n") << "taken exactly as read";
}

TEST_F(SaveDataTest, ALanguageWriteThatFailsKeepsTheOldChoice) {
    writeText(documents / "userlanguage.txt", "en");
    const testing_support::ChildOutcome child = inChild([&](ChildChecks& check) {
        platform::setLogEcho(false);
        std::signal(SIGXFSZ, SIG_IGN);
        // "fr" is two bytes and would fit under the 8-byte limit used for the tag file, so here
        // not even one byte may be written.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        platform::LogCapture log;
        check(!app::saveLanguage("fr"), "saveLanguage reports the failed write as saved");
        check(log.contains("File error: "), "no \"File error: \" line");
        return 0;
    });
    EXPECT_EQ(child.failures, std::vector<std::string>{});
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(readText(documents / "userlanguage.txt"), "en");
}

TEST(SaveDataSets, AddRemoveContain) {
    std::map<std::string, bool> set;
    app::addToSet(set, "a");
    EXPECT_TRUE(app::setContains(set, "a"));
    // operator[] would insert a false entry for a missing key, so membership is checked first.
    EXPECT_TRUE(set["a"]);
    app::removeFromSet(set, "a");
    EXPECT_FALSE(app::setContains(set, "a"));
}
