/*
 * Finds the app's base folders and does whole-file and directory work on path strings, with
 * file-system failures handed back as return values. A folder lookup asks the live BaseFolders
 * from newest to oldest, then a process-wide map that takes in a default the first time a root is
 * asked for. Finding the default resources folder also records its origin, so the origin can be
 * read only after a lookup. The list and the map are shared by the whole process and have no lock,
 * so changes to them must not overlap other calls.
 */
#include "platform/files.h"

#include "platform/log.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The process's own folders: what a command sets before any host exists, and the defaults, found
// once (the user's folders are made as they are found).
std::map<BaseDirectory, std::string>& roots() {
    static std::map<BaseDirectory, std::string> settings;
    return settings;
}

// The live BaseFolders, oldest first.
std::vector<BaseFolders*>& liveFolders() {
    static std::vector<BaseFolders*> all;
    return all;
}

// The folder the newest live BaseFolders that sets `root` gives it; null when none sets it.
const std::string* givenByLiveFolders(BaseDirectory root) {
    for (auto live = liveFolders().rbegin(); live != liveFolders().rend(); ++live) {
        if (const std::string* folder = (*live)->given(root)) {
            return folder;
        }
    }
    return nullptr;
}

// Speaks for the process-wide resources folder only; resourcesOrigin answers for live BaseFolders
// before it looks here.
std::string& originOfResources() {
    static std::string origin;
    return origin;
}

std::string userFolder(QStandardPaths::StandardLocation location) {
    const QString base = QStandardPaths::writableLocation(location);
    // An empty result makes pathForFile return nothing for this root, instead of a path starting
    // at "/lentcal".
    if (base.isEmpty()) {
        return {};
    }
    const std::string folder = base.toStdString() + "/lentcal";
    makeDirectories(folder);
    return folder;
}

std::string defaultRoot(BaseDirectory root) {
    switch (root) {
    case BaseDirectory::resources: {
        ResourcesFound found = findResources(std::getenv("LENTCAL_RESOURCES"), executableFolder(),
                                             LENTCAL_INSTALLED_RESOURCES, LENTCAL_RESOURCES_DIR);
        originOfResources() = found.origin;
        return found.path;
    }
    case BaseDirectory::documents:
        return userFolder(QStandardPaths::GenericDataLocation);
    case BaseDirectory::caches:
        return userFolder(QStandardPaths::GenericCacheLocation);
    }
    return {};
}

} // namespace

std::string absolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec) {
        log("WARNING: absolutePath: no working folder to find " + path + " from: " + ec.message());
        return path;
    }
    std::string rest = path;
    while (rest.rfind("./", 0) == 0) {
        // Searching from index 2 also drops repeated slashes: ".//a" becomes "a". A leftover "/a"
        // would count as absolute and replace the working folder in the join below. "./" has
        // nothing after it, so all of it goes and the working folder itself is returned.
        rest.erase(0, rest.find_first_not_of('/', 2));
    }
    if (rest.empty() || rest == ".") {
        return here.string();
    }
    return (here / rest).string();
}

ResourcesFound findResources(const char* environment, const std::string& executableFolder,
                             const std::string& installedRelative, const std::string& sourceTree) {
    // A set variable wins even when its folder does not exist, so later errors name the path the
    // user gave.
    if (environment && *environment) {
        return {absolutePath(environment), "LENTCAL_RESOURCES"};
    }
    // An empty executable folder must not be joined, as the result would be relative to the
    // working folder. Normalising is by text alone: "/opt/app/bin" with "../share/x" gives
    // "/opt/app/share/x".
    const std::string installed =
        executableFolder.empty()
            ? std::string()
            : (fs::path(executableFolder) / installedRelative).lexically_normal().string();
    if (!installed.empty() && isDirectory(installed)) {
        return {installed, "installed"};
    }
    if (!sourceTree.empty()) {
        return {sourceTree, "source tree"};
    }
    return {installed, "installed"};
}

std::string resourcesOrigin() {
    if (givenByLiveFolders(BaseDirectory::resources)) {
        return "given";
    }
    // Called for its side effect: the first lookup runs defaultRoot, which fills in the origin.
    baseDirectory(BaseDirectory::resources);
    return originOfResources();
}

std::string executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

void setBaseDirectory(BaseDirectory root, const std::string& path) {
    if (!liveFolders().empty()) {
        // The setting goes to the newest live set and so disappears with it; the process-wide map
        // stays untouched.
        liveFolders().back()->set(root, path);
        return;
    }
    roots()[root] = absolutePath(path);
    if (root == BaseDirectory::resources) {
        originOfResources() = "given";
    }
}

std::string baseDirectory(BaseDirectory root) {
    if (const std::string* given = givenByLiveFolders(root)) {
        return *given;
    }
    auto it = roots().find(root);
    if (it == roots().end()) {
        // The default is kept, even an empty one, so a later change of the environment has no
        // effect on this root.
        it = roots().emplace(root, defaultRoot(root)).first;
    }
    return it->second;
}

BaseFolders::BaseFolders() {
    // The list holds this object's address, which is why copying is deleted.
    liveFolders().push_back(this);
}

BaseFolders::~BaseFolders() {
    auto& all = liveFolders();
    // Removes by value and not from the end, so sets may be destroyed in any order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void BaseFolders::set(BaseDirectory root, const std::string& path) {
    roots_[root] = absolutePath(path);
}

const std::string* BaseFolders::given(BaseDirectory root) const {
    auto set = roots_.find(root);
    // Points into the map: valid while this set lives, and a later set() of the same root changes
    // the text behind it.
    return set != roots_.end() ? &set->second : nullptr;
}

std::optional<std::string> pathForFile(const std::string& name, BaseDirectory root) {
    std::string base = baseDirectory(root);
    if (base.empty()) {
        return std::nullopt;
    }
    if (name.empty()) {
        return base;
    }
    // Adds a slash only when neither side has one: "/data" and "a.txt" give "/data/a.txt". Whether
    // the file exists is not checked.
    if (base.back() != '/' && name.front() != '/') {
        base += '/';
    }
    return base + name;
}

FileContent readWholeFile(const std::string& path) {
    FileContent result;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.error = path + ": " + std::strerror(errno);
        return result;
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        result.content.append(buffer, n);
    }
    // fread returns 0 at the end and on an error alike, so the stream has to be asked, and before
    // it is closed.
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) {
        result.error = path + ": read error";
        // A failed read never hands out part of a file.
        result.content.clear();
        return result;
    }
    result.ok = true;
    return result;
}

bool writeWholeFile(const std::string& path, const std::string& content, std::string* error) {
    // Opening empties the file, so a false result after this point does not mean the old content
    // is still there.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) {
            *error = path + ": " + std::strerror(errno);
        }
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // Closing flushes what is still buffered, so a full disk may show only here. It runs even
    // after a short write, which releases the file either way.
    const bool closed = std::fclose(file) == 0;
    if (!(written && closed) && error) {
        *error = path + ": write error";
    }
    return written && closed;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    // On Linux fopen can open a directory for reading, so directories are ruled out first.
    if (fs::is_directory(path, ec)) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code forms do not throw on a file-system error; one midway ends the loop with the
    // names found so far.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool makeDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directory(path, ec);
    // create_directory also returns false for a folder that was already there, so the outcome is
    // judged by the state afterwards.
    return !ec && isDirectory(path);
}

bool makeDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return isDirectory(path);
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    if (isDirectory(path)) {
        return false;
    }
    // fs::remove would also take an empty directory, hence the check above. A missing file gives
    // false without an error.
    return fs::remove(path, ec) && !ec;
}

bool removeEmptyDirectory(const std::string& path) {
    std::error_code ec;
    if (!isDirectory(path)) {
        return false;
    }
    return fs::remove(path, ec) && !ec;
}

bool removeTree(const std::string& path) {
    std::error_code ec;
    // remove_all would delete a plain file too; this limits it to directories, and a missing one
    // gives false.
    if (!isDirectory(path)) {
        return false;
    }
    fs::remove_all(path, ec);
    return !ec;
}

} // namespace platform
