/*
 * Checks how a calendar file becomes the dates and wording of the app, and how dates are
 * recognised in texts and addresses. A 2019 calendar that differs from the built-in 2018 one is
 * parsed directly, or written to a temporary resources folder and loaded from there, so a result
 * still tied to 2018 fails. The fixture's folder switch has to come before the calendar is loaded
 * or the app is started. The date and weekday tests need no folder and run as plain tables of
 * inputs and expected results.
 */
#include "app/build_settings.h"
#include "app/calendar.h"
#include "app/content.h"
#include "app/content_dates.h"
#include "app/strings.h"
#include "app_fixture.h"
#include "platform/log.h"

namespace {

using tovik::CivilDate;

// Day 1 is 3 March and day 50 is 49 days later, 21 April. The title is a prefix of the calendar
// title in English, which matters to the replacements made below.
const char* const lent2019 = R"({"firstDay": "2019-03-03", "days": 50,
    "title": {"fr": "Carême 2019", "en": "Lent 2019"},
    "subtitle": {"fr": "Cinquante jours vers Pâques", "en": "Fifty days to Easter"},
    "calendarTitle": {"fr": "Calendrier de Carême 2019", "en": "Lent 2019 Calendar"}})";

class CalendarTest : public apptest::AppTest {
  protected:
    // A resources folder whose content folder holds only this calendar file.
    void writeCalendar(const std::string& text) {
        // An output stream does not create directories, so the folder must exist before the write.
        // Calling this again in the same test is fine, as an existing directory is no error and
        // the file is overwritten.
        fs::create_directories(documents / "res/content");
        apptest::writeText(documents / "res" / app::calendarFileName, text);
        // From here on the shipped resources chosen in SetUp are no longer the base folder, so a
        // test that needs a shipped file has to read it through LENTCAL_RESOURCES_DIR.
        platform::setBaseDirectory(platform::BaseDirectory::resources,
                                   (documents / "res").string());
    }
};

TEST(CalendarFile, ReadsTheCalendarOrSaysWhatIsWrong) {
    std::string error;
    const auto c = app::parseCalendar(lent2019, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->firstDay, (CivilDate{2019, 3, 3}));
    EXPECT_EQ(c->days, 50);
    EXPECT_EQ(c->lastDay(), (CivilDate{2019, 4, 21}));
    // Day numbers start at 1, so day 27 is 26 days after 3 March.
    EXPECT_EQ(c->dateOf(27), (CivilDate{2019, 3, 29}));
    EXPECT_EQ(c->title["en"], "Lent 2019");

    const std::string good = lent2019;
    // Changes the first match in a fresh copy, so the faults do not add up from row to row. `from`
    // must occur in the calendar text, since replace throws when find returns npos.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    // From the third row on, one field is spoiled in an otherwise good calendar, so the message
    // must name that field. The values cover a day that does not exist, wrong JSON types, a number
    // below the range, a fraction, a missing language, an empty text and a missing key. The
    // closing quote in "Lent 2019" keeps the replacement away from "Lent 2019 Calendar".
    const struct {
        std::string text;
        const char* error;
    } bad[] = {
        {"[1]", "not a JSON object"},
        {"{", "not a JSON object"},
        {with("2019-03-03", "2019-02-30"), "`firstDay` is not a date written YYYY-MM-DD"},
        {with("\"2019-03-03\"", "20190303"), "`firstDay` is not a date written YYYY-MM-DD"},
        {with("\"days\": 50", "\"days\": 0"), "`days` is not a whole number from 1 to 366"},
        {with("\"days\": 50", "\"days\": 50.5"), "`days` is not a whole number from 1 to 366"},
        {with("\"days\": 50", "\"days\": \"50\""), "`days` is not a whole number from 1 to 366"},
        {with("\"en\": \"Lent 2019\"", "\"de\": \"Fastenzeit\""),
         "`title` needs a text in \"fr\" and in \"en\""},
        {with("\"fr\": \"Cinquante jours vers Pâques\"", "\"fr\": \"\""),
         "`subtitle` needs a text in \"fr\" and in \"en\""},
        {with("\"calendarTitle\"", "\"calendarName\""),
         "`calendarTitle` needs a text in \"fr\" and in \"en\""},
    };
    for (const auto& b : bad) {
        std::string why;
        EXPECT_FALSE(app::parseCalendar(b.text, why)) << b.text;
        EXPECT_EQ(why, b.error) << b.text;
    }
}

TEST_F(CalendarTest, TheDaysDatesFollowTheCalendarInUse) {
    // The moments below are local times, so the zone is pinned to one whose clock change falls
    // inside the calendar. It is set before the app starts and put back when the test ends.
    apptest::ScopedTimeZone zone("America/Montreal");
    // The file must be in place before startUp, since the settings are expected to hold this
    // calendar afterwards.
    writeCalendar(lent2019);
    app::startUp(context);
    const app::Settings& s = context.settings;
    EXPECT_EQ(s.calendar.days, 50);
    EXPECT_EQ(s.calendar.lastDay(), (CivilDate{2019, 4, 21}));
    // Weekdays count from 0 for Sunday. Days 29 and 30 straddle the end of March: 3 + 28 = 31
    // March, then 1 April.
    const struct {
        int dayNo;
        int month, day, weekday;
    } days[] = {{1, 3, 3, 0},   {2, 3, 4, 1},  {8, 3, 10, 0},
                {29, 3, 31, 0}, {30, 4, 1, 1}, {50, 4, 21, 0}};
    for (const auto& d : days) {
        const platform::LocalDate date = app::getDayDate(s, d.dayNo);
        EXPECT_EQ(date.year, 2019) << d.dayNo;
        EXPECT_EQ(date.month, d.month) << d.dayNo;
        EXPECT_EQ(date.day, d.day) << d.dayNo;
        EXPECT_EQ(date.weekday, d.weekday) << d.dayNo;
    }
    // The clocks go forward on 10 March 2019 in Montreal, inside the calendar.
    const struct {
        int month, day, hour, minute;
        // Zero is free to mean none because day numbers start at 1; value_or(0) below maps an
        // empty result to it.
        int dayNo; // 0: none
    } moments[] = {{3, 2, 22, 30, 0}, {3, 3, 12, 0, 1},   {3, 10, 12, 0, 8},
                   {3, 11, 0, 30, 9}, {4, 21, 23, 0, 50}, {4, 22, 0, 1, 0}};
    // Half past midnight on 11 March is 191.5 hours after the start of 3 March, because one hour
    // was skipped. Dividing by 24 would give 7 full days and so day 8, while the date says day 9.
    // One minute into 22 April is likewise less than 50 times 24 hours after the start, yet it is
    // already outside.
    for (const auto& m : moments) {
        platform::LocalDate at;
        at.year = 2019;
        at.month = m.month;
        at.day = m.day;
        at.hour = m.hour;
        at.minute = m.minute;
        EXPECT_EQ(app::dayNoAt(s, platform::secondsFromLocal(at)).value_or(0), m.dayNo)
            << m.month << "/" << m.day << " " << m.hour << ":" << m.minute;
    }
}

TEST_F(CalendarTest, TheStringsSayTheCalendarsTitleAndDates) {
    writeCalendar(lent2019);
    // The strings come from the shipped file, the calendar from the folder above.
    app::Strings strings(context.settings.language);
    ASSERT_TRUE(
        strings.load(apptest::readText(fs::path(LENTCAL_RESOURCES_DIR) / app::stringsFileName),
                     app::loadCalendar(), app::buildSettings()));
    // The expected titles and dates are those of the 2019 file, so a date or year fixed in the
    // shipped strings would show up here.
    const struct {
        const char* key;
        const char* language;
        const char* text;
    } cases[] = {
        {"appTitle", "fr", "Carême 2019"},
        {"appTitle", "en", "Lent 2019"},
        {"dateRange", "fr", "3 mars – 21 avril"},
        {"dateRange", "en", "3 March – 21 April"},
        {"startDate", "fr", "Le Calendrier de Carême 2019 débute le 3 mars."},
        {"startDate", "en", "The Lent 2019 Calendar starts on 3 March."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strings.text(c.key, c.language), c.text) << c.key << " " << c.language;
    }
    // The hashtag is the French title without its space.
    EXPECT_NE(strings.text("defaultTwitterShare", "fr").find("#Carême2019"), std::string::npos);
    // The day and month are joined by a no-break space, so a search with a plain space would not
    // match.
    EXPECT_NE(strings.text("infoContent", "en").find("21\u00a0April 2019"), std::string::npos);
    EXPECT_NE(strings.text("infoContent", "fr").find("le 21\u00a0avril 2019"), std::string::npos);
    // The call passes no year; the 2019 in the address has to come from the calendar.
    EXPECT_EQ(strings.facebookURL("fr", "MAR", 3),
              "https://www.lentpartners.example/fr/calendrier-careme/2019-03-03");
    // 11 February is the first day of the 2018 calendar but lies before 3 March, so no address is
    // expected.
    EXPECT_FALSE(strings.facebookURL("fr", "FEV", 11)) << "a 2018 day";
}

TEST_F(CalendarTest, AFileThatIsNoCalendarIsLoggedAndLent2018Stands) {
    // One text is not JSON at all, the other is valid JSON that lacks the remaining fields; both
    // must be refused as a whole. The start date in the second must not leak into the result.
    for (const char* text : {"", "{\"firstDay\": \"2019-03-03\"}"}) {
        writeCalendar(text);
        // Made anew in each round, so the error of the first text cannot satisfy the check for the
        // second.
        platform::LogCapture log;
        const app::Calendar c = app::loadCalendar();
        EXPECT_TRUE(log.contains("ERROR: calendar: content/calendar.json: ")) << text;
        EXPECT_EQ(c.firstDay, (CivilDate{2018, 2, 11}));
        EXPECT_EQ(c.days, 50);
        EXPECT_EQ(c.title["fr"], "Carême 2018");
    }
    // The resources folder is still the one set by the last round, now without its calendar. The
    // fallback's last day is 11 February 2018 plus 49 days, 1 April.
    fs::remove(documents / "res" / app::calendarFileName);
    platform::LogCapture log;
    EXPECT_EQ(app::loadCalendar().lastDay(), (CivilDate{2018, 4, 1}));
    EXPECT_TRUE(log.contains("ERROR: calendar: content/calendar.json: ")) << "a missing file";
}

TEST(ContentDates, WeekdaysNamedInATextFirstOneFirst) {
    const std::vector<std::string> en = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    const std::vector<std::string> fr = {"dimanche", "lundi",    "mardi", "mercredi",
                                         "jeudi",    "vendredi", "samedi"};
    // The numbers are positions in the name list, in the order the names appear in the text, so
    // Thursday (4) comes before Wednesday (3). Letter case is ignored but whole words are
    // required: "Sundays" gives nothing, and neither does "lundiété", where an accented letter
    // follows. A no-break space does end a word.
    const struct {
        const char* text;
        const std::vector<std::string>* names;
        std::vector<int> weekdays;
    } cases[] = {
        {"Thursday after Ash Wednesday", &en, {4, 3}},
        {"First Sunday of Lent", &en, {0}},
        {"SUNDAY and monday", &en, {0, 1}},
        {"Sundays", &en, {}},
        {"Mondayish", &en, {}},
        {"Jeudi après les Cendres", &fr, {4}},
        {"Sixième dimanche du temps ordinaire", &fr, {0}},
        {"Lundi\xC2\xA0saint", &fr, {1}},
        {"un\xC2\xA0mardi", &fr, {2}},
        {"lundiété", &fr, {}},
        {"", &fr, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::weekdaysNamed(c.text, *c.names), c.weekdays) << c.text;
    }
}

TEST(ContentDates, DatesWrittenInATextAndInAnAddress) {
    const std::vector<std::string> en = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    const std::vector<std::string> fr = {"janvier",   "février", "mars",     "avril",
                                         "mai",       "juin",    "juillet",  "août",
                                         "septembre", "octobre", "novembre", "décembre"};
    // The day comes before the month, so "March 4" is no date, and a longer number such as 111
    // must not be read from its middle. In French both "1er" and "1" stand for the first, but
    // "11er" is refused. The third element is the wording as found, no-break space included.
    const struct {
        const char* text;
        bool french;
        std::vector<std::tuple<int, int, std::string>> dates;
    } cases[] = {
        {"Lent calendar, 11 February: If You Choose", false, {{11, 2, "11 February"}}},
        {"Calendrier de Carême, 1er avril : Il est ressuscité !", true, {{1, 4, "1er avril"}}},
        {"du 11\u00a0février au 1er\u00a0avril",
         true,
         {{11, 2, "11\u00a0février"}, {1, 4, "1er\u00a0avril"}}},
        {"You may come on 3 May, not in May", false, {{3, 5, "3 May"}}},
        {"on 111 March, 2018 March, March 4", false, {}},
        {"le 31 mars", true, {{31, 3, "31 mars"}}},
        {"le 32 mars", true, {}},
        {"1 avril", true, {{1, 4, "1 avril"}}},
        {"11er avril", true, {}},
        {"3 Marches", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::tuple<int, int, std::string>> found;
        for (const app::WrittenDate& d :
             app::datesWritten(c.text, c.french ? fr : en, c.french ? "1er" : "1")) {
            // Tuples compare and print as a whole, so one check covers the day, the month, the
            // words and their order.
            found.emplace_back(d.day, d.month, d.words);
        }
        EXPECT_EQ(found, c.dates) << c.text;
    }

    // Two forms are read: year-month-day between slashes, and six digits for month, day and
    // two-digit year, so 021118 is 11 February 2018. The rows without a date have an extra digit,
    // lack the part after the six digits, name a day that does not exist, or carry the digits in
    // the query.
    const struct {
        const char* address;
        std::vector<CivilDate> dates;
    } addresses[] = {
        {"https://www.aelf.org/2018-02-11/romain/messe", {{2018, 2, 11}}},
        {"https://bible.usccb.org/bible/readings/021118.cfm", {{2018, 2, 11}}},
        {"https://bible.usccb.org/bible/readings/032918-Supper.cfm", {{2018, 3, 29}}},
        {"https://bible.usccb.org/bible/readings/0329180.cfm", {}},
        {"https://bible.usccb.org/bible/readings/032918", {}},
        {"https://bible.usccb.org/bible/readings/022918.cfm", {}},
        {"https://a.example/2018-02-30/x", {}},
        {"https://a.example/12018-02-11/x", {}},
        {"https://a.example/page?on=041919.cfm", {}},
        {"https://a.example/", {}},
    };
    for (const auto& a : addresses) {
        EXPECT_EQ(app::datesInAddress(a.address), a.dates) << a.address;
    }
}

} // namespace
