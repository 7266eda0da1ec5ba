// The localised strings: every interface text, list and outside address in both languages,
// loaded once at start-up from content/strings.json and the build's settings.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

constexpr const char* stringsFileName = "content/strings.json";

class AppContext;
struct Calendar;

class Strings {
  public:
    // `language` is what the lookups without a language read (the settings' current language);
    // it must outlive the record.
    explicit Strings(const std::string& language) : language_(&language) {}

    // Builds the record from the data file's text, the calendar in use and the build's
    // settings: "{{name}}" in a text takes the calendar's text (calendarPlaceholders) or the
    // build setting of that name for the text's language, and the addresses
    // (`logoLink`, `donateLink`, `defaultShareLink`, `FacebookURL`) come from the settings.
    // False (logged) when the text is not a JSON object.
    bool load(const std::string& fileText, const Calendar& calendar,
              const nlohmann::json& buildSettings);

    // The key's text in the current language (its first two characters) or in `language`;
    // empty (logged) when there is none.
    std::string text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& language) const;
    // Entry `index` (from 1) of a list such as `days` or `months`.
    std::string entry(const std::string& key, int index) const;
    std::string entry(const std::string& key, int index, const std::string& language) const;
    // The day's page for the Facebook share, by month abbreviation and day of month.
    std::optional<std::string> facebookURL(const std::string& language, const std::string& month,
                                           int dayOfMonth) const;

    // key -> language -> value, `FacebookURL` -> language -> month -> day of month -> address.
    const nlohmann::json& record() const { return record_; }

  private:
    const nlohmann::json* value(const std::string& key, const std::string& language) const;
    const std::string* language_;
    nlohmann::json record_ = nlohmann::json::object();
};

// Reads the data file from the resources into the app's strings once, with its calendar; later
// calls do nothing. False when it failed.
bool loadStrings(AppContext& app);

} // namespace app
