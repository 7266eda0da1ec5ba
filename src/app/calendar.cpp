#include "app/calendar.h"

#include "platform/files.h"
#include "platform/log.h"

namespace app {

namespace {

using nlohmann::json;

constexpr const char* languages[] = {"fr", "en"};
constexpr const char* noBreak = "\u00a0";

bool hasBothLanguages(const json& texts) {
    if (!texts.is_object()) {
        return false;
    }
    for (const char* language : languages) {
        if (!texts.contains(language) || !texts[language].is_string() ||
            texts[language].get<std::string>().empty()) {
            return false;
        }
    }
    return true;
}

const std::string* textIn(const json& record, const char* key, const std::string& language) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_object()) {
        return nullptr;
    }
    const json& perLanguage = record[key];
    const auto found = perLanguage.find(language);
    return found != perLanguage.end() && found->is_string() ? found->get_ptr<const std::string*>()
                                                            : nullptr;
}

const std::string* entryIn(const json& record, const char* key, const std::string& language,
                           int index) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_object()) {
        return nullptr;
    }
    const auto list = record[key].find(language);
    if (list == record[key].end() || !list->is_array() || index < 1 ||
        size_t(index) > list->size() || !(*list)[size_t(index) - 1].is_string()) {
        return nullptr;
    }
    return (*list)[size_t(index) - 1].get_ptr<const std::string*>();
}

} // namespace

tovik::CivilDate Calendar::dateOf(int dayNo) const {
    return tovik::addDays(firstDay, dayNo - 1);
}

Calendar defaultCalendar() {
    Calendar c;
    c.firstDay = {2018, 2, 11};
    c.days = 50;
    c.title = {{"fr", "Carême 2018"}, {"en", "Lent 2018"}};
    c.subtitle = {{"fr", "Cinquante jours vers Pâques"}, {"en", "Fifty days to Easter"}};
    c.calendarTitle = {{"fr", "Calendrier de Carême 2018"}, {"en", "Lent 2018 Calendar"}};
    return c;
}

std::optional<Calendar> parseCalendar(const std::string& text, std::string& error) {
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Calendar c;
    const json firstDay = parsed.value("firstDay", json());
    const auto first =
        firstDay.is_string() ? tovik::parseIsoDate(firstDay.get<std::string>()) : std::nullopt;
    if (!first) {
        error = "`firstDay` is not a date written YYYY-MM-DD";
        return std::nullopt;
    }
    c.firstDay = *first;
    const json days = parsed.value("days", json());
    if (!days.is_number_integer() || days.get<long>() < 1 || days.get<long>() > 366) {
        error = "`days` is not a whole number from 1 to 366";
        return std::nullopt;
    }
    c.days = days.get<int>();
    for (const auto& [key, field] : {std::pair<const char*, json*>{"title", &c.title},
                                     {"subtitle", &c.subtitle},
                                     {"calendarTitle", &c.calendarTitle}}) {
        const json texts = parsed.value(key, json());
        if (!hasBothLanguages(texts)) {
            error = std::string("`") + key + "` needs a text in \"fr\" and in \"en\"";
            return std::nullopt;
        }
        *field = texts;
    }
    return c;
}

Calendar loadCalendar() {
    const auto path = platform::pathForFile(calendarFileName, platform::BaseDirectory::resources);
    const platform::FileContent file = platform::readWholeFile(path.value_or(calendarFileName));
    std::string error = file.error;
    std::optional<Calendar> read;
    if (file.ok) {
        read = parseCalendar(file.content, error);
    }
    if (read) {
        return *read;
    }
    platform::log(std::string("ERROR: calendar: ") + calendarFileName + ": " + error +
                  "; showing Lent 2018, 11 February to 1 April");
    return defaultCalendar();
}

std::string writtenDate(const tovik::CivilDate& date, const json& strings,
                        const std::string& language, const std::string& space) {
    const std::string* first = textIn(strings, "firstOfMonth", language);
    const std::string* month = entryIn(strings, "monthNames", language, date.month);
    const std::string day = date.day == 1 && first ? *first : std::to_string(date.day);
    return month ? day + space + *month : day;
}

json calendarPlaceholders(const Calendar& calendar, const json& strings) {
    json values = json::object();
    for (const char* language : languages) {
        values["title"][language] = calendar.title.value(language, "");
        values["subtitle"][language] = calendar.subtitle.value(language, "");
        values["calendarTitle"][language] = calendar.calendarTitle.value(language, "");
        values["year"][language] = std::to_string(calendar.firstDay.year);
        for (const auto& [name, date] :
             {std::pair<std::string, tovik::CivilDate>{"firstDate", calendar.firstDay},
              {"lastDate", calendar.lastDay()}}) {
            values[name][language] = writtenDate(date, strings, language, " ");
            values[name + "NoBreak"][language] = writtenDate(date, strings, language, noBreak);
        }
    }
    return values;
}

} // namespace app
