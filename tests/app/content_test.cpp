/*
 * Checks the calendar arithmetic and the reading of day content. The date tests set a time zone,
 * turn local 2018 times into seconds and ask for the day number, or go from a day number back to
 * its date. The zone has to be set before the times are made, because the conversion depends on
 * it. The content tests look up days in a small XML sample, then load the 50 shipped days in
 * French and English. The last test joins both halves by comparing e-mail subjects with computed
 * dates.
 */
#include "app/app_context.h"
#include "app/content.h"
#include "app_fixture.h"
#include "platform/runtime.h"

#include <regex>

using apptest::ScopedTimeZone;

namespace {

// Converts in the time zone in force at the call, so a ScopedTimeZone must already be alive.
// Months count from 1.
double local(int month, int day, int hour, int minute = 0, int second = 0) {
    platform::LocalDate d;
    d.year = 2018;
    d.month = month;
    d.day = day;
    d.hour = hour;
    d.minute = minute;
    d.second = second;
    return platform::secondsFromLocal(d);
}

struct DayCase {
    int month, day, hour, minute, second;
    int expected; // 0: no day number
};

// The times are converted inside the loop, in the zone the caller has set; `zone` merely labels
// failures. A missing day number becomes 0, which cannot be mistaken for a day because they count
// from 1.
void expectDays(const app::Settings& s, const std::vector<DayCase>& cases, const char* zone) {
    for (const DayCase& c : cases) {
        const auto dayNo = app::dayNoAt(s, local(c.month, c.day, c.hour, c.minute, c.second));
        EXPECT_EQ(dayNo.value_or(0), c.expected) << zone << " " << c.month << "/" << c.day << " "
                                                 << c.hour << ":" << c.minute << ":" << c.second;
    }
}

// Position 1 of the first advent is a note, so the full article is day 2 and the bare one day 3.
// The second heading, the blank caption and the second advent are there to be passed over.
const char* const sampleContent = R"(<?xml version="1.0" encoding="UTF-8"?>
<calendar>
  <advent>
    <note>not a day</note>
    <article>
      <week>2</week>
      <heading>First</heading>
      <heading>Second</heading>
      <photo></photo>
      <photocaption>   </photocaption>
      <facebook>12</facebook>
      <twitter>Fish &amp; loaves</twitter>
    </article>
    <article><week>3</week></article>
  </advent>
  <advent><article><week>9</week></article></advent>
</calendar>)";

} // namespace

// Midnight itself belongs to the day that ends: 12 February 00:00:00 is still day 1, and 11
// February 00:00:00 has no number yet. The last day closes before midnight: 23:58:59 on 1 April is
// day 50, 23:59:30 is past the end.
TEST(DayNumbers, TurnOverAtMidnightWithoutAClockChange) {
    const app::Settings settings; // the calendar the days are counted with: Lent 2018
    ScopedTimeZone zone("UTC");
    expectDays(settings,
               {{2, 11, 0, 0, 1, 1},
                {2, 11, 23, 59, 0, 1},
                {2, 12, 0, 0, 0, 1},
                {2, 12, 8, 0, 0, 2},
                {4, 1, 12, 0, 0, 50},
                {4, 1, 23, 58, 59, 50},
                {4, 1, 23, 59, 30, 0},
                {4, 2, 12, 0, 0, 0},
                {2, 10, 22, 0, 0, 0},
                {2, 11, 0, 0, 0, 0}},
               "UTC");
}

// Day 29 contains the change and still lasts 24 real hours: from 23:00 on 10 March to 00:00 on 12
// March, with one clock hour skipped. That is why the days before it begin at 23:00 on the
// previous evening, while getDayDate still dates day 1 as 11 February.
TEST(DayNumbers, FollowTheClocksGoingForwardInMarch) {
    const app::Settings settings; // the calendar the days are counted with: Lent 2018
    // New York went from 02:00 to 03:00 on Sunday 11 March 2018.
    ScopedTimeZone zone("America/New_York");
    expectDays(settings,
               {{2, 10, 22, 59, 59, 0},
                {2, 10, 23, 0, 1, 1}, // the first day starts at 23:00 before the change
                {2, 11, 22, 30, 0, 1},
                {2, 11, 23, 30, 0, 2},
                {3, 10, 22, 59, 0, 28},
                {3, 10, 23, 30, 0, 29},
                {3, 11, 1, 30, 0, 29},
                {3, 11, 23, 30, 0, 29}, // from the change on, at midnight
                {3, 12, 0, 30, 0, 30},
                {4, 1, 23, 0, 0, 50},
                {4, 1, 23, 59, 30, 0}},
               "America/New_York");
    EXPECT_EQ(app::getDayDate(settings, 1).day, 11);
    EXPECT_EQ(app::getDayDate(settings, 1).month, 2);
}

TEST(DayNumbers, TheLastDayKeepsItsLastHourWhereTheClocksGoBack) {
    const app::Settings settings; // the calendar the days are counted with: Lent 2018
    // Sydney left summer time at 03:00 on 1 April 2018, so the last day lasts 25 hours.
    ScopedTimeZone zone("Australia/Sydney");
    // The first and last samples lie 1200 hours apart: 49 days, 23 hours and the repeated hour.
    // That is 50 times 24, so plain 24-hour days could not number both; the extra hour has to go
    // to day 50.
    expectDays(settings, {{2, 11, 0, 30, 0, 1}, {4, 1, 12, 0, 0, 50}, {4, 1, 23, 30, 0, 50}},
               "Australia/Sydney");
}

TEST(DayNumbers, TodayReadsTheWallClock) {
    const app::Settings settings; // the calendar the days are counted with: Lent 2018
    const platform::Runtime runtime(platform::displayMetricsFor(640, 1136)); // its wall clock
    ScopedTimeZone zone("UTC");
    // 11 February is day 1, so 20 February is day 10. A date after the calendar gives no value
    // rather than 50.
    platform::setNow(local(2, 20, 9));
    EXPECT_EQ(app::getTodayDayNo(settings), 10);
    platform::setNow(local(5, 1, 9));
    EXPECT_EQ(app::getTodayDayNo(settings), std::nullopt);
}

TEST(DayDates, NoonOnTheEndDateLessWholeDays) {
    const app::Settings settings; // the calendar the days are counted with: Lent 2018
    struct Case {
        int dayNo, month, day, weekday;
    };
    // The zones cover no change, clocks going forward and clocks going back. An hour's shift from
    // noon stays on the same date, so each zone must give the same answers. Day 27 is 23 days
    // before day 50, and 1 April less 23 days is 9 March, a Friday (weekday 5, with Sunday as 0).
    for (const char* name : {"UTC", "America/New_York", "Australia/Sydney", "Pacific/Auckland"}) {
        ScopedTimeZone zone(name);
        for (const Case& c : {Case{1, 2, 11, 0}, Case{4, 2, 14, 3}, Case{27, 3, 9, 5},
                              Case{29, 3, 11, 0}, Case{50, 4, 1, 0}}) {
            const platform::LocalDate d = app::getDayDate(settings, c.dayNo);
            EXPECT_EQ(d.year, 2018) << name;
            EXPECT_EQ(d.month, c.month) << name << " day " << c.dayNo;
            EXPECT_EQ(d.day, c.day) << name << " day " << c.dayNo;
            EXPECT_EQ(d.weekday, c.weekday) << name << " day " << c.dayNo;
        }
    }
}

TEST(ContentFile, DaysAreTheChildrenOfTheFirstAdventByPosition) {
    const auto document = platform::parseXml(sampleContent);
    ASSERT_TRUE(document);
    EXPECT_FALSE(app::dayRecordAt(*document, 1)) << "another element takes position 1";
    const auto day2 = app::dayRecordAt(*document, 2);
    ASSERT_TRUE(day2);
    EXPECT_EQ(day2->week, "2");
    EXPECT_EQ(day2->weekNumber(), 2);
    EXPECT_EQ(day2->heading, "First");
    EXPECT_FALSE(day2->photo) << "empty element";
    EXPECT_FALSE(day2->photoCaption) << "white space only";
    EXPECT_FALSE(day2->subHeading) << "missing element";
    EXPECT_EQ(day2->facebookMessage, "12");
    EXPECT_EQ(day2->twitterMessage, "Fish & loaves");
    // An article holding nothing but a week still makes a record.
    EXPECT_EQ(app::dayRecordAt(*document, 3)->week, "3");
    EXPECT_FALSE(app::dayRecordAt(*document, 4)) << "fewer children; the second advent is not read";
    EXPECT_FALSE(app::dayRecordAt(*document, 0));

    // xmlNodes gives the children of the first element with that name, not the matching elements:
    // one note and two articles make 3, although the sample has two advents.
    EXPECT_EQ(app::xmlNodes(*document, "advent")->size(), 3u);
    EXPECT_EQ(app::xmlNodes(*document, "missing"), nullptr);
    EXPECT_EQ(app::xmlValue(document->children[0].children[1], "heading"), "First");
    EXPECT_EQ(app::xmlValue(document->children[0].children[1], "photo"), std::nullopt);
}

// Zero is a valid week, so a week that cannot be read has to come back as no value, not as 0.
// Signs, spaces and fractions are refused, and an unset week is treated like an empty one.
TEST(ContentFile, WeekNumbersAreWholeDecimals) {
    app::DayRecord r;
    for (const auto& [text, week] :
         std::vector<std::pair<const char*, std::optional<int>>>{{"0", 0},
                                                                 {"7", 7},
                                                                 {"12", 12},
                                                                 {"-1", std::nullopt},
                                                                 {" 3", std::nullopt},
                                                                 {"2.5", std::nullopt},
                                                                 {"", std::nullopt}}) {
        r.week = std::string(text);
        EXPECT_EQ(r.weekNumber(), week) << text;
    }
    r.week.reset();
    EXPECT_EQ(r.weekNumber(), std::nullopt);
}

TEST(ContentFile, FilesByLanguage) {
    // A region suffix does not matter, and a language other than French falls back to English.
    // Article names end in 0 for French and 1 for English.
    EXPECT_EQ(app::contentFileFor("fr"), "content/content.xml");
    EXPECT_EQ(app::contentFileFor("fr-CA"), "content/content.xml");
    EXPECT_EQ(app::contentFileFor("en"), "content/contentEN.xml");
    EXPECT_EQ(app::contentFileFor("de"), "content/contentEN.xml");
    EXPECT_EQ(app::articleFileFor(7, "fr"), "content/text/7-0.txt");
    EXPECT_EQ(app::articleFileFor(7, "en"), "content/text/7-1.txt");
    EXPECT_EQ(app::articleFileFor(50, "en"), "content/text/50-1.txt");
}

class ShippedContent : public apptest::AppTest {};

TEST_F(ShippedContent, LoadContentFillsTheDayRecordInEitherLanguage) {
    for (const char* language : {"fr", "en"}) {
        for (int dayNo = 1; dayNo <= 50; ++dayNo) {
            app::DayRecord record;
            ASSERT_TRUE(app::loadContent(dayNo, language, record)) << language << " " << dayNo;
            EXPECT_TRUE(record.heading && record.photo && record.facebookMessage);
            const auto week = record.weekNumber();
            // Whole-number division: days 1 to 7 give week 0, day 8 opens week 1 and day 50 falls
            // in week 7.
            ASSERT_TRUE(week);
            EXPECT_EQ(*week, (dayNo - 1) / 7) << "the calendar's rows run Sunday to Saturday";
        }
        // A failed load must leave the caller's record as it was, not half filled or cleared.
        app::DayRecord untouched;
        untouched.heading = std::string("kept");
        EXPECT_FALSE(app::loadContent(51, language, untouched));
        EXPECT_EQ(untouched.heading, "kept");
    }
    app::DayRecord fr, en;
    app::loadContent(12, "fr", fr);
    app::loadContent(12, "en", en);
    // Day 12 is 22 February, so the title holds the month and the message the day of the month.
    EXPECT_EQ(fr.facebookTitle, "FEV");
    EXPECT_EQ(en.facebookTitle, "FEB");
    EXPECT_EQ(en.facebookMessage, "22");
}

// English writes a date one way throughout, as its interface texts do: "11 February".
TEST_F(ShippedContent, EnglishDatesPutTheDayBeforeTheMonth) {
    // The word boundary after the digits keeps a year from matching: "March 2018" passes, "March
    // 11" does not.
    const std::regex monthFirst(R"((February|March|April) \d{1,2}\b)");
    for (int dayNo = 1; dayNo <= 50; ++dayNo) {
        app::DayRecord record;
        ASSERT_TRUE(app::loadContent(dayNo, "en", record));
        const platform::LocalDate date = app::getDayDate(context.settings, dayNo);
        // Indexed by month number, so two empty entries stand before February; the calendar's
        // dates run from February to April. For day 12 the subject must contain "22 February".
        static const char* const names[] = {"", "", "February", "March", "April"};
        ASSERT_TRUE(record.emailSubject);
        EXPECT_FALSE(std::regex_search(*record.emailSubject, monthFirst)) << *record.emailSubject;
        EXPECT_NE(record.emailSubject->find(std::to_string(date.day) + " " + names[date.month]),
                  std::string::npos)
            << *record.emailSubject;
    }
}
