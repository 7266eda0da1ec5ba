// The saved data store: tagged key=value files and the language file in the documents folder.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace app {

// A value as stored: text after a load, or whatever setValue was given until the next load.
using SavedValue = std::variant<std::string, double>;
// Text as written to the file; numbers in their shortest form with at most 14 digits (%.14g).
std::string savedValueText(const SavedValue& value);

using TagEntries = std::map<std::string, SavedValue>;

// Set operations on any map keyed by text.
template <class Map> void addToSet(Map& set, const std::string& key) {
    set[key] = true;
}
template <class Map> void removeFromSet(Map& set, const std::string& key) {
    set.erase(key);
}
template <class Map> bool setContains(const Map& set, const std::string& key) {
    return set.find(key) != set.end();
}

// The name of a tag's file in the documents folder: the tag followed by ".txt".
std::string tagFileName(const std::string& tag);
constexpr const char* languageFileName = "userlanguage.txt";

// One key=value line: the first run of non-"=" characters followed by one "=" and a non-"="
// character is the key, the run after that "=" is the value ("a==b=c" gives b and c).
std::optional<std::pair<std::string, std::string>> parseEntryLine(const std::string& line);

class SaveData {
  public:
    // A tag is loaded when it has an entry here, even an empty one.
    std::map<std::string, TagEntries> data;

    // (Re)loads a tag from its file, creating the file when it is missing; false when it could
    // neither be read nor created (the tag is then loaded empty).
    bool loadData(const std::string& tag);
    // Replaces the tag's file with its entries; false when the tag is not loaded or the file
    // could not be written (the old file is then left whole).
    bool saveData(const std::string& tag);
    // The value, or nothing when the tag is not loaded or has no such key.
    std::optional<SavedValue> getValue(const std::string& tag, const std::string& key) const;
    // Stores in memory only (an absent value removes the key); false when the tag is not loaded.
    bool setValue(const std::string& tag, const std::string& key,
                  const std::optional<SavedValue>& value);
};

// The whole content of the language file as read, or nothing when it cannot be opened.
std::optional<std::string> loadLanguage();
// Replaces the language file's content with the code, no line end; false when not written.
bool saveLanguage(const std::string& code);

} // namespace app
