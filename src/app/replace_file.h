// Replacing a small file's whole content so that a crash or a failed write keeps the old one.
#pragma once

#include <optional>
#include <string>

namespace app {

// The sibling the new content is written to before it takes the file's name.
std::string temporarySibling(const std::string& path);

// Step one: the content written to the temporary sibling, flushed and synced to the disk.
// Its path, or nothing with `error` set ("PATH: reason") and no temporary file left behind.
std::optional<std::string> writeTemporarySibling(const std::string& path,
                                                 const std::string& content, std::string& error);

// Step two: the synced sibling renamed over the file, then the directory synced.
bool renameOver(const std::string& temporary, const std::string& path, std::string& error);

// Both steps: afterwards the file holds either its old content or the new one, never a part.
bool replaceFileContent(const std::string& path, const std::string& content, std::string& error);

// For a file that does not exist yet (nothing to lose): the same steps without waiting for the
// disk. Other readers see no file or the whole content; a power cut may leave it empty.
bool makeFileUnsynced(const std::string& path, const std::string& content, std::string& error);

} // namespace app
