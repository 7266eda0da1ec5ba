/*
 * Checks the calendar arithmetic against tables of fixed dates: Easter Sundays, day counts from 1
 * January 1970, weekdays counted from Sunday as 0, and the reading and writing of ISO texts.
 * Conversions are tested in both directions, so a slip in one of a pair cannot hide behind the
 * other.
 */
#include "tovik/civil_date.h"

#include <gtest/gtest.h>

namespace {

using tovik::CivilDate;

// The table includes both ends of Easter's range, 22 March (1818, 2285) and 25 April (1886, 1943,
// 2038), where an error in the lunar corrections would show.
TEST(EasterSunday, KnownDatesAcrossTheCycles) {
    const struct {
        int year;
        int month, day;
    } known[] = {
        {1583, 4, 10}, {1700, 4, 11}, {1818, 3, 22}, {1886, 4, 25}, {1943, 4, 25}, {1961, 4, 2},
        {2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24}, {2016, 3, 27}, {2017, 4, 16}, {2018, 4, 1},
        {2019, 4, 21}, {2020, 4, 12}, {2021, 4, 4},  {2022, 4, 17}, {2023, 4, 9},  {2024, 3, 31},
        {2025, 4, 20}, {2038, 4, 25}, {2049, 4, 18}, {2285, 3, 22}, {2100, 3, 28},
    };
    for (const auto& k : known) {
        EXPECT_EQ(tovik::easterSunday(k.year), (CivilDate{k.year, k.month, k.day})) << k.year;
        EXPECT_EQ(tovik::weekdayOf(tovik::easterSunday(k.year)), 0) << k.year << " a Sunday";
    }
}

// Dates before 1970 have negative counts, and the weekday must still wrap into 0 to 6: day 0 is a
// Thursday (4), so day -5 gives -5 + 4 = -1, which is Saturday (6).
TEST(CivilDate, DayCountsWeekdaysAndSteps) {
    const struct {
        CivilDate date;
        long days;
        int weekday;
    } cases[] = {
        {{1970, 1, 1}, 0, 4},      {{1969, 12, 31}, -1, 3},    {{1969, 12, 28}, -4, 0},
        {{1969, 12, 27}, -5, 6},   {{2000, 2, 29}, 11016, 2},  {{2000, 3, 1}, 11017, 3},
        {{2018, 2, 11}, 17573, 0}, {{2018, 4, 1}, 17622, 0},   {{2019, 3, 3}, 17958, 0},
        {{1900, 3, 1}, -25508, 4}, {{1600, 1, 1}, -135140, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tovik::daysFromCivil(c.date), c.days) << tovik::isoDate(c.date);
        EXPECT_EQ(tovik::civilFromDays(c.days), c.date) << c.days;
        EXPECT_EQ(tovik::weekdayOf(c.date), c.weekday) << tovik::isoDate(c.date);
    }
    // 49 days lead from these Sundays to Easter of the same year; in the table above, 17573 + 49 =
    // 17622.
    EXPECT_EQ(tovik::addDays({2018, 2, 11}, 49), (CivilDate{2018, 4, 1}));
    EXPECT_EQ(tovik::addDays({2019, 3, 3}, 49), (CivilDate{2019, 4, 21}));
    EXPECT_EQ(tovik::addDays({2020, 2, 28}, 1), (CivilDate{2020, 2, 29}));
    EXPECT_EQ(tovik::addDays({2019, 2, 28}, 1), (CivilDate{2019, 3, 1}));
    EXPECT_EQ(tovik::addDays({2019, 1, 1}, -1), (CivilDate{2018, 12, 31}));
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is.
    EXPECT_EQ(tovik::daysInMonth(1900, 2), 28);
    EXPECT_EQ(tovik::daysInMonth(2000, 2), 29);
    EXPECT_EQ(tovik::daysInMonth(2024, 2), 29);
    // A month outside the year has 0 days.
    EXPECT_EQ(tovik::daysInMonth(2018, 13), 0);
    EXPECT_EQ(tovik::shortDayAndMonth({2018, 2, 20}), "20 Feb");
    EXPECT_EQ(tovik::shortDayAndMonth({2019, 12, 1}), "1 Dec");
}

// Only the exact padded form passes: a missing zero, another separator or a trailing space is
// refused, as is a day its month does not have.
TEST(CivilDate, IsoTextsReadOnlyRealDates) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"2018-02-11", true},  {"2019-03-03", true},   {"2000-02-29", true},  {"1900-02-29", false},
        {"2018-02-30", false}, {"2018-13-01", false},  {"2018-00-10", false}, {"2018-1-10", false},
        {"2018/02/11", false}, {"2018-02-11 ", false}, {"", false},           {"20a8-02-11", false},
    };
    for (const auto& c : cases) {
        const auto parsed = tovik::parseIsoDate(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed) {
            EXPECT_EQ(tovik::isoDate(*parsed), c.text);
        }
    }
}

} // namespace
