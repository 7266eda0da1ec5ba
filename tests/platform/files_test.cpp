/*
 * Checks the file helpers against real folders on disk: forming paths under a base directory,
 * reading and writing whole files, making and removing directories, and choosing where the
 * resources come from. The fixture points the documents root at a fresh temporary folder, and the
 * tests build the paths they expect with at(). Base directories and the working folder are state
 * of the whole process, so each change to them is undone, by a BaseFolders going out of scope or
 * by setting the old working folder again.
 */
#include "platform/files.h"
#include "platform/temporary_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The order of the members matters: baseFolders comes first, so it exists before SetUp changes a
// root and is destroyed last, and root comes after folder because it is built from the folder's
// path.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(folder.ok()) << folder.error();
        platform::setBaseDirectory(platform::BaseDirectory::documents, root.string());
    }
    std::string at(const std::string& name) const { return (root / name).string(); }
    platform::BaseFolders baseFolders; // the test's folders, gone with it
    const platform::TemporaryFolder folder{"lentcal-files"};
    const fs::path root{folder.path()};
};

} // namespace

TEST_F(FilesTest, PathsAreFormedUnderTheirRoot) {
    using platform::BaseDirectory;
    EXPECT_EQ(platform::pathForFile("default.txt", BaseDirectory::documents), at("default.txt"));
    // An empty name gives the root itself, with no slash added at its end.
    EXPECT_EQ(platform::pathForFile("", BaseDirectory::documents), root.string());
    // Read before the inner set exists, to compare with once that set is gone.
    const std::string cachesBefore = platform::baseDirectory(BaseDirectory::caches);
    {
        platform::BaseFolders inner; // over the test's own
        // The slash at the end of this root must not be doubled: the path expected below has a
        // single one before masks.
        platform::setBaseDirectory(BaseDirectory::caches, root.string() + "/");
        EXPECT_EQ(platform::pathForFile("masks/a.png", BaseDirectory::caches), at("masks/a.png"));
        EXPECT_EQ(platform::pathForFile("default.txt", BaseDirectory::documents), at("default.txt"))
            << "a folder the inner set does not set is the one in use before it";
        // An empty root means there is no such folder, so pathForFile gives no value at all
        // instead of a path made from the bare name.
        platform::setBaseDirectory(BaseDirectory::caches, "");
        EXPECT_FALSE(platform::pathForFile("x", BaseDirectory::caches));
    }
    EXPECT_EQ(platform::baseDirectory(BaseDirectory::caches), cachesBefore)
        << "the folders before the inner set come back when it goes";
    EXPECT_FALSE(cachesBefore.empty()) << "the process's default";
    EXPECT_FALSE(platform::baseDirectory(BaseDirectory::resources).empty());
    EXPECT_NE(platform::baseDirectory(BaseDirectory::documents),
              platform::baseDirectory(BaseDirectory::caches));
}

TEST_F(FilesTest, WholeFilesRoundTripAndMissingOnesGiveTheSystemsReason) {
    // The length is given because the text holds a zero byte, where a plain literal would end. The
    // 17 bytes take in the CR LF, both two-byte characters, the zero and the e after it, so a
    // text-mode or C-string shortcut would show.
    const std::string bytes("line one\r\n\xC3\xA9t\xC3\xA9\0end", 17);
    ASSERT_TRUE(platform::writeWholeFile(at("a.txt"), bytes));
    platform::FileContent read = platform::readWholeFile(at("a.txt"));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.content, bytes);
    // Writing 5 bytes over 17 shows that the old content is replaced and no tail of it is left
    // behind.
    ASSERT_TRUE(platform::writeWholeFile(at("a.txt"), "short"));
    EXPECT_EQ(platform::readWholeFile(at("a.txt")).content, "short");
    EXPECT_TRUE(platform::fileExists(at("a.txt")));

    const platform::FileContent missing = platform::readWholeFile(at("none.txt"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, at("none.txt") + ": No such file or directory");
    EXPECT_FALSE(platform::fileExists(at("none.txt")));

    std::string error;
    EXPECT_FALSE(platform::writeWholeFile(at("no/such/dir/b.txt"), "x", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos);
}

TEST_F(FilesTest, DirectoriesAreMadeListedAndRemoved) {
    // makeDirectory makes one level only and fails here because a does not exist yet;
    // makeDirectories makes the missing parents too.
    EXPECT_FALSE(platform::makeDirectory(at("a/b")));
    EXPECT_TRUE(platform::makeDirectories(at("a/b/c")));
    // Making a directory that is already there counts as success.
    EXPECT_TRUE(platform::makeDirectory(at("a/b")) && platform::isDirectory(at("a/b/c")));
    ASSERT_TRUE(platform::writeWholeFile(at("a/z.txt"), "z"));
    // The list holds bare names of the direct entries: c, one level further down inside b, is not
    // in it.
    EXPECT_EQ(platform::listDirectory(at("a")), (std::vector<std::string>{"b", "z.txt"}));
    EXPECT_TRUE(platform::listDirectory(at("missing")).empty());
    // A directory does not count as a file, even though the path exists.
    EXPECT_FALSE(platform::fileExists(at("a")));

    // a still holds b and z.txt, so it is not removed, and removeFile refuses b because it is a
    // directory.
    EXPECT_FALSE(platform::removeEmptyDirectory(at("a")));
    EXPECT_FALSE(platform::removeFile(at("a/b")));
    EXPECT_TRUE(platform::removeFile(at("a/z.txt")));
    EXPECT_TRUE(platform::removeTree(at("a")));
    EXPECT_FALSE(platform::isDirectory(at("a")));
    // The tree went two lines up; removing what is not there reports false.
    EXPECT_FALSE(platform::removeTree(at("a")));
}

TEST_F(FilesTest, RelativeRootsAreTakenFromTheWorkingFolderWhenSet) {
    // The working folder is shared by the whole process, so it is kept here and put back below for
    // the tests that follow.
    const fs::path before = fs::current_path();
    fs::create_directories(root / "res" / "images");
    fs::current_path(root);
    // Leading dot parts and the extra slashes between them go, while a parent step and a slash at
    // the end stay as typed: ".//./res/" becomes the root plus "res/", but "res/../res" keeps its
    // "..". An absolute path and an empty one come back unchanged.
    const struct {
        std::string typed;
        std::string meant;
    } cases[] = {
        {"res", at("res")},
        {"./res", at("res")},
        {".//./res/", at("res/")},
        {"res/../res", at("res/../res")},
        {".", root.string()},
        {"/srv/absolute/", "/srv/absolute/"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::absolutePath(c.typed), c.meant) << c.typed;
    }
    platform::setBaseDirectory(platform::BaseDirectory::resources, "./res");
    fs::current_path(before);
    // Moving elsewhere later does not change where the root is.
    EXPECT_EQ(platform::pathForFile("images/a.png", platform::BaseDirectory::resources),
              at("res/images/a.png"));
    EXPECT_TRUE(platform::isDirectory(
        *platform::pathForFile("images", platform::BaseDirectory::resources)));
}

// The resources a process starts with: the variable, else the installed folder beside the
// executable when there is one, else the source tree's (when the build keeps one), else the
// installed folder's name, missing, so that what fails names where it looked.
TEST_F(FilesTest, ResourcesAreTheVariablesThenTheInstalledOnesThenTheSourceTrees) {
    const std::string installedPrefix = folder.makeFolder("installed");
    fs::create_directories(root / "installed" / "bin");
    fs::create_directories(root / "installed" / "share" / "lentcal");
    // This bin folder has no share/lentcal beside it, which makes the rows that use it fall
    // through to the source tree or to the missing folder.
    const std::string bareBin = folder.makeFolder("bare/bin");
    const std::string source = folder.makeFolder("source/resources");
    const std::string installedBin = installedPrefix + "/bin";
    const std::string installed = installedPrefix + "/share/lentcal";
    // Nothing creates this folder: a variable that is set is taken as it stands, without a look at
    // the disk.
    const std::string env = at("env");
    // An empty variable counts as unset, as the second row shows. In the last row nothing is
    // found, so the path is formed from bare/bin and "../share/lentcal", giving bare/share/lentcal
    // with the parent step already resolved.
    const struct {
        const char* variable;
        std::string executableFolder;
        std::string sourceTree;
        std::string path;
        std::string origin;
    } cases[] = {
        {env.c_str(), installedBin, source, env, "LENTCAL_RESOURCES"},
        {"", installedBin, source, installed, "installed"},
        {nullptr, installedBin, "", installed, "installed"},
        {nullptr, bareBin, source, source, "source tree"},
        {nullptr, "", source, source, "source tree"},
        {nullptr, bareBin, "", at("bare/share/lentcal"), "installed"},
    };
    for (const auto& c : cases) {
        const platform::ResourcesFound found = platform::findResources(
            c.variable, c.executableFolder, "../share/lentcal", c.sourceTree);
        EXPECT_EQ(found.path, c.path) << c.executableFolder << " " << c.sourceTree;
        EXPECT_EQ(found.origin, c.origin) << c.executableFolder << " " << c.sourceTree;
    }
    const fs::path before = fs::current_path();
    // A relative value of the variable is taken from the working folder, so "./env" has to come
    // out as the full path of env.
    fs::current_path(root);
    EXPECT_EQ(platform::findResources("./env", bareBin, "../share/lentcal", source).path, env);
    fs::current_path(before);

    platform::setBaseDirectory(platform::BaseDirectory::resources, source);
    EXPECT_EQ(platform::resourcesOrigin(), "given");
}
