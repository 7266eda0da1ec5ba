/*
 * Checks the pledge screen, from the text a user types to the total shown and the file it is saved
 * in. The plain tests cover the pure functions: reading amounts, writing money and turning a scene
 * parameter into a day number. The fixture tests reach the screen from a day through the footer,
 * open the entry, type and press its button, then compare the display with the saved file. The day
 * the user came from matters: it sets the suggestion, and day 50 changes the screen to giving the
 * total.
 */
#include "app/app_context.h"
#include "app/save_data.h"
#include "app/scene_donate_handler.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/text.h"
#include "platform/text_field.h"
#include "screen_fixture.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DonateScreenTest : public apptest::ScreenTest {
  protected:
    // Looked up at each call, because opening a scene builds a new handler. Gives null while
    // another scene is on show.
    app::SceneDonateHandler* donate() {
        return dynamic_cast<app::SceneDonateHandler*>(app::currentSceneHandler(context()));
    }
    // From a day screen through the footer's give button.
    void giveFromDay(int dayNo) {
        // Going through the footer hands the day to the pledge screen; opened from the history or
        // directly, it has no source day.
        openDay(dayNo);
        tapOn(theHUD().item("footer", "singleDonate"));
        ASSERT_EQ(scene(), app::sceneDonate);
        ASSERT_NE(donate(), nullptr);
    }
    // Opening the entry gives its field the keyboard focus, so the typed text goes there. The
    // ASSERT macros return from the function they stand in, which is why these helpers return
    // nothing.
    void pledge(const std::string& typed) {
        tapOn(findInScene("pledgeButton"));
        ASSERT_TRUE(donate()->donateGroup->isVisible());
        host().typeText(typed);
        tapOn(donate()->donateGroupPledgeButton);
    }
    std::string savedFile() {
        // Reads the file from the documents folder, not the store in memory, so a total that was
        // never written shows up.
        std::ifstream in(session->documents() + "/" + app::tagFileName("default"));
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string shownTotal() { return donate()->pledgedTotalValue->text(); }
    // The suggestions of eight openings of the pledge screen without one.
    std::vector<std::string> draws() {
        std::vector<std::string> stickers;
        for (int i = 0; i < 8; ++i) {
            // Opened without parameters and without a transition, so each opening draws its own
            // suggestion.
            session->open(app::sceneDonate, "", 0);
            EXPECT_FALSE(donate()->stickerGiven);
            stickers.push_back(donate()->sticker);
        }
        return stickers;
    }
    // The total line around a money text.
    std::string line(const std::string& money) {
        return context().strings.text("pledgedAmont") + money +
               context().strings.text("pledgedmoney");
    }
};

// A pledge screen opened without a suggestion draws one from the runtime's random source: a
// seeded host gives the same draws in the same order, after a restart too.
TEST_F(DonateScreenTest, TheDrawnSuggestionFollowsTheHostsSeed) {
    start();
    host().seedRandom(7);
    const std::vector<std::string> first = draws();
    // Comparing whole lists means little if each draw gives the same sticker, so variety is
    // checked first.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u)
        << "the suggestions vary from one opening to the next";
    // The restart is requested here and carried out when the host next advances.
    host().runtime().requestRestart(host().runtime().metrics());
    host().advance(0);
    host().settle();
    EXPECT_EQ(draws(), first) << "a restart starts the same seeded sequence";
    host().seedRandom(8);
    // Eight draws are compared, not one, because two seeds can easily agree on a single
    // suggestion.
    EXPECT_NE(draws(), first) << "another seed, other suggestions";
}

// A headless run that fixes no seed (a session without a `seed` line) draws the same suggestions
// every time: the host starts its random source from its default seed.
TEST_F(DonateScreenTest, RunsWithoutASeedDrawTheSameSuggestions) {
    start();
    // The seed must stay unset until the third start, which sets the default one explicitly and
    // has to give the same list.
    const std::vector<std::string> first = draws();
    start();
    EXPECT_EQ(draws(), first) << "a second run without a seed";
    start();
    host().seedRandom(platform::HeadlessHost::defaultSeed);
    EXPECT_EQ(draws(), first) << "the same as a run seeded with the default";
}

TEST(AmountTest, NumbersAreReadWholeOrCountAsZero) {
    const std::pair<const char*, double> cases[] = {
        {"10", 10},   {"2.5", 2.5}, {" 7 ", 7}, {"-3", -3}, {"+4", 4},
        {"1e2", 100}, {".5", 0.5},  {"5.", 5},  {"", 0},    {"abc", 0},
        {"12abc", 0}, {"1,5", 0},   {"inf", 0}, {"nan", 0}, {"0x10", 0},
        {"1e999", 0}, {"--1", 0},   {".", 0},   {"1e", 0},  {"3.25e-1", 0.325},
    };
    // The text must be a number from end to end, apart from spaces around it: "12abc" gives 0, not
    // 12. Values too large for a double, such as "1e999", give 0 as well. A result of 0 therefore
    // does not tell whether a zero was typed.
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(app::parseAmount(text), expected) << "'" << text << "'";
    }
    // 0.1 + 0.2 is 0.30000000000000004 in binary; the text is rounded to fewer digits, so that the
    // error does not show.
    EXPECT_EQ(app::amountText(0.1 + 0.2), "0.3");
    EXPECT_EQ(app::amountText(35), "35");
    EXPECT_EQ(app::amountText(12.5), "12.5");
    EXPECT_EQ(app::amountText(1.0 / 3), "0.33333333333333");
}

// What the amount entry takes: a dot or a comma before at most two decimals, up to a million.
TEST(AmountTest, APledgeIsANonNegativeAmountOfAtMostAMillion) {
    struct Case {
        const char* typed;
        std::optional<double> read;
    };
    // {} stands for refused, which differs from the 0 that an empty entry gives. "1,000" is
    // refused because three digits after a comma are neither decimals nor accepted as thousands.
    // "1e9" is refused although parseAmount reads exponents. The limit is inclusive: 1000000
    // passes, 1000000.01 does not.
    const Case cases[] = {
        {"10", 10},         {"2.5", 2.5},    {"12,50", 12.5},  {" 7 ", 7},
        {"0", 0},           {"", 0},         {"  ", 0},        {".5", 0.5},
        {",25", 0.25},      {"5.", 5},       {"1000000", 1e6}, {"1000000,00", 1e6},
        {"-5", {}},         {"+4", {}},      {"1e9", {}},      {"1,000", {}},
        {"1.000", {}},      {"abc", {}},     {"1.2.3", {}},    {"5-", {}},
        {"1000000.01", {}}, {"2000000", {}}, {"1 000", {}},    {".", {}},
        {"3.141", {}},      {"0x10", {}},    {"inf", {}},      {"99999999999999999999", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::readPledge(c.typed), c.read) << "'" << c.typed << "'";
    }
}

TEST(AmountTest, MoneyAsEachLanguageWritesIt) {
    struct Case {
        double amount;
        const char* fr;
        const char* en;
    };
    // Whole amounts have no decimals and others have two, so 12.5 becomes 12.50. French puts a
    // narrow no-break space between thousands and a no-break space before the sign, so an amount
    // cannot wrap onto two lines. 999 and 1000 stand on either side of the first separator.
    const Case cases[] = {
        {0, "0\u00A0$", "$0"},
        {12.5, "12,50\u00A0$", "$12.50"},
        {0.1 + 0.2, "0,30\u00A0$", "$0.30"},
        {35, "35\u00A0$", "$35"},
        {999, "999\u00A0$", "$999"},
        {1000, "1\u202F000\u00A0$", "$1,000"},
        {1234567.89, "1\u202F234\u202F567,89\u00A0$", "$1,234,567.89"},
        {100000, "100\u202F000\u00A0$", "$100,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::moneyText(c.amount, "fr"), c.fr) << c.amount;
        EXPECT_EQ(app::moneyText(c.amount, "en"), c.en) << c.amount;
    }
}

TEST(AmountTest, OnlyADayNumberIsASourceDay) {
    const int days = app::defaultCalendar().days; // Lent 2018's 50 days
    // Scene parameters are JSON, so a day can arrive as a whole number, a decimal or a text; 1.0
    // and "7" count, 2.5 and true do not. 1e300 is there because it has to be rejected by range
    // before any conversion to int, which is undefined for values that do not fit. 0 means no
    // source day.
    const std::pair<nlohmann::json, int> cases[] = {
        {12, 12}, {50, 50},   {"7", 7},    {1.0, 1},     {0, 0},     {51, 0},      {-3, 0},
        {2.5, 0}, {1e300, 0}, {-1e300, 0}, {"1e300", 0}, {"abc", 0}, {nullptr, 0}, {true, 0},
    };
    for (const auto& [value, day] : cases) {
        EXPECT_EQ(app::dayNumberParam(value, days), day) << value.dump();
    }
}

TEST_F(DonateScreenTest, PledgesAddUpInTheStoreAndOnScreen) {
    start("en");
    giveFromDay(12);
    EXPECT_EQ(shownTotal(), line("$0")) << "first use";
    pledge("10");
    pledge("2.5");
    // The file has a plain number with a dot, while the screen shows the same total as money in
    // the page's language.
    EXPECT_EQ(savedFile(), "pledgedAmount=12.5\n");
    EXPECT_EQ(shownTotal(), line("$12.50"));
    EXPECT_FALSE(donate()->donateGroup->isVisible());
    // A completed pledge closes the entry and gives up the keyboard as well.
    EXPECT_EQ(platform::runtime().keyboardFocus(), nullptr);

    pledge(""); // an empty field adds 0 and writes the same total again
    EXPECT_EQ(savedFile(), "pledgedAmount=12.5\n");
    EXPECT_EQ(shownTotal(), line("$12.50"));
}

// A refused amount keeps the entry open with its text and a message in the page's language;
// nothing is stored until it is corrected.
TEST_F(DonateScreenTest, ARefusedAmountStaysToBeCorrected) {
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        // The last argument is the stored total, here 7, which has to survive each refusal.
        start(language, "android-16x9", "7");
        giveFromDay(12);
        for (const char* typed : {"-5", "1e9", "abc", "1.2.3", "5-", "2000000"}) {
            SCOPED_TRACE(typed);
            tapOn(findInScene("pledgeButton"));
            host().typeText(typed);
            tapOn(donate()->donateGroupPledgeButton);
            EXPECT_TRUE(donate()->donateGroup->isVisible());
            EXPECT_TRUE(donate()->donateGroupMessage->isVisible());
            EXPECT_EQ(donate()->donateGroupMessage->text(),
                      context().strings.text("amountRefused", language));
            EXPECT_EQ(donate()->donateGroupInput->text(), typed);
            EXPECT_EQ(savedFile(), "pledgedAmount=7\n");
            // A backspace is enough to change the text and hide the message.
            host().typeText("\b");
            EXPECT_FALSE(donate()->donateGroupMessage->isVisible()) << "typing hides it";
            // Closing by the backdrop also drops the text: the backspace leaves "-" of "-5", yet
            // the next round expects exactly "1e9" in the field.
            tapOn(find("donateBackdrop"));
        }
        EXPECT_EQ(shownTotal(), line(app::moneyText(7, language)));
        session.reset();
    }
}

// The sign stands where the language writes it: after the field in French, before it in English.
TEST_F(DonateScreenTest, TheEntrysSignFollowsTheLanguage) {
    for (const char* language : {"fr", "en"}) {
        start(language);
        giveFromDay(12);
        tapOn(findInScene("pledgeButton"));
        // Compared by edges, so the sign must lie fully beside the field and not overlap it.
        const platform::Bounds field = donate()->donateGroupInput->contentBounds();
        const platform::Bounds sign = findInScene("donateGroupSign")->contentBounds();
        if (std::string(language) == "fr") {
            EXPECT_GE(sign.xMin, field.xMax) << language;
        } else {
            EXPECT_LE(sign.xMax, field.xMin) << language;
        }
        session.reset();
    }
}

TEST_F(DonateScreenTest, TheBackKeyClosesTheEntryFirstAndKeepsTheAmount) {
    start("en");
    giveFromDay(12);
    tapOn(findInScene("pledgeButton"));
    host().typeText("12,5");
    host().key("back");
    // The first press is used up by closing the entry: the scene and the history stay as they are.
    // Unlike the backdrop, the back key keeps the typed text for the next opening.
    host().settle();
    EXPECT_EQ(scene(), app::sceneDonate);
    EXPECT_FALSE(donate()->donateGroup->isVisible());
    EXPECT_EQ(platform::runtime().keyboardFocus(), nullptr);
    EXPECT_EQ(historyText(), "scene_home scene_calendar_single:12 scene_donate ");
    tapOn(findInScene("pledgeButton"));
    EXPECT_EQ(donate()->donateGroupInput->text(), "12,5");
    tapOn(donate()->donateGroupPledgeButton);
    // The comma typed in the entry was read as a decimal sign, and the file has a dot.
    EXPECT_EQ(savedFile(), "pledgedAmount=12.5\n");
    host().key("back");
    host().settle();
    EXPECT_EQ(scene(), app::sceneCalendarSingle) << "with the entry closed, back goes back";
}

// A damaged or negative stored total is not believed, so no total can go below 0 or overflow.
TEST_F(DonateScreenTest, AStoredTotalOutOfRangeCountsAsZero) {
    // The accepted range ends at 1e12 and includes it; beyond that the total reads as 0, like a
    // negative one.
    const std::pair<const char*, const char*> cases[] = {
        {"-5", "$0"}, {"1e300", "$0"}, {"1e12", "$1,000,000,000,000"}, {"12.5", "$12.50"}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        start("en", "android-16x9", stored);
        giveFromDay(3);
        EXPECT_EQ(shownTotal(), line(shown));
        EXPECT_GE(app::storedPledgedAmount(context().saveData), 0);
        session.reset();
    }
    // A pledge never takes the total past what is read back.
    start("en", "android-16x9", "999999999999.5");
    giveFromDay(3);
    // 999999999999.5 + 1 would be 1000000000000.5, above the limit, so the sum is held at 1e12.
    // Stored as it is, it would be read back as 0 and the whole total would be lost.
    pledge("1");
    EXPECT_EQ(savedFile(), "pledgedAmount=1000000000000\n");
    EXPECT_EQ(app::storedPledgedAmount(context().saveData), app::maxPledgedTotal);
}

TEST_F(DonateScreenTest, TenthsAddUpToTheirShortestForm) {
    start("fr");
    giveFromDay(3);
    pledge("0.1");
    pledge("0.2");
    // The total is stored in its rounded form, so the binary error of the sum does not get into
    // the file.
    EXPECT_EQ(savedFile(), "pledgedAmount=0.3\n");
    EXPECT_EQ(shownTotal(), line("0,30\u00A0$"));
}

TEST_F(DonateScreenTest, DismissingTheEntryChangesNothing) {
    start("en", "android-16x9", "7");
    giveFromDay(5);
    EXPECT_EQ(shownTotal(), line("$7"));
    tapOn(findInScene("pledgeButton"));
    host().typeText("100");
    // A tap outside the entry cancels it: the 100 is neither added nor kept.
    host().tap(20, 500); // the dark backdrop
    host().settle();
    EXPECT_FALSE(donate()->donateGroup->isVisible());
    EXPECT_EQ(savedFile(), "pledgedAmount=7\n");
    EXPECT_EQ(shownTotal(), line("$7"));
    EXPECT_TRUE(platform::openedUrls().empty());
}

TEST_F(DonateScreenTest, TheDaysSuggestionStandsInTheEmptyEntry) {
    start("en");
    giveFromDay(12);
    tapOn(findInScene("pledgeButton"));
    // The suggestion is a placeholder and not text, so pressing the button without typing pledges
    // 0, not the suggested thing.
    EXPECT_EQ(donate()->donateGroupInput->text(), "");
    EXPECT_EQ(donate()->donateGroupInput->placeholder(), donate()->sticker);
    EXPECT_FALSE(donate()->sticker.empty());
    EXPECT_TRUE(donate()->donateGroupInput->hasFocus());
}

TEST_F(DonateScreenTest, TheLastDayOffersToGiveTheTotal) {
    start("en", "android-16x9", "12.5");
    // Coming from day 50 swaps the opening texts and sets mode 2. The entry then starts with the
    // stored total, written as a plain number, and its button opens the donation page instead of
    // adding a pledge.
    giveFromDay(50);
    EXPECT_NE(findInScene("pledgelast"), nullptr);
    EXPECT_EQ(findInScene("pledgefirst"), nullptr);
    EXPECT_EQ(findInScene("giveTxt"), nullptr);
    EXPECT_NE(findInScene("donlastday"), nullptr);
    tapOn(findInScene("pledgeButton"));
    EXPECT_EQ(donate()->donateMode, 2);
    EXPECT_EQ(donate()->donateGroupInput->text(), "12.5");
    EXPECT_TRUE(donate()->donateGroupDonateButton->isVisible());
    EXPECT_FALSE(donate()->donateGroupPledgeButton->isVisible());
    tapOn(donate()->donateGroupDonateButton);
    ASSERT_EQ(platform::openedUrls().size(), 1u);
    EXPECT_EQ(platform::openedUrls()[0], context().strings.text("donateLink"));
    EXPECT_EQ(savedFile(), "pledgedAmount=12.5\n") << "giving the total leaves it stored";
}

TEST_F(DonateScreenTest, BackThroughTheHistoryGivesTheOrdinaryScreen) {
    start("en");
    giveFromDay(50);
    // Leaving for another scene and coming back rebuilds the pledge screen from the history, which
    // does not bring back the source day. So the last-day variant is gone and a suggestion is
    // drawn again.
    session->open(app::sceneInfo, "slideLeft", 500);
    host().key("back");
    host().settle();
    ASSERT_EQ(scene(), app::sceneDonate);
    EXPECT_EQ(donate()->sourceDay, 0);
    EXPECT_FALSE(donate()->stickerGiven);
    EXPECT_NE(findInScene("pledgefirst"), nullptr);
    EXPECT_NE(findInScene("giveTxt"), nullptr);
    EXPECT_EQ(findInScene("donlastday"), nullptr);
    // The pledge button adds again, in mode 1.
    tapOn(findInScene("pledgeButton"));
    EXPECT_EQ(donate()->donateMode, 1);
}

TEST_F(DonateScreenTest, TabsShowOneBodyAndTheLogoOpensTheDonationPage) {
    start("fr");
    giveFromDay(8);
    EXPECT_EQ(donate()->tabOne->alpha(), 1);
    // "donate" and "pledge" are the tabs; "donateButton" and "pledgeButton" are buttons within
    // their bodies. Both bodies exist all the time, and the tabs switch their alpha.
    tapOn(findInScene("donate"));
    EXPECT_EQ(donate()->tabOne->alpha(), 0);
    EXPECT_EQ(donate()->tabTwo->alpha(), 1);
    tapOn(findInScene("donateButton"));
    ASSERT_EQ(platform::openedUrls().size(), 1u);
    EXPECT_EQ(platform::openedUrls()[0], context().strings.text("donateLink", "fr"));
    tapOn(findInScene("pledge"));
    EXPECT_EQ(donate()->tabOne->alpha(), 1);
    EXPECT_EQ(donate()->tabTwo->alpha(), 0);
}

} // namespace
