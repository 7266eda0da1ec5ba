// File operations of the utility library: shipped files, key-value files, JSON tables, directories.
#pragma once

#include "platform/files.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tovik {

using platform::BaseDirectory;

// A whole file read from the resources, or nothing and the reason the open failed.
struct FileRead {
    std::optional<std::string> content;
    std::string error;
};
FileRead readFile(const std::string& name);

// True when `name` is given and opens for reading under `root`.
bool fileExists(const std::string& name, BaseDirectory root = BaseDirectory::resources);

using KeyValueTable = std::map<std::string, std::string>;
// Entries "key = value" between separators; nothing when the path is missing or unreadable.
std::optional<KeyValueTable> loadTableFromFile(const std::string& path,
                                               const std::string& separator = ",");

// Writes `value` as JSON; true without writing for a null value or an empty name.
bool saveTable(const nlohmann::json& value, const std::string& name,
               BaseDirectory root = BaseDirectory::documents);
// The decoded value; an empty map for an empty file; false when there is no file;
// null when the content is not JSON.
nlohmann::json loadTable(const std::string& name, BaseDirectory root = BaseDirectory::documents);

// "/./" and "//" become "/", a final "/." is dropped.
std::string cleanPath(const std::string& path);
// Creates every missing directory along `path`.
void mkdirTree(const std::string& path, BaseDirectory root = BaseDirectory::caches);
// Deletes the directory with everything in it, or only its contents with keepTop.
void rmDir(const std::string& path, BaseDirectory root = BaseDirectory::documents,
           bool keepTop = false);

} // namespace tovik
