/*
 * Drives a running app session's HUD through simulated time and checks the frame's colours, the
 * bottom border's movement, the fading of header and footer items, and the tab buttons. The
 * fixture starts a session before a case runs; a case then calls the HUD, moves time on with
 * host().advance or host().settle, and reads the display objects back. Animated values depend on
 * the time already spent, so the order and the lengths of those steps matter. The last case builds
 * a second HUD with its own context on the same runtime.
 */
#include "app/app_context.h"
#include "app/hud.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/motion.h"
#include "screen_fixture.h"

#include <cmath>
#include <set>

namespace {

using apptest::ScreenTest;

// The tolerance of 0.002 absorbs the rounding of the expected values to three decimals, yet a
// channel that is off by one 8-bit step (1/255, about 0.0039) still fails. Alpha is not compared.
void expectColour(const platform::Color& found, double r, double g, double b, const char* what) {
    EXPECT_NEAR(found.r, r, 0.002) << what;
    EXPECT_NEAR(found.g, g, 0.002) << what;
    EXPECT_NEAR(found.b, b, 0.002) << what;
}

class HudTest : public ScreenTest {
  protected:
    void SetUp() override { start(); }
    platform::Color fill(const char* name) { return theHUD().item("overlay", name)->fillColor(); }
    platform::DisplayObject* bottomBorder() { return theHUD().item("overlay", "bottomBorder"); }
};

TEST_F(HudTest, FrameTakesTheWeekColourOverHalfASecond) {
    app::HUD& hud = theHUD();
    expectColour(fill("topBorder"), 0.494, 0.161, 0.537, "purple at start");
    hud.updateBorderColor(3);
    // Half of the 500 ms have passed here. Green is the channel to watch, because it travels from
    // 0.161 to 0.761 while red moves by less than 0.1; a value strictly between the ends shows a
    // gradual change and not a jump.
    host().advance(250);
    const platform::Color halfway = fill("leftBorder");
    EXPECT_GT(halfway.g, 0.161);
    EXPECT_LT(halfway.g, 0.761);
    host().advance(260);
    for (const char* name : {"topBorder", "leftBorder", "rightBorder", "bottomBorder"}) {
        expectColour(fill(name), 0.592, 0.761, 0.133, name);
    }
    struct Case {
        int week;
        double r, g, b;
    };
    // Week 0 and 7 (the first and last rows of the grid) are the charity's purple.
    for (const Case& c : {Case{0, 0.494, 0.161, 0.537}, Case{7, 0.494, 0.161, 0.537}}) {
        hud.updateBorderColor(c.week);
        host().advance(510);
        expectColour(fill("rightBorder"), c.r, c.g, c.b, "week");
    }
}

TEST_F(HudTest, RecolouringAgainStopsTheEarlierChange) {
    app::HUD& hud = theHUD();
    hud.updateBorderColor(3);
    host().advance(100);
    hud.updateBorderColor(0);
    // The second change starts 100 ms into the first, so at 610 ms both half-second spans have run
    // out and the colour read is a final one, not one on the way.
    host().advance(510);
    expectColour(fill("topBorder"), 0.494, 0.161, 0.537, "the last colour asked for");
}

TEST_F(HudTest, BottomBorderMovesOnceAndTurnsBackWhenAskedAgain) {
    app::HUD& hud = theHUD();
    const double ch = context().settings.ch;
    ASSERT_DOUBLE_EQ(bottomBorder()->y(), ch + 50) << "the home screen lowers it";
    platform::Motion& motion = platform::runtime().motion();
    // Tweens left over from the start may still be pending, so the counts below are compared with
    // this number and not with zero.
    const int before = motion.pendingTweens();
    hud.updateBottomBorder(true);
    hud.updateBottomBorder(true);
    EXPECT_EQ(motion.pendingTweens(), before + 1) << "one movement for two calls";
    host().advance(100);
    hud.updateBottomBorder(false);
    // One tween was dropped and one added, so the count stays at before + 1; a raising left
    // running would make it before + 2 and pull the border against the lowering.
    EXPECT_EQ(motion.pendingTweens(), before + 1) << "the raising stopped";
    host().advance(2000);
    EXPECT_DOUBLE_EQ(bottomBorder()->y(), ch + 50);
    hud.updateBottomBorder(false);
    EXPECT_EQ(motion.pendingTweens(), before) << "already there: no movement";
    hud.updateBottomBorder(true);
    host().settle();
    EXPECT_DOUBLE_EQ(bottomBorder()->y(), ch);
}

TEST_F(HudTest, ShowingAndHidingItemsByName) {
    app::HUD& hud = theHUD();
    platform::DisplayObject* logo = hud.item("header", "logo1");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->alpha(), 0) << "the home screen hides the header logo";
    EXPECT_FALSE(logo->isHitTestable());

    platform::LogCapture log;
    // Names of other sections and unknown names change nothing and are logged.
    hud.showHeaderItems({"singleShare", "noSuchItem", "archiveDonate"});
    hud.showFooterItems({"logo1"});
    host().settle();
    EXPECT_EQ(logo->alpha(), 0);
    EXPECT_EQ(hud.item("footer", "archiveDonate")->alpha(), 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "ERROR: HUD: the header has no item named \"singleShare\"",
                               "ERROR: HUD: the header has no item named \"noSuchItem\"",
                               "ERROR: HUD: the header has no item named \"archiveDonate\"",
                               "ERROR: HUD: the footer has no item named \"logo1\""}));
    log.clear();

    hud.showHeaderItems({"logo1"});
    EXPECT_TRUE(logo->isHitTestable()) << "takes touches at once";
    // 175 ms lands in the middle of the fade; with 180 more, 355 in total, it must be complete.
    host().advance(175);
    EXPECT_GT(logo->alpha(), 0.2);
    EXPECT_LT(logo->alpha(), 0.8);
    host().advance(180);
    EXPECT_EQ(logo->alpha(), 1);

    hud.hideHeaderItems({"logo1"}, false);
    EXPECT_EQ(logo->alpha(), 0) << "without animation: at once";
    EXPECT_TRUE(log.lines().empty()) << "the items' own names are not logged";
}

// The names the screens use are exactly the items the HUD builds, section by section.
TEST_F(HudTest, EveryBuiltItemHasItsNameAndEveryNameItsItem) {
    platform::LogCapture log;
    std::set<app::HudItem> named;
    for (const auto& [section, items] : theHUD().hideableItems) {
        for (const auto& [name, object] : items) {
            const std::optional<app::HudItem> item = app::hudItemNamed(section, name);
            ASSERT_TRUE(item) << section << " " << name;
            // A set, so two names that gave the same item would be counted once and the size check
            // below would fail.
            named.insert(*item);
        }
    }
    // Works as a count as long as bottomBorder is the last enumerator and the values run from 0
    // without gaps; an item added after it would break the sum.
    EXPECT_EQ(named.size(), static_cast<size_t>(app::HudItem::bottomBorder) + 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HudTest, HidingAWholeSectionLeavesHiddenItemsAlone) {
    app::HUD& hud = theHUD();
    platform::Motion& motion = platform::runtime().motion();
    const int before = motion.pendingTweens();
    // On the home screen only the info and settings buttons show in the header.
    hud.hideHeader();
    // A fade is one tween per item, so two visible buttons give two; items already at alpha 0 must
    // add none.
    EXPECT_EQ(motion.pendingTweens(), before + 2);
    host().settle();
    for (const auto& [name, object] : hud.hideableItems["header"]) {
        EXPECT_EQ(object->alpha(), 0) << name;
    }
    hud.showFooter(false);
    for (const auto& [name, object] : hud.hideableItems["footer"]) {
        EXPECT_EQ(object->alpha(), 1) << name;
        EXPECT_TRUE(object->isHitTestable()) << name;
    }
}

TEST_F(HudTest, TheInfoScreensCloseButtonCoversTheInfoButton) {
    const platform::Bounds info = theHUD().item("header", "infoButton")->contentBounds();
    tapOn(theHUD().item("header", "infoButton"));
    ASSERT_EQ(scene(), "scene_info");
    platform::DisplayObject* close = find("closeButton");
    ASSERT_NE(close, nullptr);
    const platform::Bounds b = close->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, info.xMin);
    EXPECT_DOUBLE_EQ(b.yMin, info.yMin);
    EXPECT_DOUBLE_EQ(b.width(), info.width());
    EXPECT_DOUBLE_EQ(b.height(), info.height());
    EXPECT_EQ(close->parent()->alpha(), 1) << "faded in after the slide";
}

TEST_F(HudTest, TabButtonsDoNothingOffTheDayScreen) {
    session->open(app::sceneCalendarArchive, "slideLeft", 500);
    app::HUD& hud = theHUD();
    ASSERT_EQ(hud.tabButtons.size(), 2u);
    EXPECT_EQ(hud.tabButtons[0]->alpha(), 0);
    EXPECT_FALSE(hud.tabButtons[0]->isHitTestable());
    platform::TouchEvent release;
    release.phase = platform::TouchPhase::ended;
    // The handler is called directly because the hidden button takes no touches. It reports the
    // event as handled, yet the scene stays the same.
    EXPECT_TRUE(app::handleButtonPressed(context(), release, 1));
    host().settle();
    EXPECT_EQ(scene(), "scene_calendar_archive");
}

} // namespace

// A HUD is built from the context it belongs to, beside another app's on the same runtime.
TEST_F(HudTest, AHudIsBuiltFromItsOwnContext) {
    app::AppContext& running = session->context();
    ASSERT_EQ(running.settings.language, "fr");
    app::AppContext other;
    other.runtime = running.runtime; // the same display world
    // The settings are copied first and the language changed after, which leaves the running app's
    // French untouched; both must be in place before the HUD builds its images.
    other.settings = running.settings;
    other.settings.language = "en";
    app::HUD hud(other);
    hud.createContent();
    const auto* logo = dynamic_cast<const platform::Image*>(hud.item("header", "logo1"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->file(), "images/EN_header-logo@4x.png");
    ASSERT_NE(running.hud, nullptr);
    const auto* runningLogo =
        dynamic_cast<const platform::Image*>(running.hud->item("header", "logo1"));
    ASSERT_NE(runningLogo, nullptr);
    EXPECT_EQ(runningLogo->file(), "images/FR_header-logo@4x.png");
    // Takes the second HUD's objects off the display world that the running app goes on using.
    hud.removeContent();
}
