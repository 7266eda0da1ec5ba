/*
 * Keeps key and value pairs in memory, grouped by tag with one text file per tag, and stores the
 * language code in a separate file. loadData() makes a tag known and fills it from its file,
 * setValue() then changes memory alone, and saveData() rewrites the tag's whole file. The
 * "key=value" lines carry no types, so a number that was saved is loaded as a string.
 */
#include "app/save_data.h"

#include "app/app_context.h"
#include "app/replace_file.h"
#include "platform/files.h"
#include "platform/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

std::string documentPath(const std::string& name) {
    return platform::pathForFile(name, platform::BaseDirectory::documents).value_or(name);
}

// Creates a missing file empty; an existing one (unreadable for another reason) is left alone.
bool createEmpty(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

std::string savedValueText(const SavedValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    char buffer[32];
    // Writes up to 14 significant digits without trailing zeros: 3.0 becomes "3" and 0.1 stays
    // "0.1".
    std::snprintf(buffer, sizeof buffer, "%.14g", std::get<double>(value));
    return buffer;
}

std::string tagFileName(const std::string& tag) {
    return tag + ".txt";
}

// Finds the first non-empty piece followed by a single '=' and a non-empty value, which ends at
// the next '='. Both "a=b=c" and "=a=b" give a and b, "a==b=c" gives b and c, and "a=" gives
// nothing, so an entry with an empty value is not read back.
std::optional<std::pair<std::string, std::string>> parseEntryLine(const std::string& line) {
    size_t start = 0;
    while (start < line.size()) {
        if (line[start] == '=') {
            ++start;
            continue;
        }
        const size_t end = std::min(line.find('=', start), line.size());
        if (end + 1 < line.size() && line[end + 1] != '=') {
            const size_t valueEnd = std::min(line.find('=', end + 1), line.size());
            return std::make_pair(line.substr(start, end - start),
                                  line.substr(end + 1, valueEnd - end - 1));
        }
        // `start` is now on a '=' or at the end, so the loop skips the sign or stops.
        start = end;
    }
    return std::nullopt;
}

bool SaveData::loadData(const std::string& tag) {
    // The tag is created or emptied before the file is read, so setValue() and saveData() know it
    // even when loading fails.
    TagEntries& entries = data[tag];
    entries.clear();
    const std::string path = documentPath(tagFileName(tag));
    const platform::FileContent file = platform::readWholeFile(path);
    if (!file.ok) {
        platform::log("File doesn't exists: " + file.error);
        std::string error;
        // A missing file counts as loaded and empty. One that exists but could not be read fails
        // here, because createEmpty() refuses it.
        if (!createEmpty(path, error)) {
            platform::log("Unknown Issue: " + error);
            return false;
        }
        return true;
    }
    size_t start = 0;
    while (start < file.content.size()) {
        size_t end = file.content.find('\n', start);
        if (end == std::string::npos) {
            end = file.content.size();
        }
        if (auto entry = parseEntryLine(file.content.substr(start, end - start))) {
            platform::log(entry->first + " is equal to " + entry->second);
            // A key that occurs twice keeps its last value.
            entries[entry->first] = entry->second;
        }
        start = end + 1;
    }
    return true;
}

bool SaveData::saveData(const std::string& tag) {
    const auto found = data.find(tag);
    if (found == data.end()) {
        platform::log("Cannot save, tag does not exist.");
        return false;
    }
    std::string content;
    for (const auto& [key, value] : found->second) {
        // Keys and values must hold no '=' or line break, since the next load would cut them
        // there.
        content += key + "=" + savedValueText(value) + "\n";
    }
    std::string error;
    if (!replaceFileContent(documentPath(tagFileName(tag)), content, error)) {
        platform::log("Cannot Save: " + error);
        return false;
    }
    return true;
}

std::optional<SavedValue> SaveData::getValue(const std::string& tag, const std::string& key) const {
    const auto found = data.find(tag);
    if (found == data.end()) {
        return std::nullopt;
    }
    const auto entry = found->second.find(key);
    if (entry == found->second.end()) {
        return std::nullopt;
    }
    return entry->second;
}

bool SaveData::setValue(const std::string& tag, const std::string& key,
                        const std::optional<SavedValue>& value) {
    const auto found = data.find(tag);
    if (found == data.end()) {
        return false;
    }
    if (!value) {
        // No value means removal, which also succeeds when the key is not there.
        found->second.erase(key);
        return true;
    }
    found->second[key] = *value;
    return true;
}

std::optional<std::string> loadLanguage() {
    const platform::FileContent file = platform::readWholeFile(documentPath(languageFileName));
    if (!file.ok) {
        platform::log("File error: " + file.error);
        return std::nullopt;
    }
    // Handed back exactly as stored, without trimming; saveLanguage() writes the bare code with no
    // line end.
    return file.content;
}

bool saveLanguage(const std::string& code) {
    std::string error;
    if (!replaceFileContent(documentPath(languageFileName), code, error)) {
        platform::log("File error: " + error);
        return false;
    }
    return true;
}

} // namespace app
