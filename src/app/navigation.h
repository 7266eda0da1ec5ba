// Screen navigation: the scene pattern every screen follows, the back history, the hardware back
// key and the header and footer buttons that open screens or web pages.
#pragma once

#include "app/content.h"
#include "platform/input.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {
class Group;
class SceneManager;
class Stage;
struct SceneOptions;
} // namespace platform

namespace app {

class AppContext;
class HUD;
class SaveData;
class Strings;
struct BackHistoryEntry;
struct Settings;

// What a screen is: the scene pattern calls these by phase; a screen overrides what it needs.
class SceneHandler {
  public:
    SceneHandler(AppContext& app, platform::Group* scene, const nlohmann::json& params);
    virtual ~SceneHandler() = default;
    SceneHandler(const SceneHandler&) = delete;
    SceneHandler& operator=(const SceneHandler&) = delete;

    virtual void createContent() {}
    virtual void hideHUD() {}
    virtual void showHUD() {}
    virtual void addToHistory() {}
    virtual void createDelayedContent() {}
    virtual void addEventListeners() {}
    virtual void removeEventListeners() {}
    virtual void destroy() {}
    // The back key first closes what lies over the screen (an entry, an overlay), as a phone
    // closes its keyboard or a dialog first: true when something was closed.
    virtual bool closeOnBack() { return false; }

    AppContext& app;                     // the app the screen belongs to
    platform::Group* theScene = nullptr; // the scene's view: everything the screen builds
    platform::Stage* theStage = nullptr;
    nlohmann::json params; // an object, empty when opened without parameters

  protected:
    // The screen's own app state, by the names the app's modules use: a screen reads its
    // context, never the running app's.
    Settings& settings() const;
    Strings& strings() const;
    SaveData& saveData() const;
    HUD& theHUD() const; // built on first use, as at start-up
    bool hasHUD() const;
    std::vector<BackHistoryEntry>& backHistory() const;
    std::string languageCode() const; // the first two characters of the language
};

// The day screen's operations the header, footer and sharing call on it.
class DayScreenHandler : public SceneHandler {
  public:
    using SceneHandler::SceneHandler;
    // Shows tab 0 or 1 (the footer's tab buttons).
    virtual void showTabByIndex(int index) = 0;
    virtual int dayNo() const = 0;
    virtual std::string sticker() const = 0;
    // The shown day's record, for sharing; null while none is loaded.
    virtual const DayRecord* dayRecord() const = 0;
};

using HandlerFactory = std::function<std::unique_ptr<SceneHandler>(
    AppContext& app, platform::Group* scene, const nlohmann::json&)>;

// Scene names.
constexpr const char* sceneHome = "scene_home";
constexpr const char* sceneCalendarArchive = "scene_calendar_archive";
constexpr const char* sceneCalendarSingle = "scene_calendar_single";
constexpr const char* sceneCalendarSingleAlt = "scene_calendar_single_alt";
constexpr const char* sceneDonate = "scene_donate";
constexpr const char* sceneInfo = "scene_info";
constexpr const char* sceneLangTransition = "scene_langtransition";
constexpr const char* sceneSettings = "scene_settings";

// Registers every scene of the app with the scene manager: the screens of sceneHandlerTable()
// through the scene pattern, and the language transition scene.
// Each handler is made with `app`.
void registerAppScenes(platform::SceneManager& manager, AppContext& app);

// Opens a scene: effect "fade", "slideLeft", "slideRight" or "" (none), time in ms. While a
// transition runs the request is ignored (logged), so that a second tap or a back key never
// lands half way: the screen and the history always agree.
void openScene(AppContext& app, const std::string& name, const std::string& effect, double time,
               const nlohmann::json& params = nullptr);
// The transition of a scene change: as asked, or with reduced motion a cross-fade of 100 ms
// (none when none was asked).
platform::SceneOptions sceneOptions(const AppContext& app, const std::string& effect, double time,
                                    const nlohmann::json& params = nullptr);
// The reader asked for reduced motion.
bool reducedMotion(const AppContext& app);
// A fade of the app's own (header items, tabs): its time, or 100 ms with reduced motion.
double fadeTime(const AppContext& app, double ms);
// True while one screen slides or fades into another on the app's runtime.
bool inTransition(const AppContext& app);
// The phones without a hardware back key (the iPhone and iPad ones) show a back arrow instead.
bool hasHardwareBackKey();
// What the app's runtime shows: the scene's name (empty before start), its handler (null for
// the language transition or before start), and that handler as a day screen (null on any
// other screen).
std::string currentSceneName(const AppContext& app);
SceneHandler* currentSceneHandler(const AppContext& app);
DayScreenHandler* currentDayScreen(const AppContext& app);

// The back history, oldest first; the last entry is the screen on show.
struct BackHistoryEntry {
    std::string name;
    nlohmann::json meta; // always holds "backButton": true
};
// The history is the app's (AppContext::backHistory).
void addToHistory(AppContext& app, const std::string& name, nlohmann::json meta = nullptr);
void goBack(AppContext& app);
bool sceneLoadedViaBackButton(const nlohmann::json& params);
// Touch handler: goes back when the touch ends (the info screen's close button).
bool handleBackButton(AppContext& app, const platform::TouchEvent& event);
// The hardware key listener: the back key going up goes back and is always consumed.
bool handleAndroidBackButton(AppContext& app, const platform::KeyEvent& event);
// The empty history and the back key listener on the app's stage (start-up).
void installBackKey(AppContext& app);

// The header and footer buttons (touch handlers acting on release; logoClicked on a tap).
bool infoButtonPressed(AppContext& app, const platform::TouchEvent& event);
bool settingsButtonPressed(AppContext& app, const platform::TouchEvent& event);
bool calendarButtonPressed(AppContext& app, const platform::TouchEvent& event);
// The header back arrow: the calendar grid, or the home screen when the grid is on show.
bool backArrowPressed(AppContext& app, const platform::TouchEvent& event);
bool giveButtonPressed(AppContext& app, const platform::TouchEvent& event);
bool donateClicked(AppContext& app, const platform::TouchEvent& event);
bool logoClicked(AppContext& app, const platform::TapEvent& event);

} // namespace app
