/*
 * Builds one JSON record of the localised texts and answers every lookup from it. loadStrings
 * reads the data file and passes its text to Strings::load, which fills the placeholders, takes
 * the links from the build settings, checks the month lists and derives the Facebook addresses, in
 * that order. The record is stored only when all of this has worked, so a failed load leaves the
 * former one in place. Lookups reduce the language to its code and go through value(), and what
 * they don't find becomes an empty text or no address, not an exception.
 */
#include "app/strings.h"

#include "app/app_context.h"
#include "app/build_settings.h"
#include "app/global.h"
#include "platform/files.h"
#include "platform/log.h"

namespace app {

namespace {

using nlohmann::json;

constexpr const char* languages[] = {"en", "fr"};

// The per-language texts "{{name}}" can stand for: the calendar's, then the build settings'.
json placeholderValues(const Calendar& calendar, const json& build, const json& strings) {
    // The order decides who wins: a name in the "calendar" settings replaces the calendar's own
    // text, and one in "web" replaces both. Settings that are not objects hold no text per
    // language and are skipped.
    json values = calendarPlaceholders(calendar, strings);
    for (const char* group : {"calendar", "web"}) {
        const json& settingsGroup = build.value(group, json::object());
        for (const auto& [name, perLanguage] : settingsGroup.items()) {
            if (perLanguage.is_object()) {
                values[name] = perLanguage;
            }
        }
    }
    return values;
}

std::string fillPlaceholders(std::string text, const json& values, const std::string& language) {
    // With "Hi {{name}}!" and the value "Bob", open is 3 and close is 9, so the name is the 4
    // characters from 5, 8 characters are replaced, and the search goes on at 6. Going on after
    // the inserted value means a "{{" inside it is not expanded, so a value that names itself
    // cannot loop for ever. A "{{" without its "}}" stays in the text and ends the search.
    for (size_t open = 0; (open = text.find("{{", open)) != std::string::npos;) {
        const size_t close = text.find("}}", open);
        if (close == std::string::npos) {
            break;
        }
        const std::string name = text.substr(open + 2, close - open - 2);
        // The test must come first: reading a missing key of a const json with [] is undefined
        // behaviour.
        const json* perLanguage = values.contains(name) ? &values[name] : nullptr;
        std::string filled;
        if (perLanguage && perLanguage->contains(language) &&
            (*perLanguage)[language].is_string()) {
            filled = (*perLanguage)[language].get<std::string>();
        } else {
            platform::log("WARNING: strings: no setting '" + name + "' for '" + language + "'");
        }
        text.replace(open, close + 2 - open, filled);
        open += filled.size();
    }
    return text;
}

// Gives language -> month key -> day -> address for each calendar day. A day on 14 February whose
// English month key is "FEB" ends up at ["en"]["FEB"]["14"]. The year is no part of the key, so if
// two days shared month and day, the later would win.
json facebookURLs(const Calendar& calendar, const json& record, const json& dayPage) {
    json all = json::object();
    for (const char* language : languages) {
        json perMonth = json::object();
        const json& months = record["monthKeys"][language];
        const std::string pattern = dayPage.value(language, std::string());
        for (int dayNo = 1; dayNo <= calendar.days; ++dayNo) {
            const tovik::CivilDate d = calendar.dateOf(dayNo);
            std::string address = pattern;
            if (const size_t at = address.find("{date}"); at != std::string::npos) {
                // 6 is the length of "{date}"; only its first occurrence is replaced.
                address.replace(at, 6, tovik::isoDate(d));
            }
            const json& month = months[size_t(d.month) - 1];
            if (month.is_string()) {
                perMonth[month.get<std::string>()][std::to_string(d.day)] = address;
            }
        }
        all[language] = perMonth;
    }
    return all;
}

} // namespace

bool Strings::load(const std::string& fileText, const Calendar& calendar, const json& build) {
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value that
    // the next line tests.
    json parsed = json::parse(fileText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        platform::log("ERROR: strings: " + std::string(stringsFileName) + " is not a JSON object");
        return false;
    }
    // Taken before the loop edits `parsed`, so every text is filled from the same values, whatever
    // the order of the keys.
    const json values = placeholderValues(calendar, build, parsed);
    for (auto& [key, perLanguage] : parsed.items()) {
        for (auto& [language, value] : perLanguage.items()) {
            // Only plain texts are filled; a list such as `months` keeps its entries as written.
            if (value.is_string()) {
                value = fillPlaceholders(value.get<std::string>(), values, language);
            }
        }
    }
    const json& web = build.value("web", json::object());
    for (const char* key : {"logoLink", "donateLink", "defaultShareLink"}) {
        // Replaces whatever the file holds under these keys, and does so after the filling, so
        // placeholders in the settings' links are not expanded.
        parsed[key] = web.value(key, json::object());
    }
    // `months` is what the screens show; `monthKeys` builds the day pages' addresses.
    const auto twelveEach = [&parsed](const char* key) {
        // contains() goes before each [], which would otherwise add the missing key to the record.
        return parsed.contains(key) && parsed[key].contains("en") && parsed[key].contains("fr") &&
               parsed[key]["en"].size() == 12 && parsed[key]["fr"].size() == 12;
    };
    for (const char* key : {"months", "monthKeys"}) {
        if (!twelveEach(key)) {
            platform::log(std::string("ERROR: strings: `") + key +
                          "` needs twelve entries in each language");
            return false;
        }
    }
    // Must follow the check above, because facebookURLs indexes `monthKeys` by language and month
    // without testing.
    parsed["FacebookURL"] = facebookURLs(calendar, parsed, web.value("dayPage", json::object()));
    record_ = std::move(parsed);
    return true;
}

// The pointer leads into record_, so it holds only until the next load.
const json* Strings::value(const std::string& key, const std::string& language) const {
    const std::string code = languageCode(language);
    const auto perLanguage = record_.find(key);
    if (perLanguage == record_.end() || !perLanguage->is_object()) {
        return nullptr;
    }
    const auto found = perLanguage->find(code);
    return found == perLanguage->end() ? nullptr : &*found;
}

std::string Strings::text(const std::string& key) const {
    // The language is read through the pointer at each call, so a change in the settings shows
    // without loading again.
    return text(key, *language_);
}

std::string Strings::text(const std::string& key, const std::string& language) const {
    const json* found = value(key, language);
    if (!found || !found->is_string()) {
        platform::log("WARNING: strings: no text '" + key + "' in '" + languageCode(language) +
                      "'");
        return {};
    }
    return found->get<std::string>();
}

std::string Strings::entry(const std::string& key, int index) const {
    return entry(key, index, *language_);
}

std::string Strings::entry(const std::string& key, int index, const std::string& language) const {
    const json* list = value(key, language);
    // The test for below 1 has to precede the cast, where a negative index would turn into a huge
    // number. Entry 1 is element 0, and entry 12 is the last of a twelve-month list.
    if (!list || !list->is_array() || index < 1 || size_t(index) > list->size() ||
        !(*list)[size_t(index) - 1].is_string()) {
        platform::log("WARNING: strings: no entry " + std::to_string(index) + " of '" + key +
                      "' in '" + languageCode(language) + "'");
        return {};
    }
    return (*list)[size_t(index) - 1].get<std::string>();
}

std::optional<std::string> Strings::facebookURL(const std::string& language,
                                                const std::string& month, int dayOfMonth) const {
    const json* months = value("FacebookURL", language);
    if (!months || !months->contains(month)) {
        return std::nullopt;
    }
    const json& days = (*months)[month];
    // Days are keyed without a leading zero, as facebookURLs wrote them: "5", not "05".
    const std::string day = std::to_string(dayOfMonth);
    if (!days.contains(day) || !days[day].is_string()) {
        return std::nullopt;
    }
    return days[day].get<std::string>();
}

bool loadStrings(AppContext& app) {
    // The flag is set only by a load that worked, so a call after a failure tries again.
    bool& loaded = app.stringsLoaded;
    if (loaded) {
        return true;
    }
    const auto path = platform::pathForFile(stringsFileName, platform::BaseDirectory::resources);
    // When the resources give no path, the relative name itself is tried.
    const platform::FileContent file = platform::readWholeFile(path.value_or(stringsFileName));
    if (!file.ok) {
        platform::log("ERROR: strings: " + file.error);
        return false;
    }
    loaded = app.strings.load(file.content, app.settings.calendar, buildSettings());
    return loaded;
}

} // namespace app
