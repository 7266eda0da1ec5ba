// The content's calendar: its first day, its number of days and the titles that name its year,
// read from content/calendar.json beside the content files.
#pragma once

#include "tovik/civil_date.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

constexpr const char* calendarFileName = "content/calendar.json";

struct Calendar {
    tovik::CivilDate firstDay{2018, 2, 11};
    int days = 50;
    // Language code -> text: the title the pictures and readers show ("Carême 2018"), the line
    // under it, and the name the share texts give the calendar ("Calendrier de Carême 2018").
    nlohmann::json title;
    nlohmann::json subtitle;
    nlohmann::json calendarTitle;

    // The date of day N (day 1 is the first day).
    tovik::CivilDate dateOf(int dayNo) const;
    tovik::CivilDate lastDay() const { return dateOf(days); }
};

// Lent 2018, 11 February to 1 April: what the app shows when the file cannot be read.
Calendar defaultCalendar();

// The calendar a file's text describes: `firstDay` ("YYYY-MM-DD"), `days` (1 to 366), and
// `title`, `subtitle` and `calendarTitle`, each with an "fr" and an "en" text. Nothing, with
// `error` saying what is wrong, otherwise.
std::optional<Calendar> parseCalendar(const std::string& text, std::string& error);

// The calendar of the resources in force; the default, with an ERROR line, when the file is
// missing or is not a calendar.
Calendar loadCalendar();

// The texts "{{name}}" stands for in the strings, per language: `title`, `subtitle`,
// `calendarTitle`, `year` (the first day's), `firstDate` and `lastDate` ("11 février",
// "1er avril"; "11 February", "1 April"), and `firstDateNoBreak` and `lastDateNoBreak` with a
// no-break space inside, the month names and the first of the month taken from `strings` (its
// `monthNames` and `firstOfMonth`).
nlohmann::json calendarPlaceholders(const Calendar& calendar, const nlohmann::json& strings);

// A date as a language writes it in running text: the day ("1er" for the first in French),
// `space`, then the month's name.
std::string writtenDate(const tovik::CivilDate& date, const nlohmann::json& strings,
                        const std::string& language, const std::string& space);

} // namespace app
