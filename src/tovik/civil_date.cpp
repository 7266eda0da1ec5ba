/*
 * Turns calendar dates into a count of days since 1970-01-01 and back, and does its date
 * arithmetic on that count: addDays converts, adds and converts back, while weekdayOf takes the
 * count modulo 7. The two conversions must stay exact inverses, so a change to one needs the same
 * change in the other. Parsing, formatting and the Easter rule work directly on year, month and
 * day.
 */
#include "tovik/civil_date.h"

#include "tovik/text.h"

#include <cstdio>

namespace tovik {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Counted in eras of 400 years, each 146,097 days long, with years starting on 1 March so that
// the leap day falls last.
long daysFromCivil(const CivilDate& date) {
    // January and February belong to the year that began the previous March.
    const long y = long(date.year) - (date.month <= 2 ? 1 : 0);
    // Integer division truncates towards zero, so negative years are shifted first: y = -1 gives
    // era -1 and yearOfEra 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
    // 61 for May.
    const long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day ending year 3: 1459
    // / 365 gives 3, where 1460 / 365 would give 4.
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilDate d;
    d.day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    d.month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    d.year = int(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

CivilDate addDays(const CivilDate& date, long days) {
    return civilFromDays(daysFromCivil(date) + days);
}

int weekdayOf(const CivilDate& date) {
    const long days = daysFromCivil(date);
    // 1970-01-01 was a Thursday.
    const long weekday = (days + 4) % 7;
    // The remainder keeps the sign of the dividend: 1969-12-27 is day -5, which gives -1 and then
    // 6, a Saturday.
    return int(weekday < 0 ? weekday + 7 : weekday);
}

std::optional<CivilDate> parseIsoDate(const std::string& text) {
    // The length is tested first, so the fixed positions below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const std::optional<int> year = digitsAt(text, 0, 4);
    const std::optional<int> month = digitsAt(text, 5, 2);
    const std::optional<int> day = digitsAt(text, 8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const CivilDate d{*year, *month, *day};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month)) {
        return std::nullopt;
    }
    return d;
}

std::string isoDate(const CivilDate& d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buffer;
}

std::string shortDayAndMonth(const CivilDate& date) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const bool real = date.month >= 1 && date.month <= 12;
    return std::to_string(date.day) + " " + (real ? months[date.month - 1] : "?");
}

CivilDate easterSunday(int year) {
    const int a = year % 19; // the year's place in the 19-year cycle of the moon
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30; // the paschal full moon's distance from 21 March
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7; // days from that full moon to the Sunday
    const int m = (a + 11 * h + 22 * l) / 451;
    // The offset of 114 lets one division by 31 give both month and day. For 2024, h = 4, l = 5
    // and m = 0 make 123: month 3, remainder 30, so 31 March.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return {year, month, day};
}

} // namespace tovik
