/*
 * Turns the reader's settings into text and back, changes them step by step, and loads and saves
 * them. Access by name runs through one pair of functions, readerSettingValue() for writing and
 * setReaderSetting() for reading, so both must agree on the spelling of each value. Loading
 * accepts a file as a whole or falls back to the defaults. Changing a ReaderSettings touches
 * memory alone; saveReaderSettings() has to follow for the change to last.
 */
#include "app/reader_settings.h"

#include "app/replace_file.h"
#include "platform/files.h"
#include "platform/log.h"

#include <cstdio>

namespace app {

namespace {

constexpr int minutesInDay = 24 * 60;
constexpr int reminderStep = 15;
constexpr int textScales[] = {100, 125, 150, 200};

// Falls back to the bare file name, relative to the working directory, when there is no documents
// path.
std::string settingsPath() {
    return platform::pathForFile(readerSettingsFileName, platform::BaseDirectory::documents)
        .value_or(readerSettingsFileName);
}

// "HH:MM" on a quarter hour; nothing otherwise.
std::optional<int> parseClock(const std::string& text) {
    // The fixed length makes the indexing below valid and refuses "7:30". "07:30" gives 7 * 60 +
    // 30 = 450, while "07:20" fails the quarter-hour test.
    if (text.size() != 5 || text[2] != ':') {
        return std::nullopt;
    }
    for (size_t i : {0, 1, 3, 4}) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    if (hours > 23 || minutes > 59 || minutes % reminderStep != 0) {
        return std::nullopt;
    }
    return hours * 60 + minutes;
}

std::optional<bool> parseSwitch(const std::string& text, const char* on, const char* off) {
    if (text == on) {
        return true;
    }
    if (text == off) {
        return false;
    }
    return std::nullopt;
}

} // namespace

// A new field has to be compared here too, or settings that differ only in it count as equal.
bool ReaderSettings::operator==(const ReaderSettings& other) const {
    return textScale == other.textScale && darkTheme == other.darkTheme &&
           reduceMotion == other.reduceMotion && reminder == other.reminder;
}

// A name added here needs a branch in both readerSettingValue() and setReaderSetting(). Without
// them its line is written with an empty value, and the next load refuses the whole file.
const std::vector<std::string>& readerSettingNames() {
    static const std::vector<std::string> names = {"textScale", "theme", "reduceMotion",
                                                   "reminder"};
    return names;
}

// Expects minutes from 0 up; the hour wraps at 24, so 1440 gives "00:00".
std::string clockText(int minutes) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
    return buffer;
}

std::string readerSettingValue(const ReaderSettings& s, const std::string& name) {
    if (name == "textScale") {
        return std::to_string(s.textScale);
    }
    if (name == "theme") {
        return s.darkTheme ? "dark" : "light";
    }
    if (name == "reduceMotion") {
        return s.reduceMotion ? "on" : "off";
    }
    if (name == "reminder") {
        return s.reminder ? clockText(*s.reminder) : "off";
    }
    return {};
}

bool setReaderSetting(ReaderSettings& s, const std::string& name, const std::string& value) {
    if (name == "textScale") {
        for (int scale : textScales) {
            // Comparing written forms refuses variants such as "0125" that a number parser would
            // take.
            if (value == std::to_string(scale)) {
                s.textScale = scale;
                return true;
            }
        }
        return false;
    }
    if (name == "theme" || name == "reduceMotion") {
        const bool theme = name == "theme";
        const std::optional<bool> on =
            theme ? parseSwitch(value, "dark", "light") : parseSwitch(value, "on", "off");
        if (!on) {
            return false;
        }
        (theme ? s.darkTheme : s.reduceMotion) = *on;
        return true;
    }
    if (name == "reminder") {
        if (value == "off") {
            s.reminder.reset();
            return true;
        }
        const std::optional<int> at = parseClock(value);
        if (!at) {
            return false;
        }
        s.reminder = at;
        return true;
    }
    return false;
}

void stepReaderSetting(ReaderSettings& s, const std::string& name) {
    if (name == "textScale") {
        const size_t count = std::size(textScales);
        // A scale that is not in the table leaves `next` at 0, so the step goes to 100, just as it
        // does from 200.
        size_t next = 0;
        for (size_t i = 0; i < count; ++i) {
            if (textScales[i] == s.textScale) {
                next = (i + 1) % count;
            }
        }
        s.textScale = textScales[next];
    } else if (name == "theme") {
        s.darkTheme = !s.darkTheme;
    } else if (name == "reduceMotion") {
        s.reduceMotion = !s.reduceMotion;
    } else if (name == "reminder") {
        // Switching on again gives the default 10:00, not the time set before.
        s.reminder = s.reminder ? std::nullopt : ReaderSettings{}.reminder;
    }
}

void moveReminder(ReaderSettings& s, int minutes) {
    if (!s.reminder) {
        return;
    }
    // A remainder can be negative in C++, so a day is added before the second one: 00:00 moved by
    // -15 gives -15, then 1425, which is 23:45. `minutes` has to be a multiple of 15, or the saved
    // time is one parseClock() refuses.
    s.reminder = ((*s.reminder + minutes) % minutesInDay + minutesInDay) % minutesInDay;
}

std::string readerSettingsText(const ReaderSettings& s) {
    std::string text;
    for (const std::string& name : readerSettingNames()) {
        text += name + "=" + readerSettingValue(s, name) + "\n";
    }
    return text;
}

std::optional<ReaderSettings> parseReaderSettings(const std::string& text, std::string& why) {
    // Starting from the defaults, a name the file lacks keeps its default; a name given twice
    // takes the last value.
    ReaderSettings read;
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted too, so the number in `why` matches the line seen in an editor.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (equals == std::string::npos || !setReaderSetting(read, name, value)) {
            why = "line " + std::to_string(lineNo) + " is not a setting with a value it takes";
            return std::nullopt;
        }
    }
    return read;
}

ReaderSettings loadReaderSettings() {
    const std::string path = settingsPath();
    const platform::FileContent file = platform::readWholeFile(path);
    if (!file.ok) {
        platform::log("WARNING: settings: no " + std::string(readerSettingsFileName) + " (" +
                      file.error + "), using the defaults");
        return {};
    }
    std::string why;
    const std::optional<ReaderSettings> read = parseReaderSettings(file.content, why);
    if (!read) {
        platform::log("WARNING: settings: " + std::string(readerSettingsFileName) +
                      " is damaged (" + why + "), using the defaults");
        return {};
    }
    return *read;
}

bool saveReaderSettings(const ReaderSettings& s) {
    std::string error;
    if (!replaceFileContent(settingsPath(), readerSettingsText(s), error)) {
        platform::log("ERROR: settings: not saved: " + error);
        return false;
    }
    return true;
}

} // namespace app
