/*
 * Writes new content to a temporary sibling and then renames that over the file, so the name leads
 * to the old content or the whole new one. The synced path flushes the sibling before the rename
 * and the directory after it; makeFileUnsynced() skips both. A step that fails describes the
 * failure in `error` and removes the temporary file.
 */
#include "app/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

// Reads errno, so it has to run before any clean-up call such as unlink() can change it.
std::string reason(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        // One write may take just part of the data, so the next continues from `done`; an
        // interrupted call is repeated.
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                // A write of zero bytes sets no errno, and reason() needs one to report.
                errno = EIO;
            }
            return false;
        }
        done += size_t(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string temporarySibling(const std::string& path) {
    return path + ".tmp";
}

namespace {

std::optional<std::string> writeSibling(const std::string& path, const std::string& content,
                                        bool synced, std::string& error) {
    // A sibling in the same directory keeps the rename within one file system, which rename()
    // requires.
    const std::string temporary = temporarySibling(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = reason(temporary);
        return std::nullopt;
    }
    const bool written = writeAll(fd, content) && (!synced || ::fsync(fd) == 0);
    if (!written) {
        error = reason(temporary);
    }
    // close() can still report a write error; if writing had already failed, that first message is
    // kept.
    if (::close(fd) != 0 && written) {
        error = reason(temporary);
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

bool renameSibling(const std::string& temporary, const std::string& path, std::string& error) {
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = reason(path);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

std::optional<std::string> writeTemporarySibling(const std::string& path,
                                                 const std::string& content, std::string& error) {
    return writeSibling(path, content, true, error);
}

bool renameOver(const std::string& temporary, const std::string& path, std::string& error) {
    if (!renameSibling(temporary, path, error)) {
        return false;
    }
    // The new name lasts across a power cut only once the directory itself is synced.
    const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file already has its new content here, so a directory that cannot be opened does not
    // make the result a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool replaceFileContent(const std::string& path, const std::string& content, std::string& error) {
    const auto temporary = writeTemporarySibling(path, content, error);
    return temporary && renameOver(*temporary, path, error);
}

bool makeFileUnsynced(const std::string& path, const std::string& content, std::string& error) {
    const auto temporary = writeSibling(path, content, false, error);
    return temporary && renameSibling(*temporary, path, error);
}

} // namespace app
