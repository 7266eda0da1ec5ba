/*
 * Drives the day screen through a simulated host: it opens days, moves the clock, swipes, taps and
 * presses keys, then reads the scene, its tab areas and the recorded URLs. The fixture adds a
 * fresh lookup of the day handler, a search for texts by prefix, a swipe helper and a replaceable
 * copy of the resources. Opening or changing a day runs a slide, and the tab areas are filled
 * after it, so most checks wait for the host to settle. Tests that need altered content point the
 * resources folder at the copy before they start a session.
 */
#include "app/day_swipe.h"
#include "app/helpers.h"
#include "app/scene_calendar_single_handler.h"
#include "app/strings.h"
#include "app_fixture.h"
#include "cli/command_run.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/temporary_folder.h"
#include "platform/text.h"
#include "screen_fixture.h"

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

using apptest::findByName;
using platform::TouchPhase;
namespace fs = std::filesystem;

class DayScreenTest : public apptest::ScreenTest {
  protected:
    // Looks the handler up at each call. A day change replaces the scene, so a pointer kept from
    // before a swipe must not be used afterwards. Gives null when the current day screen is not of
    // this type.
    app::SceneCalendarSingleHandler* day() {
        return dynamic_cast<app::SceneCalendarSingleHandler*>(app::currentDayScreen(context()));
    }
    // A single-line text of the day screen whose text starts with `prefix`.
    platform::Text* textStartingWith(const platform::DisplayObject& root,
                                     const std::string& prefix) {
        // Depth first, first match in child order. A text that does not match ends its branch, and
        // rfind with position 0 compares the start of the string alone.
        if (const auto* t = dynamic_cast<const platform::Text*>(&root)) {
            return t->text().rfind(prefix, 0) == 0 ? const_cast<platform::Text*>(t) : nullptr;
        }
        if (const auto* g = dynamic_cast<const platform::Group*>(&root)) {
            for (const auto& child : g->ownChildren()) {
                if (platform::Text* found = textStartingWith(*child, prefix)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // The drag starts at (200, 300), and a negative dx moves left, to the next day. Settling lets
    // a resulting slide finish, so callers can read the new day at once.
    void swipe(double dx, double dy, int steps = 10) {
        host().drag(200, 300, 200 + dx, 300 + dy, 200, steps);
        host().settle();
    }
    // A copy of the shipped resources made of links to them, each article a link of its own, so a
    // test can take out or replace one file; removed after the test.
    fs::path linkedResources() {
        const fs::path shipped = LENTCAL_RESOURCES_DIR;
        const fs::path copy = resources.path();
        // "content" and "content/text" are made as real folders, and the loops below skip them
        // when linking. If either were a link, deleting or adding an article in the copy would
        // change the shipped folder.
        resources.makeFolder("content/text");
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "content") {
                fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
            }
        }
        for (const auto& entry : fs::directory_iterator(shipped / "content")) {
            if (entry.path().filename() != "text") {
                fs::create_symlink(entry.path(), copy / "content" / entry.path().filename());
            }
        }
        // One link per article: removing one deletes the link and leaves the shipped file. Writing
        // to an existing link would go through to the shipped file, so a test that replaces an
        // article removes its link first.
        for (const auto& entry : fs::directory_iterator(shipped / "content" / "text")) {
            fs::create_symlink(entry.path(), copy / "content" / "text" / entry.path().filename());
        }
        return copy;
    }
    const platform::TemporaryFolder resources{"lentcal-res"};
};

TEST_F(DayScreenTest, TabAreasStayEmptyDuringTheSlideAndFadeInAfterIt) {
    start();
    // Opened directly with a 500 ms slide, so the clock can be stopped in the middle of it.
    app::openScene(context(), app::sceneCalendarSingle, "slideLeft", 500, {{"dayNo", 10}});
    host().advance(250); // halfway through the slide
    ASSERT_NE(day(), nullptr);
    for (platform::ScrollView* area : day()->tabbedAreas) {
        EXPECT_EQ(area->content()->numChildren(), 0);
        EXPECT_EQ(area->alpha(), 0);
    }
    EXPECT_FALSE(day()->alreadyLoaded);
    // The remaining 250 ms of the slide, one frame at 60 per second in which the areas are filled,
    // and 125 ms of the fade.
    host().advance(250 + 1000.0 / 60 + 125); // the slide is over, the fade half done
    EXPECT_TRUE(day()->alreadyLoaded);
    const double halfway = day()->tabbedAreas[0]->alpha();
    // Out-quad gives 1 - (1 - 0.5)² = 0.75 at half time, while a linear fade would be at about
    // 0.5.
    EXPECT_GT(halfway, 0.5) << "out-quad is past half at half time";
    EXPECT_LT(halfway, 1);
    host().settle();
    EXPECT_EQ(day()->tabbedAreas[0]->alpha(), 1);
    EXPECT_EQ(day()->tabbedAreas[1]->alpha(), 0);
    EXPECT_EQ(day()->tabbedAreas[2]->alpha(), 0);
    // All three areas get their content, not just the visible one, so changing tabs afterwards is
    // a matter of alpha.
    for (platform::ScrollView* area : day()->tabbedAreas) {
        EXPECT_NE(findByName(*area, "article"), nullptr);
        EXPECT_NE(findByName(*area, "backdrop"), nullptr);
    }
    // Only the full page has the photo, the caption and the gospel reference.
    EXPECT_NE(findByName(*day()->tabbedAreas[0], "photo"), nullptr);
    EXPECT_NE(findByName(*day()->tabbedAreas[0], "photoCaption"), nullptr);
    EXPECT_NE(findByName(*day()->tabbedAreas[0], "gospelReading"), nullptr);
    EXPECT_EQ(findByName(*day()->tabbedAreas[1], "photo"), nullptr);
    EXPECT_EQ(findByName(*day()->tabbedAreas[1], "gospelReading"), nullptr);
    EXPECT_NE(findByName(*day()->tabbedAreas[2], "closeGospel"), nullptr);
    // The swipe layer lies above the three areas.
    const platform::Group& group = *day()->contentGroup;
    EXPECT_EQ(group.indexOf(day()->swipe->swipeLayer), group.numChildren() - 1);
}

// The readings link and the credit are worded in the page's language, on the full page only.
TEST_F(DayScreenTest, OnlyTheFullPageEndsWithTheReadingsLinkAndTheCredit) {
    struct Case {
        const char* language;
        const char* readings;
        const char* credit;
        const char* otherCredit;
    };
    // The two credits differ in the space before the colon. Checking that the other language's
    // form is absent catches a credit worded for the wrong page.
    for (const Case& c : {Case{"en", "Today’s Daily Readings", "Photo: ", "Photo : "},
                          Case{"fr", "Lectures du jour", "Photo : ", "Photo: "}}) {
        SCOPED_TRACE(c.language);
        start(c.language);
        openDay(12);
        const auto& areas = day()->tabbedAreas;
        EXPECT_NE(textStartingWith(*areas[0], c.readings), nullptr);
        EXPECT_NE(textStartingWith(*areas[0], c.credit), nullptr);
        EXPECT_EQ(textStartingWith(*areas[0], c.otherCredit), nullptr);
        // The link is written with the curly apostrophe; a text with the straight one would be a
        // second, differently typed wording.
        EXPECT_EQ(textStartingWith(*areas[0], "Today's"), nullptr);
        EXPECT_EQ(textStartingWith(*areas[1], c.credit), nullptr);
        EXPECT_EQ(textStartingWith(*areas[2], c.credit), nullptr);
        // Ends this language's session before the next one starts. `areas` refers into its screen
        // and must not be used past this point.
        session.reset();
    }
}

TEST_F(DayScreenTest, GospelReferenceOpensTheGospelViewAndItsCloseButtonComesBack) {
    start();
    openDay(12);
    const auto& tabButtons = theHUD().tabButtons;
    // Three tabs share two buttons. The gospel view, tab 2, has no button of its own, so both are
    // dimmed to 0.4 while it shows.
    ASSERT_EQ(tabButtons.size(), 2u);
    tapOn(findInScene("bibleIcon"));
    EXPECT_EQ(day()->currentTab, 2);
    EXPECT_EQ(day()->tabbedAreas[2]->alpha(), 1);
    EXPECT_EQ(day()->tabbedAreas[0]->alpha(), 0);
    EXPECT_DOUBLE_EQ(tabButtons[0]->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(tabButtons[1]->alpha(), 0.4);

    tapOn(findByName(*day()->tabbedAreas[2], "closeGospel"));
    EXPECT_EQ(day()->currentTab, 0);
    EXPECT_EQ(tabButtons[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(tabButtons[1]->alpha(), 0.4);

    tapOn(findByName(*day()->tabbedAreas[0], "gospelReading"));
    EXPECT_EQ(day()->currentTab, 2);
    // The footer's second tab button shows the article page; it stands clear of the give button.
    const platform::Bounds second = tabButtons[1]->contentBounds();
    const platform::Bounds give = theHUD().item("footer", "singleDonate")->contentBounds();
    // If the two overlapped, the tap below could land on the give button and leave the day screen,
    // which is why day() is checked again after it.
    EXPECT_LE(second.xMax, give.xMin);
    tapOn(tabButtons[1]);
    ASSERT_NE(day(), nullptr);
    EXPECT_EQ(day()->currentTab, 1);
    EXPECT_EQ(tabButtons[1]->alpha(), 1);
    EXPECT_DOUBLE_EQ(tabButtons[0]->alpha(), 0.4);
}

TEST_F(DayScreenTest, SwipesChangeTheDayOnlyPastAFifthOfTheWidthAndHorizontally) {
    struct Case {
        double dx, dy;
        int expectedDay;
        const char* why;
    };
    // The screen is 320 points wide, so the limit is 64. Both limits are strict: 64 does nothing
    // and 65 changes the day; 100 across with 50 down fails because 100 is not more than 2 × 50,
    // while 49 down passes because 100 is more than 98.
    const double fifth = 320.0 / 5;
    const Case cases[] = {
        {-fifth, 0, 10, "exactly a fifth does not change the day"},
        {-fifth - 1, 0, 11, "one point more does"},
        {fifth + 1, 0, 9, "to the right: the previous day"},
        {-100, 50, 10, "dx exactly twice dy is not horizontal"},
        {-100, 49, 11, "a little flatter is"},
        {-300, 0, 11, "a long swipe changes the day once"},
    };
    start();
    for (const Case& c : cases) {
        // Each case starts again from day 10, so an earlier change cannot carry over.
        openDay(10);
        swipe(c.dx, c.dy);
        EXPECT_EQ(shownDay(), c.expectedDay) << c.why;
    }
}

TEST_F(DayScreenTest, SwipesAlternateTheSceneNamesAndStopAtTheBounds) {
    start();
    openDay(10);
    // A day change opens the other of the two scene names, so the names swap at each swipe
    // whichever way it goes.
    swipe(-100, 0);
    EXPECT_EQ(scene(), app::sceneCalendarSingleAlt);
    EXPECT_EQ(shownDay(), 11);
    swipe(-100, 0);
    EXPECT_EQ(scene(), app::sceneCalendarSingle);
    EXPECT_EQ(shownDay(), 12);
    swipe(100, 0);
    EXPECT_EQ(scene(), app::sceneCalendarSingleAlt);
    EXPECT_EQ(shownDay(), 11);
    // Only the scene on show stays alive.
    EXPECT_EQ(platform::scenes().aliveScenes(),
              std::vector<std::string>{app::sceneCalendarSingleAlt});

    // At the bounds the scene name is checked as well as the day: opening day 1 or day 50 anew
    // through a swipe would have switched to the alternate name.
    openDay(1);
    swipe(100, 0);
    EXPECT_EQ(shownDay(), 1);
    EXPECT_EQ(scene(), app::sceneCalendarSingle);
    openDay(50);
    swipe(-100, 0);
    EXPECT_EQ(shownDay(), 50);
    EXPECT_EQ(scene(), app::sceneCalendarSingle);
}

TEST_F(DayScreenTest, AVerticalScrollNeverTurnsIntoADayChange) {
    start();
    openDay(10);
    platform::ScrollView* area = day()->tabbedAreas[0];
    // The finger first moves 50 points up, which the scroll view takes, and then 200 points left
    // in the same touch. Measured from start to end this would count as a day change, since 200 is
    // more than 64 and more than 2 × 50. The day must stay because the touch already belongs to
    // the scroll.
    host().touch(TouchPhase::began, 200, 400);
    for (double y : {390, 380, 370, 360, 350}) {
        host().touch(TouchPhase::moved, 200, y);
    }
    EXPECT_LT(area->scrollY(), 0) << "the visible area scrolled with the finger";
    EXPECT_FALSE(day()->swipe->hasBegun);
    for (double x : {160, 120, 80, 40, 0}) {
        host().touch(TouchPhase::moved, x, 350);
    }
    host().touch(TouchPhase::ended, 0, 350);
    host().settle();
    EXPECT_EQ(shownDay(), 10);
    EXPECT_EQ(scene(), app::sceneCalendarSingle);
}

TEST_F(DayScreenTest, TapsReachTheLinksUnderTheSwipeLayer) {
    start("en");
    openDay(12);
    platform::ScrollView* area = day()->tabbedAreas[0];
    // Scroll offsets run from 0 down to minus maxScroll, so this shows the end of the page, where
    // the readings link stands.
    area->scrollToY(-area->maxScroll());
    host().advance(0);
    platform::Text* link = textStartingWith(*area, "Today");
    ASSERT_NE(link, nullptr);
    tapOn(link);
    // The tap has to pass through the swipe layer, which lies above the areas, and must not count
    // as a swipe.
    ASSERT_EQ(platform::openedUrls().size(), 1u);
    EXPECT_EQ(platform::openedUrls()[0], *day()->record.linkToScripture);
    EXPECT_EQ(shownDay(), 12);
}

TEST_F(DayScreenTest, HistoryHoldsEachDayUnderItsSceneNameAndGoesBackThroughThem) {
    start();
    session->open(app::sceneCalendarArchive, "slideLeft", 500);
    openDay(10);
    swipe(-100, 0);
    swipe(-100, 0);
    EXPECT_EQ(historyText(), "scene_home scene_calendar_archive scene_calendar_single:10 "
                             "scene_calendar_single_alt:11 scene_calendar_single:12 ");
    // Give, then back: day 12 is rebuilt on tab 0 and not recorded twice.
    day()->showTabByIndex(1);
    tapOn(theHUD().item("footer", "singleDonate"));
    EXPECT_EQ(scene(), app::sceneDonate);
    host().key("back");
    host().settle();
    EXPECT_EQ(shownDay(), 12);
    EXPECT_EQ(day()->currentTab, 0);
    EXPECT_EQ(historyText(), "scene_home scene_calendar_archive scene_calendar_single:10 "
                             "scene_calendar_single_alt:11 scene_calendar_single:12 ");
    host().key("back");
    host().settle();
    EXPECT_EQ(shownDay(), 11);
    EXPECT_EQ(scene(), app::sceneCalendarSingleAlt);
    // The header's back arrow opens the grid whatever the history holds.
    tapOn(theHUD().item("header", "backButton"));
    EXPECT_EQ(scene(), app::sceneCalendarArchive);
}

TEST_F(DayScreenTest, SharesFromADayCarryItsTexts) {
    start("en");
    openDay(12);
    const app::DayRecord& record = day()->record;
    auto* shareGroup = dynamic_cast<platform::Group*>(theHUD().item("footer", "singleShare"));
    ASSERT_NE(shareGroup, nullptr);
    tapOn(shareGroup->child(1)); // Twitter
    tapOn(shareGroup->child(0)); // e-mail
    // URLs are kept in the order of the taps: Twitter first, then the e-mail.
    ASSERT_EQ(platform::openedUrls().size(), 2u);
    EXPECT_NE(platform::openedUrls()[0].find(app::url_encode(*record.twitterMessage)),
              std::string::npos);
    EXPECT_EQ(platform::openedUrls()[1].rfind("mailto:", 0), 0u);
    EXPECT_NE(platform::openedUrls()[1].find("%0D%0A"), std::string::npos)
        << "line breaks of the e-mail become CR LF";
}

TEST_F(DayScreenTest, AMissingDayShowsAMessageAndNoFooterActions) {
    start("en");
    openDay(51);
    EXPECT_EQ(shownDay(), 51);
    // The screen exists and keeps the number 51, but it has no record. Code using dayRecord() has
    // to allow for null even while a day screen is on show.
    EXPECT_EQ(day()->dayRecord(), nullptr);
    auto* message = dynamic_cast<platform::WrappedText*>(findInScene("dayMissingText"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), context().strings.text("dayMissing"));
    // The footer's actions need a day's content, so the give button is invisible here. The visit
    // still goes into the history.
    EXPECT_EQ(theHUD().item("footer", "singleDonate")->alpha(), 0);
    EXPECT_EQ(historyText(), "scene_home scene_calendar_single:51 ");
}

TEST_F(DayScreenTest, AMissingArticleIsSaidOnEveryTab) {
    // The shipped resources, less day 3's English article.
    const fs::path copy = linkedResources();
    fs::remove(copy / "content" / "text" / "3-1.txt");
    // Set before start(), so that the session reads from the copy from the beginning.
    platform::setBaseDirectory(platform::BaseDirectory::resources, copy.string());
    start("en");
    openDay(3);
    // The record comes from the content file and the article from a file of its own, so the day is
    // still found when its article is gone. Each tab then shows the message, and the photo credit
    // is left out.
    ASSERT_NE(day()->dayRecord(), nullptr);
    for (platform::ScrollView* area : day()->tabbedAreas) {
        EXPECT_NE(textStartingWith(*area, "Today’s reflection"), nullptr);
    }
    EXPECT_NE(textStartingWith(*day()->tabbedAreas[0], "Photo: "), nullptr);
}

TEST_F(DayScreenTest, ATappedLinkOpensOnlyWebAndMailAddresses) {
    // Day 12's English article with links of every kind at its end, one a paragraph.
    const fs::path copy = linkedResources();
    const fs::path article = copy / "content" / "text" / "12-1.txt";
    const std::string shipped = apptest::readText(article);
    // Each word serves as the text to search for, so it must not begin another text of the
    // article. The refused links cover local files, scripts, inline data, a relative path and a
    // network share.
    const struct {
        const char* word;
        const char* href;
        bool opened;
    } links[] = {
        {"Alpha", "file:///etc/passwd", false},
        {"Bravo", "javascript:alert(1)", false},
        {"Charlie", "https://www.example.org/lent", true},
        {"Delta", "data:text/html,hello", false},
        {"Echo", "mailto:friend@example.org", true},
        {"Foxtrot", "../../secret.txt", false},
        {"Golf", "smb://host/share", false},
    };
    std::string text = shipped;
    for (const auto& link : links) {
        // A paragraph for each link makes its word the start of a text, as textStartingWith needs.
        text += std::string("<p><a href='") + link.href + "'>" + link.word + "</a></p>";
    }
    // The article was read through its link above; now the link is removed so that writing creates
    // a plain file in the copy.
    fs::remove(article);
    apptest::writeText(article, text);
    platform::setBaseDirectory(platform::BaseDirectory::resources, copy.string());
    start("en");
    openDay(12);
    platform::ScrollView* area = day()->tabbedAreas[0];
    area->scrollToY(-area->maxScroll());
    host().advance(0);
    platform::LogCapture log;
    for (const auto& link : links) {
        SCOPED_TRACE(link.word);
        // The list of opened URLs grows over the whole loop, so the part after this count belongs
        // to the current link. The log is cleared for the same reason.
        const size_t before = platform::openedUrls().size();
        log.clear();
        platform::Text* word = textStartingWith(*area, link.word);
        ASSERT_NE(word, nullptr);
        tapOn(word);
        const std::vector<std::string> opened(platform::openedUrls().begin() + before,
                                              platform::openedUrls().end());
        if (link.opened) {
            EXPECT_EQ(opened, std::vector<std::string>{link.href});
        } else {
            EXPECT_TRUE(opened.empty());
            // A refused link is reported in the log with its address and does not move the reader
            // off the day.
            EXPECT_TRUE(log.contains(std::string("[links] not opened: ") + link.href));
        }
        EXPECT_EQ(shownDay(), 12);
        EXPECT_EQ(scene(), app::sceneCalendarSingle);
    }
}

} // namespace
