// The reader's own choices: text size, reading theme, reduced motion and the daily reminder's
// hour, kept in "settings.txt" in the documents folder (the language keeps its own file).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

constexpr const char* readerSettingsFileName = "settings.txt";

struct ReaderSettings {
    int textScale = 100; // per cent: 100, 125, 150 or 200
    bool darkTheme = false;
    bool reduceMotion = false;
    std::optional<int> reminder = 10 * 60; // minutes after midnight, none: off

    // 1.0 .. 2.0
    double textFactor() const { return textScale / 100.0; }
    bool operator==(const ReaderSettings& other) const;
};

// The setting names in the file and in scripts, in the order the file lists them.
const std::vector<std::string>& readerSettingNames();

// A setting's value as written: "125", "dark", "on", "07:30" or "off".
std::string readerSettingValue(const ReaderSettings& settings, const std::string& name);
// Sets a setting from its written value; false (nothing changed) for an unknown name or a value
// it does not take.
bool setReaderSetting(ReaderSettings& settings, const std::string& name, const std::string& value);
// The next value a tap on the setting's row moves to (the reminder: on and off).
void stepReaderSetting(ReaderSettings& settings, const std::string& name);
// Moves the reminder's time by `minutes` (15-minute steps), round the clock; no effect when off.
void moveReminder(ReaderSettings& settings, int minutes);
// "HH:MM".
std::string clockText(int minutes);

// The file's content: one "name=value" line per setting.
std::string readerSettingsText(const ReaderSettings& settings);
// The settings a file holds; nothing when any line is not one of the settings with a value it
// takes, with `why` saying which.
std::optional<ReaderSettings> parseReaderSettings(const std::string& text, std::string& why);

// Reads the file of the documents folder: a missing or damaged file gives the defaults and a
// warning line, and is left as it is.
ReaderSettings loadReaderSettings();
// Replaces the file (temporary file, then rename); false (logged) when it could not be written.
bool saveReaderSettings(const ReaderSettings& settings);

} // namespace app
