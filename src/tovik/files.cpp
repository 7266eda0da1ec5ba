/*
 * Reads, writes and removes files named relative to a root folder. platform::pathForFile first
 * turns root and name into a path, and an empty result is handled as a root without a folder;
 * loadTableFromFile differs in taking its path as given. saveTable and loadTable are a pair that
 * store a JSON value as text. Failed reads and writes show in the return value, mkdirTree reports
 * to the log alone, and rmDir passes over errors silently.
 */
#include "tovik/files.h"

#include "platform/log.h"
#include "tovik/text.h"
#include "tovik/utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tovik {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::optional<std::string> readAll(const std::string& path, std::string* error = nullptr) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        if (error) {
            *error = path + ": " + std::strerror(errno);
        }
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        content.append(buffer, n);
    }
    // An empty file gives an empty string, while nothing means it could not be opened; loadTable
    // tells the two apart.
    return content;
}

const char* rootName(BaseDirectory root) {
    switch (root) {
    case BaseDirectory::resources:
        return "resources";
    case BaseDirectory::documents:
        return "documents";
    case BaseDirectory::caches:
        return "caches";
    }
    return "base";
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    // The error_code overload answers false for a missing path instead of throwing.
    return fs::is_directory(path, ec);
}

void removeContents(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        // is_directory follows links, so the symlink test is what keeps the walk inside the tree:
        // a link is removed itself and its target's contents stay. Real subfolders are emptied
        // first because fs::remove deletes a directory only when it is empty.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            removeContents(entry);
        }
        // A separate error code, since ec ends the loop: one entry that cannot be removed must not
        // stop the rest.
        std::error_code ignored;
        fs::remove(entry, ignored);
    }
}

} // namespace

FileRead readFile(const std::string& name) {
    FileRead result;
    auto path = platform::pathForFile(name, BaseDirectory::resources);
    if (!path) {
        result.error = name + ": No resources directory";
        return result;
    }
    result.content = readAll(*path, &result.error);
    return result;
}

bool fileExists(const std::string& name, BaseDirectory root) {
    if (name.empty()) {
        return false;
    }
    auto path = platform::pathForFile(name, root);
    // Directories are ruled out first because on some platforms fopen can open one for reading.
    if (!path || isDirectory(*path)) {
        return false;
    }
    return File(std::fopen(path->c_str(), "rb")) != nullptr;
}

std::optional<KeyValueTable> loadTableFromFile(const std::string& path,
                                               const std::string& separator) {
    if (path.empty()) {
        platform::log("WARNING: loadTableFromFile: Missing file name.");
        return std::nullopt;
    }
    auto content = isDirectory(path) ? std::nullopt : readAll(path);
    if (!content) {
        platform::log("WARNING: loadTableFromFile: File not found (" + path + ")");
        return std::nullopt;
    }
    KeyValueTable table;
    for (const auto& entry : split(*content, separator)) {
        std::string trimmed = trim(entry);
        // An entry whose first visible character is one of these is a comment, so no key can begin
        // with them.
        if (!trimmed.empty() && (trimmed[0] == '#' || trimmed[0] == '/' || trimmed[0] == '-')) {
            continue;
        }
        auto parts = split(entry, "=", true);
        if (parts.empty()) {
            continue;
        }
        if (parts.size() < 2) {
            // An entry without a value removes the key set by an earlier one: "a=1" followed by
            // "a" leaves no "a". For repeated keys with values, the last one wins.
            table.erase(parts[0]);
            continue;
        }
        table[parts[0]] = parts[1];
    }
    return table;
}

bool saveTable(const nlohmann::json& value, const std::string& name, BaseDirectory root) {
    // Having nothing to save counts as success, and an existing file is left untouched.
    if (value.is_null() || name.empty()) {
        return true;
    }
    auto path = platform::pathForFile(name, root);
    File file(path ? std::fopen(path->c_str(), "wb") : nullptr);
    if (!file) {
        platform::log("Error: tovik.saveData: Could not create file " + path.value_or(name));
        return false;
    }
    const std::string text = dumpJson(value);
    // A short write is reported as failure.
    return std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
}

// The kind of result tells what happened: false when there is no such file, an empty object when
// it is empty or cannot be read, null when the text is not valid JSON, and otherwise the parsed
// value.
nlohmann::json loadTable(const std::string& name, BaseDirectory root) {
    if (!fileExists(name, root)) {
        return false;
    }
    const std::string path = platform::pathForFile(name, root).value_or(name);
    auto content = readAll(path);
    if (!content) {
        platform::log("scripts.tovik.loadData: No file found at " + path);
        return nlohmann::json::object();
    }
    if (content->empty()) {
        return nlohmann::json::object();
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    auto value = nlohmann::json::parse(*content, nullptr, false);
    if (value.is_discarded()) {
        return nullptr;
    }
    return value;
}

std::string cleanPath(const std::string& path) {
    std::string result = path;
    // Searches from the start after each replacement because one can leave a new match: "a/././b"
    // becomes "a/./b", then "a/b". Segments of ".." are not resolved.
    for (size_t at; (at = result.find("/./")) != std::string::npos;) {
        result.replace(at, 3, "/");
    }
    for (size_t at; (at = result.find("//")) != std::string::npos;) {
        result.replace(at, 2, "/");
    }
    if (result.size() >= 2 && result.compare(result.size() - 2, 2, "/.") == 0) {
        result.erase(result.size() - 2);
    }
    return result;
}

void mkdirTree(const std::string& path, BaseDirectory root) {
    // An empty name asks for the root folder itself.
    const auto rootPath = platform::pathForFile("", root);
    if (!rootPath) {
        platform::log("ERROR: mkdirTree: Cannot find directory: " + path + " (no " +
                      rootName(root) + " folder)");
        return;
    }
    const std::string& base = *rootPath;
    // The deepest folder confirmed so far, relative to the root. For "a/b" the loop tests or
    // creates "/a" first, then "/a/b".
    std::string known;
    for (const auto& piece : split(cleanPath(path), "/")) {
        const std::string candidate = known + "/" + piece;
        if (isDirectory(base + candidate)) {
            known = candidate;
            continue;
        }
        if (!isDirectory(base + known)) {
            platform::log("ERROR: mkdirTree: Cannot find directory: " + base + known);
            continue;
        }
        if (platform::makeDirectory(base + candidate)) {
            known = candidate;
            continue;
        }
        platform::log("ERROR: mkdirTree: Cannot create directory: " + candidate);
    }
}

void rmDir(const std::string& path, BaseDirectory root, bool keepTop) {
    auto full = platform::pathForFile(path, root);
    if (!full || !isDirectory(*full)) {
        return;
    }
    removeContents(*full);
    // The folder itself goes last, once it is empty; keepTop leaves it in place.
    if (!keepTop) {
        std::error_code ignored;
        fs::remove(*full, ignored);
    }
}

} // namespace tovik
