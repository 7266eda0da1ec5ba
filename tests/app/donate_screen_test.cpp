#include "app/save_data.h"
#include "app/scene_donate_handler.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/text.h"
#include "platform/text_field.h"
#include "screen_fixture.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

class DonateScreenTest : public apptest::ScreenTest {
  protected:
    app::SceneDonateHandler* donate() {
        return dynamic_cast<app::SceneDonateHandler*>(app::currentSceneHandler());
    }
    // From a day screen through the footer's give button.
    void giveFromDay(int dayNo) {
        openDay(dayNo);
        tapOn(app::theHUD().item("footer", "singleDonate"));
        ASSERT_EQ(scene(), app::sceneDonate);
        ASSERT_NE(donate(), nullptr);
    }
    void pledge(const std::string& typed) {
        tapOn(findInScene("pledgeButton"));
        ASSERT_TRUE(donate()->donateGroup->isVisible());
        host().typeText(typed);
        tapOn(donate()->donateGroupPledgeButton);
    }
    std::string savedFile() {
        std::ifstream in(session->documents() + "/" + app::tagFileName("default"));
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string shownTotal() { return donate()->pledgedTotalValue->text(); }
    std::string line(const std::string& total) {
        return app::strings().text("pledgedAmont") + total + app::strings().text("pledgedmoney");
    }
};

// A pledge screen opened without a suggestion draws one from the runtime's random source: a
// seeded host gives the same draws in the same order, after a restart too.
TEST_F(DonateScreenTest, TheDrawnSuggestionFollowsTheHostsSeed) {
    const auto draws = [this] {
        std::vector<std::string> stickers;
        for (int i = 0; i < 8; ++i) {
            session->open(app::sceneDonate, "", 0);
            EXPECT_FALSE(donate()->stickerGiven);
            stickers.push_back(donate()->sticker);
        }
        return stickers;
    };
    start();
    host().seedRandom(7);
    const std::vector<std::string> first = draws();
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u)
        << "the suggestions vary from one opening to the next";
    host().runtime().requestRestart(host().runtime().metrics());
    host().advance(0);
    host().settle();
    EXPECT_EQ(draws(), first) << "a restart starts the same seeded sequence";
    host().seedRandom(8);
    EXPECT_NE(draws(), first) << "another seed, other suggestions";
}

TEST(AmountTest, NumbersAreReadWholeOrCountAsZero) {
    const std::pair<const char*, double> cases[] = {
        {"10", 10},   {"2.5", 2.5}, {" 7 ", 7}, {"-3", -3}, {"+4", 4},
        {"1e2", 100}, {".5", 0.5},  {"5.", 5},  {"", 0},    {"abc", 0},
        {"12abc", 0}, {"1,5", 0},   {"inf", 0}, {"nan", 0}, {"0x10", 0},
        {"1e999", 0}, {"--1", 0},   {".", 0},   {"1e", 0},  {"3.25e-1", 0.325},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(app::parseAmount(text), expected) << "'" << text << "'";
    }
    EXPECT_EQ(app::amountText(0.1 + 0.2), "0.3");
    EXPECT_EQ(app::amountText(35), "35");
    EXPECT_EQ(app::amountText(12.5), "12.5");
    EXPECT_EQ(app::amountText(1.0 / 3), "0.33333333333333");
}

TEST_F(DonateScreenTest, PledgesAddUpInTheStoreAndOnScreen) {
    start("en");
    giveFromDay(12);
    EXPECT_EQ(shownTotal(), line("0")) << "first use";
    pledge("10");
    pledge("2.5");
    EXPECT_EQ(savedFile(), "pledgedAmount=12.5\n");
    EXPECT_EQ(shownTotal(), line("12.5"));
    EXPECT_FALSE(donate()->donateGroup->isVisible());
    EXPECT_EQ(platform::runtime().keyboardFocus(), nullptr);

    pledge(""); // an empty field adds 0 and writes the same total again
    EXPECT_EQ(savedFile(), "pledgedAmount=12.5\n");
    pledge("-2.5");
    EXPECT_EQ(savedFile(), "pledgedAmount=10\n");
    EXPECT_EQ(shownTotal(), line("10"));
}

TEST_F(DonateScreenTest, TenthsAddUpToTheirShortestForm) {
    start("fr");
    giveFromDay(3);
    pledge("0.1");
    pledge("0.2");
    EXPECT_EQ(savedFile(), "pledgedAmount=0.3\n");
    EXPECT_EQ(shownTotal(), line("0.3"));
}

TEST_F(DonateScreenTest, DismissingTheEntryChangesNothing) {
    start("en", "android-16x9", "7");
    giveFromDay(5);
    EXPECT_EQ(shownTotal(), line("7"));
    tapOn(findInScene("pledgeButton"));
    host().typeText("100");
    host().tap(20, 500); // the dark backdrop
    host().settle();
    EXPECT_FALSE(donate()->donateGroup->isVisible());
    EXPECT_EQ(savedFile(), "pledgedAmount=7\n");
    EXPECT_EQ(shownTotal(), line("7"));
    EXPECT_TRUE(platform::openedUrls().empty());
}

TEST_F(DonateScreenTest, TheDaysSuggestionStandsInTheEmptyEntry) {
    start("en");
    giveFromDay(12);
    tapOn(findInScene("pledgeButton"));
    EXPECT_EQ(donate()->donateGroupInput->text(), "");
    EXPECT_EQ(donate()->donateGroupInput->placeholder(), donate()->sticker);
    EXPECT_FALSE(donate()->sticker.empty());
    EXPECT_TRUE(donate()->donateGroupInput->hasFocus());
}

TEST_F(DonateScreenTest, TheLastDayOffersToGiveTheTotal) {
    start("en", "android-16x9", "12.5");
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
    EXPECT_EQ(platform::openedUrls()[0], app::strings().text("donateLink"));
    EXPECT_EQ(savedFile(), "pledgedAmount=12.5\n") << "giving the total leaves it stored";
}

TEST_F(DonateScreenTest, BackThroughTheHistoryGivesTheOrdinaryScreen) {
    start("en");
    giveFromDay(50);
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
    tapOn(findInScene("donate"));
    EXPECT_EQ(donate()->tabOne->alpha(), 0);
    EXPECT_EQ(donate()->tabTwo->alpha(), 1);
    tapOn(findInScene("donateButton"));
    ASSERT_EQ(platform::openedUrls().size(), 1u);
    EXPECT_EQ(platform::openedUrls()[0], app::strings().text("donateLink", "fr"));
    tapOn(findInScene("pledge"));
    EXPECT_EQ(donate()->tabOne->alpha(), 1);
    EXPECT_EQ(donate()->tabTwo->alpha(), 0);
}

} // namespace
