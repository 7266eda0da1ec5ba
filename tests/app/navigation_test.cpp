/*
 * Checks how the app moves between screens and back: the back key listener, the history entries,
 * the header buttons and the back arrow. Cases run in a started session whose history begins with
 * the home screen; they call the navigation functions or open scenes, let simulated time pass, and
 * then compare the scene on show, the history and the addresses opened. The final case leaves
 * navigation aside and checks that a screen handler reads its own context and not the running
 * app's.
 */
#include "app/app_context.h"
#include "app/navigation.h"
#include "platform/display_object.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "screen_fixture.h"

namespace {

using apptest::ScreenTest;

class NavigationTest : public ScreenTest {
  protected:
    void SetUp() override { start(); }
};

TEST_F(NavigationTest, BackKeyListenerTakesOnlyTheBackKeyGoingUp) {
    struct Case {
        const char* key;
        const char* phase;
        bool handled;
        bool goesBack;
    };
    const Case cases[] = {
        {"back", "up", true, true},     {"deleteBack", "up", true, true},
        {"back", "down", false, false}, {"volumeUp", "up", false, false},
        {"a", "up", false, false},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        platform::KeyEvent event;
        event.keyName = c.key;
        event.phase = c.phase;
        EXPECT_EQ(app::handleAndroidBackButton(context(), event), c.handled)
            << c.key << " " << c.phase;
        EXPECT_EQ(log.contains("Android Back Button Pressed"), c.goesBack) << c.key;
        // With home as the sole entry, a key that goes back is still handled but finds nowhere to
        // go, so both messages come together and the history is the same afterwards.
        EXPECT_EQ(log.contains("Can't go back from here"), c.goesBack) << "one entry only";
    }
    EXPECT_EQ(historyText(), "scene_home ");
}

TEST_F(NavigationTest, HistoryEntriesAlwaysCarryTheBackButtonFlag) {
    struct Case {
        nlohmann::json params;
        bool viaBack;
    };
    // Null and an array are not objects and a missing key is no flag, so those give false like an
    // explicit false; other keys beside the flag do not disturb it.
    const Case cases[] = {
        {nullptr, false},
        {nlohmann::json::object(), false},
        {{{"dayNo", 3}}, false},
        {{{"backButton", false}}, false},
        {{{"backButton", true}, {"dayNo", 3}}, true},
        {nlohmann::json::array({1, 2}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::sceneLoadedViaBackButton(c.params), c.viaBack) << c.params.dump();
    }
    app::addToHistory(context(), "scene_info");
    app::addToHistory(context(), "scene_calendar_single", {{"dayNo", 7}});
    const auto& history = context().backHistory;
    // Home was entered at the start, so the two additions sit at index 1 and 2. The flag is merged
    // into the given parameters and is there even when none are given.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[1].meta, (nlohmann::json{{"backButton", true}}));
    EXPECT_EQ(history[2].meta, (nlohmann::json{{"backButton", true}, {"dayNo", 7}}));
}

TEST_F(NavigationTest, GoingBackReopensThePreviousEntryWithoutAppendingIt) {
    session->open(app::sceneCalendarArchive, "slideLeft", 500);
    openDay(12);
    ASSERT_EQ(historyText(), "scene_home scene_calendar_archive scene_calendar_single:12 ");
    app::goBack(context());
    host().advance(200);
    EXPECT_TRUE(platform::scenes().inTransition()) << "a 350 ms slide";
    // 200 + 160 = 360 ms, just past the slide's 350.
    host().advance(160);
    EXPECT_FALSE(platform::scenes().inTransition());
    host().settle();
    EXPECT_EQ(scene(), "scene_calendar_archive");
    EXPECT_EQ(historyText(), "scene_home scene_calendar_archive ");
    EXPECT_EQ(platform::scenes().aliveScenes(), std::vector<std::string>{"scene_calendar_archive"})
        << "only the screen on show stays alive";
}

TEST_F(NavigationTest, HeaderButtonsActOnRelease) {
    platform::TouchEvent touch;
    touch.phase = platform::TouchPhase::began;
    app::infoButtonPressed(context(), touch);
    app::calendarButtonPressed(context(), touch);
    app::giveButtonPressed(context(), touch);
    app::donateClicked(context(), touch);
    host().settle();
    EXPECT_EQ(scene(), "scene_home");
    EXPECT_TRUE(platform::openedUrls().empty());

    // The same event with the other phase: the functions that ignored the press now act.
    touch.phase = platform::TouchPhase::ended;
    app::donateClicked(context(), touch);
    EXPECT_EQ(platform::lastOpenedUrl().value_or(""),
              "https://www.lentpartners.example/fr/civicrm/contribute/transact?reset=1&id=22");
    app::logoClicked(context(), platform::TapEvent{});
    EXPECT_EQ(platform::lastOpenedUrl().value_or(""), "https://www.lentpartners.example/fr");
    app::calendarButtonPressed(context(), touch);
    host().settle();
    EXPECT_EQ(scene(), "scene_calendar_archive");
    app::infoButtonPressed(context(), touch);
    host().settle();
    EXPECT_EQ(scene(), "scene_info");
}

// Without a hardware back key every screen but home shows a way back that can be touched: the
// header's back arrow (and the info screen's close button); with one, the grid shows none.
TEST_F(ScreenTest, EveryScreenButHomeShowsAWayBackWithoutABackKey) {
    struct Case {
        const char* device;
        bool arrowOnGrid;
    };
    for (const Case& c :
         {Case{"iphone-3x2", true}, Case{"iphone-16x9", true}, Case{"ipad-4x3", true},
          Case{"android-16x9", false}, Case{"android-5x3", false}}) {
        SCOPED_TRACE(c.device);
        start("en", c.device);
        // Looked up at each call, so it reads the arrow as the latest scene change left it. Full
        // alpha alone is not enough; the arrow must take touches as well.
        const auto arrowShown = [this] {
            const platform::DisplayObject* arrow = theHUD().item("header", "backButton");
            return arrow->alpha() == 1 && arrow->isTouchable();
        };
        EXPECT_FALSE(arrowShown()) << "home";
        session->open(app::sceneCalendarArchive, "slideLeft", 500);
        EXPECT_EQ(arrowShown(), c.arrowOnGrid) << "grid";
        if (c.arrowOnGrid) {
            tapOn(theHUD().item("header", "backButton"));
            EXPECT_EQ(scene(), app::sceneHome) << "the grid's arrow leads home";
        }
        // Where the arrow was tapped this opens from home, elsewhere from the grid; the arrow must
        // show either way.
        session->open(app::sceneCalendarSingle, "slideLeft", 500, {{"dayNo", 4}});
        EXPECT_TRUE(arrowShown()) << "day";
        session->open(app::sceneDonate, "slideLeft", 500);
        EXPECT_TRUE(arrowShown()) << "pledge";
        session->open(app::sceneInfo, "slideLeft", 500);
        EXPECT_TRUE(arrowShown()) << "info";
        // Ends this device's app before the next round starts one on another device.
        session.reset();
    }
}

} // namespace

namespace {

// A screen that reports what it reads of its app.
class ProbeHandler : public app::SceneHandler {
  public:
    using SceneHandler::SceneHandler;
    std::string language() const { return languageCode(); }
    int days() const { return settings().calendar.days; }
    size_t historySize() const { return backHistory().size(); }
    bool builtHUD() const { return hasHUD(); }
};

} // namespace

// A screen reads the context it was made with, even while another app runs on screen.
TEST_F(NavigationTest, AScreenReadsTheContextItWasMadeWith) {
    app::AppContext own;
    own.runtime = context().runtime; // on the session's display world
    // The region is dropped when a screen asks for its language: en-CA reads as en.
    own.settings.language = "en-CA";
    own.settings.calendar.days = 7;
    own.backHistory.push_back({"scene_info", nlohmann::json::object()});
    const app::AppContext& running = context(); // the session's app, on screen
    ASSERT_EQ(running.settings.language, "fr");

    auto* view = platform::stage().add<platform::Group>();
    const ProbeHandler screen(own, view, nullptr);
    EXPECT_EQ(screen.language(), "en");
    EXPECT_EQ(screen.days(), 7);
    EXPECT_EQ(screen.historySize(), 1u);
    // own.hud was not set, so this is false although the running app has a HUD on the same
    // runtime.
    EXPECT_FALSE(screen.builtHUD());
    EXPECT_EQ(running.settings.calendar.days, 50) << "the running app keeps its own";
    EXPECT_TRUE(screen.params.is_object()) << "no parameters give an empty object";
    // The group was added to the running app's stage, so it has to be taken off again; the screen
    // was given a pointer to it and must not be used after this.
    view->removeSelf();
}
