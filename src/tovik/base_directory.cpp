/*
 * Keeps one folder path for each root in a process-wide array and joins file names onto it; an
 * empty path means the root has no folder.
 */
#include "tovik/base_directory.h"

#include <array>
#include <cstdlib>

namespace tovik {

namespace {
std::array<std::string, 3>& roots() {
    // Built on first use, so the environment variable is read once. Documents and caches stay
    // empty until setBaseDirectory fills them.
    static std::array<std::string, 3> paths = [] {
        const char* resources = std::getenv("LENTCAL_RESOURCES");
        return std::array<std::string, 3>{resources ? resources : "resources", "", ""};
    }();
    return paths;
}
} // namespace

void setBaseDirectory(BaseDirectory root, const std::string& path) {
    roots()[static_cast<size_t>(root)] = path;
}

std::string baseDirectory(BaseDirectory root) {
    return roots()[static_cast<size_t>(root)];
}

std::optional<std::string> pathForFile(const std::string& name, BaseDirectory root) {
    std::string base = baseDirectory(root);
    if (base.empty()) {
        return std::nullopt;
    }
    if (name.empty()) {
        return base;
    }
    if (base.back() != '/' && name.front() != '/') {
        base += '/';
    }
    return base + name;
}

} // namespace tovik
