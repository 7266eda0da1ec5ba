// The app's three file-system roots and whole-file, directory and path operations on them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class BaseDirectory { resources, documents, caches };

// The base folders in use. The defaults are the resources folder `findResources` picks and the
// user's data and cache folders. setBaseDirectory sets a folder on the live BaseFolders (below),
// or, while none lives, for the whole process (a command's folders, set before any host exists).
// A relative path is taken from the working folder at the time it is set.
void setBaseDirectory(BaseDirectory root, const std::string& path);
std::string baseDirectory(BaseDirectory root);

// The base folders of one session or test. While it lives, the folders set on it are the ones in
// use (the last one made that is still alive comes first; a folder it does not set is the one in
// use before it); when it goes, the folders before it come back. Nothing of it outlives it, so a
// test that makes one leaves the process's folders as they were.
class BaseFolders {
  public:
    BaseFolders();
    ~BaseFolders();
    BaseFolders(const BaseFolders&) = delete;
    BaseFolders& operator=(const BaseFolders&) = delete;

    void set(BaseDirectory root, const std::string& path); // as setBaseDirectory, on this set
    // The folder set for `root` on this set; null when it sets none.
    const std::string* given(BaseDirectory root) const;

  private:
    std::map<BaseDirectory, std::string> roots_;
};

// The resources folder a process starts with, and how it was found.
struct ResourcesFound {
    std::string path;
    std::string origin; // "LENTCAL_RESOURCES", "installed" or "source tree"
};
// $LENTCAL_RESOURCES when set; else the installed folder (`installedRelative` under the
// executable's folder) when it exists; else the source tree's folder when the build has one
// (`sourceTree` not empty); else the installed folder, missing, so that errors name it.
ResourcesFound findResources(const char* environment, const std::string& executableFolder,
                             const std::string& installedRelative, const std::string& sourceTree);
// How the resources folder in use was found: one of findResources' origins, or "given" when a
// command or test set it.
std::string resourcesOrigin();

// The folder of the running executable, symbolic links resolved; empty when unknown.
std::string executableFolder();

// A path as typed by a user, made absolute against the working folder now, so that it names the
// same place whoever reads it later ("./" pieces dropped; absolute and empty paths unchanged).
std::string absolutePath(const std::string& path);

// The full path of `name` under `root` ("/" separators; the root itself for an empty name),
// or nothing when the root has no folder.
std::optional<std::string> pathForFile(const std::string& name, BaseDirectory root);

// Outcome of reading a whole file: the content, or the system's reason
// ("PATH: No such file or directory").
struct FileContent {
    bool ok = false;
    std::string content;
    std::string error;
};
FileContent readWholeFile(const std::string& path);
// Replaces the file's content; false (with `error` set when given) when it cannot be written.
bool writeWholeFile(const std::string& path, const std::string& content,
                    std::string* error = nullptr);

bool fileExists(const std::string& path); // a file that can be opened for reading
bool isDirectory(const std::string& path);
// Entry names of a directory, without "." and "..", sorted; empty when it is not one.
std::vector<std::string> listDirectory(const std::string& path);
bool makeDirectory(const std::string& path);   // one level; true when it exists afterwards
bool makeDirectories(const std::string& path); // every missing level
bool removeFile(const std::string& path);
bool removeEmptyDirectory(const std::string& path);
bool removeTree(const std::string& path); // the directory and everything in it

} // namespace platform
