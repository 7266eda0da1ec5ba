/*
 * Checks the interface texts through the lookups the app itself uses: `text`, `entry`,
 * `facebookURL` and the raw `record`. Most tests share one fixture, which loads the strings into
 * the test's context first, so a test can change the language setting and see the next lookup
 * follow it. The last test stands apart: it gives its own `Strings` a small JSON file and build
 * settings, which makes the placeholder filling and the refusals of `load` visible without the
 * real texts.
 */
#include "app/app_context.h"
#include "app/build_settings.h"
#include "app/content.h"
#include "app/strings.h"
#include "app_fixture.h"
#include "platform/log.h"

namespace {

class StringsTest : public apptest::AppTest {
  protected:
    // The base fixture prepares the context before the strings are loaded into it. A failed
    // assertion here keeps the test body from running, so no test reads texts that were not
    // loaded.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(app::loadStrings(context));
    }
    // A reference, not a copy: it is bound before `SetUp` runs and still shows what `loadStrings`
    // puts there later.
    const app::Strings& s = context.strings;
};

// The size test comes first because the subtraction is unsigned: with a tail longer than the text
// it would wrap round, and `compare` would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// What the screens show is written as each language writes it; the address keys stay as they were.
TEST_F(StringsTest, MonthLabelsAsEachLanguageWritesThem) {
    const std::vector<std::string> en = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::vector<std::string> fr = {"JAN",  "FÉV",  "MAR", "AVR", "MAI", "JUIN",
                                         "JUIL", "AOÛT", "SEP", "OCT", "NOV", "DÉC"};
    // `entry` counts months from 1 and the vectors from 0, so month 2 is compared with element 1,
    // "FEB" or "FÉV".
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(s.entry("months", month, "en"), en[size_t(month) - 1]) << month;
        EXPECT_EQ(s.entry("months", month, "fr"), fr[size_t(month) - 1]) << month;
    }
    // The keys are a second list beside the labels: February in French is shown as "FÉV" but
    // looked up as "FEV".
    EXPECT_EQ(s.entry("monthKeys", 2, "fr"), "FEV");
    EXPECT_EQ(s.entry("monthKeys", 3, "en"), "MAR");
}

// One apostrophe throughout: every interface text uses the typographic one.
TEST_F(StringsTest, NoTextHasAStraightApostrophe) {
    for (const auto& [key, perLanguage] : s.record().items()) {
        // A top-level value that is not an object has no languages to walk through.
        if (!perLanguage.is_object()) {
            continue;
        }
        for (const auto& [language, value] : perLanguage.items()) {
            // Lists such as the month names also sit under a language, and asking them for a
            // string would throw.
            if (value.is_string()) {
                EXPECT_EQ(value.get<std::string>().find('\''), std::string::npos)
                    << key << " (" << language << ")";
            }
        }
    }
}

TEST_F(StringsTest, QuotedTextsInBothLanguages) {
    // The lookups below name no language, so they follow this setting, even though it changes
    // after the strings were loaded.
    context.settings.language = "fr";
    EXPECT_EQ(s.text("calendar"), "Calendrier");
    EXPECT_EQ(s.text("viewToday"), "Aujourd’hui");
    EXPECT_EQ(s.text("startsInFeb"), "Débute");
    EXPECT_EQ(s.entry("months", 2), "FÉV");
    EXPECT_EQ(s.entry("days", 1), "DIM");
    EXPECT_TRUE(endsWith(s.text("startDate"), "débute le 11 février."));
    // A regional code is enough to select the English texts.
    context.settings.language = "en-GB";
    EXPECT_EQ(s.text("calendar"), "Calendar");
    EXPECT_EQ(s.entry("months", 4), "APR");
    EXPECT_EQ(s.entry("days", 1), "SUN");
    EXPECT_EQ(s.entry("days", 7), "SAT");
    EXPECT_TRUE(endsWith(s.text("startDate"), "starts on 11 February."));

    // The capture starts only now, so the two lines counted below come from the two failed
    // lookups. Each gives an empty string and one log line: day 8 is one past Saturday, and the
    // key does not exist.
    platform::LogCapture log;
    EXPECT_EQ(s.entry("days", 8), "");
    EXPECT_EQ(s.text("noSuchKey"), "");
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(StringsTest, EveryKeyHasAFilledTextInBothLanguages) {
    const char* keys[] = {"calendar",
                          "viewToday",
                          "startsInFeb",
                          "startDate",
                          "logoLink",
                          "donateLink",
                          "defaultShareLink",
                          "defaultFacebook",
                          "defaultFacebookTitle",
                          "defaultTwitterShare",
                          "defaultShareMessage",
                          "defaultSubjectMessage",
                          "montant",
                          "giveNow",
                          "pledgefirst",
                          "pledgelast",
                          "giveTxt",
                          "pledgedAmont",
                          "donation",
                          "donlastday",
                          "infoContent"};
    for (const char* language : {"en", "fr"}) {
        for (const char* key : keys) {
            const std::string text = s.text(key, language);
            EXPECT_FALSE(text.empty()) << key << " " << language;
            // Opening braces left in a text mean that a placeholder was not replaced on loading.
            EXPECT_EQ(text.find("{{"), std::string::npos) << key << " " << language;
        }
        EXPECT_TRUE(s.record()["pledgedmoney"].contains(language));
        const std::string donate = s.text("donateLink", language);
        // The language is a part of the path, so the French address has to end in
        // "/fr/civicrm/..." and an English link in the French texts fails here.
        EXPECT_TRUE(endsWith(donate, "/" + std::string(language) +
                                         "/civicrm/contribute/transact?reset=1&id=22"))
            << donate;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(donate.rfind("https://", 0), 0u);
        // The title comes from the calendar settings, so finding it in the text shows that the two
        // agree in this language.
        EXPECT_NE(s.text("startDate", language)
                      .find(context.settings.calendar.calendarTitle[language].get<std::string>()),
                  std::string::npos);
    }
}

TEST_F(StringsTest, InfoTextHasItsSectionsLinksAndTypography) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> sections = {
        {"en", {"About this calendar", "Notifications", "Lent campaign", "About us", "Giving"}},
        {"fr",
         {"propos de ce calendrier", "Notifications", "campagne de Carême", "Qui sommes",
          "Donner"}}};
    for (const auto& [language, titles] : sections) {
        const std::string info = s.text("infoContent", language);
        // Each search starts where the last title was found, so the titles must appear in the
        // listed order and not merely somewhere in the text.
        size_t at = 0;
        for (const char* title : titles) {
            const size_t found = info.find(title, at);
            ASSERT_NE(found, std::string::npos) << language << " " << title;
            // Both searches run backwards from the title. They meet at the same position only when
            // the nearest tag before it is "<b>"; a "</b>" or "<p>" in between would give a later
            // "<".
            EXPECT_EQ(info.rfind("<b>", found), info.rfind("<", found)) << "a bold title";
            at = found;
        }
        EXPECT_NE(info.find("href=\"" + s.text("logoLink", language) + "\""), std::string::npos);
        EXPECT_NE(info.find("href=\"" + s.text("donateLink", language) + "\""), std::string::npos);
        // The escapes are the UTF-8 bytes of the characters, which keeps an invisible one readable
        // in the source.
        EXPECT_NE(info.find("\xC2\xA0"), std::string::npos) << "no-break spaces";
        EXPECT_NE(info.find("\xE2\x80\x99"), std::string::npos) << "typographic apostrophes";
        EXPECT_NE(info.find("\xE2\x80\x94"), std::string::npos) << "dashes";
        EXPECT_NE(info.find("\n"), std::string::npos);
        EXPECT_NE(info.find("  "), std::string::npos) << "runs of spaces";
        EXPECT_NE(info.find("10"), std::string::npos) << "the reminders' hour";
    }
}

TEST_F(StringsTest, FacebookPagesForEveryDayUnderItsMonthAbbreviation) {
    apptest::ScopedTimeZone zone("UTC");
    std::set<std::string> addresses;
    for (const char* language : {"en", "fr"}) {
        size_t count = 0;
        // The record nests language, month key and day, so the sizes of the months add up to the
        // number of pages.
        for (const auto& [month, days] : s.record()["FacebookURL"][language].items()) {
            count += days.size();
        }
        EXPECT_EQ(count, 50u) << language;
        for (int dayNo = 1; dayNo <= 50; ++dayNo) {
            // The day number becomes a date, the date's month becomes that language's key, and key
            // and day find the page. Day 1, 11 February, goes through "FEV" in French and "FEB" in
            // English.
            const platform::LocalDate date = app::getDayDate(context.settings, dayNo);
            const std::string month = s.entry("monthKeys", date.month, language);
            const auto page = s.facebookURL(language, month, date.day);
            ASSERT_TRUE(page) << language << " day " << dayNo;
            addresses.insert(*page);
            char iso[16];
            std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.year, date.month, date.day);
            EXPECT_NE(page->find(iso), std::string::npos) << *page;
        }
    }
    // The set is shared by both languages, so a page used twice, even once in each, would leave
    // fewer than 100.
    EXPECT_EQ(addresses.size(), 100u) << "one page per day and language";
    EXPECT_TRUE(s.facebookURL("fr", "FEV", 11));
    // An English key finds nothing among the French pages. The next two lines try the day before
    // the calendar's first and the day after its last.
    EXPECT_FALSE(s.facebookURL("fr", "FEB", 11));
    EXPECT_FALSE(s.facebookURL("en", "FEB", 10));
    EXPECT_FALSE(s.facebookURL("en", "APR", 2));
}

TEST(StringsLoad, PlaceholdersTakeTheSettingOfTheTextsLanguage) {
    const std::string language = "fr"; // what the lookups without a language read
    const app::Calendar lent2018 = app::defaultCalendar();
    const nlohmann::json build = {
        {"calendar", {{"calendarTitle", {{"en", "Forty"}, {"fr", "Quarante"}}}}},
        {"web",
         {{"logoLink", {{"en", "https://a.example/en"}, {"fr", "https://a.example/fr"}}},
          {"dayPage", {{"en", "https://a.example/{date}"}, {"fr", "x"}}}}}};
    const std::string file = R"({
        "startDate": {"en": "The {{calendarTitle}}: {{logoLink}} {{missing}}.",
                      "fr": "Le {{calendarTitle}}"},
        "months": {"en": ["J","F","M","A","M","J","J","A","S","O","N","D"],
                   "fr": ["J","F","M","A","M","J","J","A","S","O","N","D"]},
        "monthKeys": {"en": ["1","2","3","4","5","6","7","8","9","10","11","12"],
                      "fr": ["1","2","3","4","5","6","7","8","9","10","11","12"]}})";
    app::Strings strings(language);
    // The warning about the unknown placeholder is written during `load`, so the capture has to be
    // in place before it.
    platform::LogCapture log;
    ASSERT_TRUE(strings.load(file, lent2018, build));
    // The unknown placeholder is replaced by nothing, which leaves the space before the full stop.
    EXPECT_EQ(strings.text("startDate", "en"), "The Forty: https://a.example/en .");
    EXPECT_EQ(strings.text("startDate", "fr"), "Le Quarante");
    EXPECT_TRUE(log.contains("WARNING: strings: no setting 'missing' for 'en'"));
    // This file lists no pages, so the address is made from `dayPage`: key "2" is the second of
    // the month keys, and with day 11 and the calendar's year it fills {date} as 2018-02-11.
    EXPECT_EQ(strings.facebookURL("en", "2", 11), "https://a.example/2018-02-11");
    EXPECT_EQ(strings.facebookURL("en", "4", 1), "https://a.example/2018-04-01");

    // Refused in turn: valid JSON that is not an object, text that is not JSON, and a month list
    // with no entries.
    EXPECT_FALSE(strings.load("[1, 2]", lent2018, build));
    EXPECT_FALSE(strings.load("not json", lent2018, build));
    EXPECT_FALSE(strings.load(R"({"months": {"en": []}})", lent2018, build));
    // Cutting before the comma and closing the brace leaves valid JSON that lacks only
    // `monthKeys`, so the refusal cannot come from a syntax error.
    EXPECT_FALSE(
        strings.load(file.substr(0, file.find(",\n        \"monthKeys\"")) + "}", lent2018, build))
        << "the addresses need their own month keys";
}
