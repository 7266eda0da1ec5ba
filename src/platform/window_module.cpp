#include "platform/window_module.h"

#include "platform/files.h"

#include <dlfcn.h>
#include <filesystem>

namespace platform {

namespace {

// Beside the executable (a build tree), else in its installed folder: found from the
// executable's folder, not the working folder or a setting, so only the library built with it
// is loaded.
std::string modulePath(const std::string& folder) {
    const std::string beside = folder + "/" LENTCAL_WINDOW_MODULE;
    if (fileExists(beside)) {
        return beside;
    }
    const std::string installed = (std::filesystem::path(folder) /
                                   LENTCAL_INSTALLED_WINDOW_MODULE_DIR / LENTCAL_WINDOW_MODULE)
                                      .lexically_normal()
                                      .string();
    return fileExists(installed) ? installed : beside;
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
    const std::string path = modulePath(folder);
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
