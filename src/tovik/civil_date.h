// Calendar dates without a time or a zone: day counts, weekdays, ISO texts and the date of Easter.
#pragma once

#include <optional>
#include <string>

namespace tovik {

struct CivilDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31

    bool operator==(const CivilDate& o) const {
        return year == o.year && month == o.month && day == o.day;
    }
    bool operator!=(const CivilDate& o) const { return !(*this == o); }
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Days since 1970-01-01 (negative before it), in the proleptic Gregorian calendar.
long daysFromCivil(const CivilDate& date);
CivilDate civilFromDays(long days);
// The date `days` days later (earlier when negative).
CivilDate addDays(const CivilDate& date, long days);
// 0 Sunday .. 6 Saturday.
int weekdayOf(const CivilDate& date);

// "YYYY-MM-DD" with a real month and day of that month, or nothing.
std::optional<CivilDate> parseIsoDate(const std::string& text);
std::string isoDate(const CivilDate& date);

// "20 Feb": the day and the English month's three letters, as the tools' labels write a date.
std::string shortDayAndMonth(const CivilDate& date);

// Easter Sunday of a year of the Gregorian calendar (the anonymous Gregorian computus).
CivilDate easterSunday(int year);

} // namespace tovik
