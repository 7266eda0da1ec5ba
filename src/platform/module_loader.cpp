#include "platform/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace platform {

namespace {

// The folder of the running executable (not of the working folder or a setting).
std::string executableFolder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return {};
    }
    const std::string exe(path, size_t(n));
    return exe.substr(0, exe.rfind('/'));
}

} // namespace

void* moduleEntry(const std::string& fileName, const char* entry, const std::string& what,
                  std::string& error) {
    const std::string folder = executableFolder();
    if (folder.empty()) {
        error = "cannot find the executable's folder for " + what;
        return nullptr;
    }
    const std::string path = folder + "/" + fileName;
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
