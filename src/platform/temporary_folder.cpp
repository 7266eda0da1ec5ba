/*
 * Ties a scratch folder to an object's lifetime: the constructor makes it, and a path_ left empty
 * by a failure tells the destructor and makeFolder to do nothing.
 */
#include "platform/temporary_folder.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp writes the unique letters over the X's in place, so after success `pattern` itself
    // is the real path.
    if (!::mkdtemp(pattern.data())) {
        error_ = "cannot make a temporary folder like " + pattern + ": " + std::strerror(errno);
        return;
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (!path_.empty()) {
        removeTree(path_);
    }
}

std::string TemporaryFolder::makeFolder(const std::string& name) const {
    if (path_.empty()) {
        return {};
    }
    const std::string full = path_ + "/" + name;
    return makeDirectories(full) ? full : std::string();
}

} // namespace platform
