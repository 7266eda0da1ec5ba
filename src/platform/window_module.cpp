#include "platform/window_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace platform {

namespace {

// The folder of the running executable (not of the working folder or a setting): only the
// library built with it is loaded.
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

const WindowModule* windowModule(std::string& error) {
    static const WindowModule* loaded = nullptr;
    if (loaded) {
        return loaded;
    }
    const std::string folder = executableFolder();
    if (folder.empty()) {
        error = "cannot find the executable's folder for the window host";
        return nullptr;
    }
    const std::string path = folder + "/" LENTCAL_WINDOW_MODULE;
    // Every symbol is bound now, so that a library that does not fit fails here, not in use.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        error = "cannot load the window host " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    using Entry = const WindowModule* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(library, "lentcalWindowModule"));
    if (!entry) {
        error = "the window host " + path + " has no entry point";
        return nullptr;
    }
    loaded = entry();
    return loaded;
}

} // namespace platform
