#include "platform/module_loader.h"

#include "platform/files.h"

#include <dlfcn.h>
#include <filesystem>

namespace platform {

namespace {

// Beside the executable (a build tree), else in its installed folder: found from the
// executable's folder, not the working folder or a setting, so only the library built with it
// is loaded.
std::string modulePath(const std::string& folder, const std::string& fileName) {
    const std::string beside = folder + "/" + fileName;
    if (fileExists(beside)) {
        return beside;
    }
    const std::string installed =
        (std::filesystem::path(folder) / LENTCAL_INSTALLED_MODULE_DIR / fileName)
            .lexically_normal()
            .string();
    return fileExists(installed) ? installed : beside;
}

} // namespace

void* moduleEntry(const std::string& fileName, const char* entry, const std::string& what,
                  std::string& error) {
    const std::string folder = executableFolder();
    if (folder.empty()) {
        error = "cannot find the executable's folder for " + what;
        return nullptr;
    }
    const std::string path = modulePath(folder, fileName);
    // Every symbol is bound now, so that a library that does not fit fails here, not in use.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        error = "cannot load " + what + " " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    void* found = ::dlsym(library, entry);
    if (!found) {
        error = what + " " + path + " has no entry point";
    }
    return found;
}

} // namespace platform
