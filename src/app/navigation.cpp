/*
 * Runs the app's screens through one scene class, which passes the scene manager's create, show,
 * hide and destroy calls on to a handler made by the screen's factory. The buttons, the back key
 * and goBack change screens through openScene, which drops a request while a transition runs. What
 * they share lies in AppContext: the runtime, the HUD and the back history. A screen enters the
 * history when it is shown, not when it is asked for, and a screen reopened by goBack carries a
 * mark that keeps it from being entered twice.
 */
#include "app/navigation.h"

#include "app/app_context.h"
#include "app/hud.h"
#include "app/scene_langtransition.h"
#include "app/scene_registry.h"
#include "app/share.h"
#include "app/strings.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/runtime.h"

#include <algorithm>
#include <cassert>

namespace app {

namespace {

// The one scene class of every screen: it forwards each phase to its handler.
class HandlerScene : public platform::Scene {
  public:
    HandlerScene(AppContext& app, HandlerFactory factory)
        : app_(app), factory_(std::move(factory)) {}

    // createContent is a call of its own after the factory returns: a virtual call from the
    // SceneHandler constructor would not reach the screen's override.
    void create(const nlohmann::json& params) override {
        sceneHandler = factory_(app_, view(), params);
        sceneHandler->createContent();
    }
    void show(platform::ScenePhase phase, const nlohmann::json& params) override {
        // There is no handler before create or after destroy, so a late phase call does nothing.
        if (!sceneHandler) {
            return;
        }
        if (phase == platform::ScenePhase::will) {
            sceneHandler->hideHUD();
            return;
        }
        sceneHandler->showHUD();
        // A screen reached by going back is already the last history entry. From [home, info],
        // goBack pops info and reopens home with the mark; adding it here would give [home, home],
        // and the next back would lead from home to home.
        if (!sceneLoadedViaBackButton(params)) {
            sceneHandler->addToHistory();
        }
        sceneHandler->createDelayedContent();
        sceneHandler->addEventListeners();
        // Every screen is built anew on each visit: only the one on show stays alive.
        app_.runtime->scenes().removeHidden();
    }
    void hide(platform::ScenePhase phase) override {
        // Listeners go as the screen starts to leave, while its handler and content still exist.
        if (sceneHandler && phase == platform::ScenePhase::will) {
            sceneHandler->removeEventListeners();
        }
    }
    void destroy() override {
        if (sceneHandler) {
            sceneHandler->destroy();
            sceneHandler.reset();
        }
    }

    // Public so that currentSceneHandler can reach it from the scene manager's current scene; null
    // outside the span from create to destroy.
    std::unique_ptr<SceneHandler> sceneHandler;

  private:
    AppContext& app_;
    HandlerFactory factory_;
};

constexpr double reducedMotionMs = 100;

// Buttons act on the end of a touch only, so a cancelled touch opens nothing, though its handler
// still consumes it.
bool released(const platform::TouchEvent& event) {
    return event.phase == platform::TouchPhase::ended;
}

} // namespace

// Parameters that are not an object, such as openScene's default null, become an empty object, so
// screens can look up keys without checking the type first.
SceneHandler::SceneHandler(AppContext& context, platform::Group* scene, const nlohmann::json& p)
    : app(context), theScene(scene), theStage(&context.runtime->stage()),
      params(p.is_object() ? p : nlohmann::json::object()) {}

Settings& SceneHandler::settings() const {
    return app.settings;
}
Strings& SceneHandler::strings() const {
    return app.strings;
}
SaveData& SceneHandler::saveData() const {
    return app.saveData;
}
// Builds the HUD when there is none, even from this const method, since it changes the context and
// not the handler. Ask hasHUD first where a missing HUD should stay missing, as after
// LentcalApp::stop.
HUD& SceneHandler::theHUD() const {
    if (!app.hud) {
        app.hud = std::make_unique<HUD>(app);
    }
    return *app.hud;
}
bool SceneHandler::hasHUD() const {
    return app.hud != nullptr;
}
std::vector<BackHistoryEntry>& SceneHandler::backHistory() const {
    return app.backHistory;
}
std::string SceneHandler::languageCode() const {
    return app::languageCode(app.settings.language);
}

// The factories hold `app` by reference, so the context must outlive the scenes registered here.
// Each factory is copied into its lambda and does not depend on the loop's variable.
void registerAppScenes(platform::SceneManager& manager, AppContext& app) {
    for (const SceneHandlerEntry& entry : sceneHandlerTable()) {
        const HandlerFactory factory = entry.factory;
        assert(factory && "every screen of the table has its handler");
        manager.registerScene(entry.sceneName, [&app, factory] {
            return std::make_unique<HandlerScene>(app, factory);
        });
    }
    manager.registerScene(sceneLangTransition, [&app] { return makeSceneLangTransition(app); });
    // Evaluated at each call, so it gives the screen on show at that moment; the record is null
    // away from the day screens.
    app.shareSceneSource = [&app] {
        DayScreenHandler* day = currentDayScreen(app);
        return ShareScene{currentSceneName(app), day ? day->dayRecord() : nullptr};
    };
}

// A refused request is not queued and the caller is not told, so a caller must not change the
// history beforehand on the assumption that the screen will open.
void openScene(AppContext& app, const std::string& name, const std::string& effect, double time,
               const nlohmann::json& params) {
    if (inTransition(app)) {
        platform::log("openScene: " + name + " ignored during a transition");
        return;
    }
    app.runtime->scenes().gotoScene(name, sceneOptions(app, effect, time, params));
}

platform::SceneOptions sceneOptions(const AppContext& app, const std::string& effect, double time,
                                    const nlohmann::json& params) {
    platform::SceneOptions options;
    options.effect = effect;
    options.time = time;
    options.params = params;
    // With reduced motion "slideLeft" at 500 ms becomes "crossFade" at 100 ms, while a 60 ms fade
    // keeps its 60 ms. An empty effect or a time of 0 stays as asked, so no animation is added.
    if (reducedMotion(app) && !effect.empty() && time > 0) {
        options.effect = "crossFade";
        options.time = std::min(time, reducedMotionMs);
    }
    return options;
}

bool reducedMotion(const AppContext& app) {
    return app.reader.reduceMotion;
}

double fadeTime(const AppContext& app, double ms) {
    return reducedMotion(app) ? std::min(ms, reducedMotionMs) : ms;
}

bool inTransition(const AppContext& app) {
    return app.runtime && app.runtime->scenes().inTransition();
}

bool hasHardwareBackKey() {
    return platform::currentDevice().platformName != "iPhone OS";
}

std::string currentSceneName(const AppContext& app) {
    return app.runtime ? app.runtime->scenes().currentSceneName() : std::string();
}

SceneHandler* currentSceneHandler(const AppContext& app) {
    if (!app.runtime) {
        return nullptr;
    }
    // The cast gives null for a scene of another class, such as the language transition, and for
    // no current scene.
    auto* scene = dynamic_cast<HandlerScene*>(app.runtime->scenes().currentScene());
    return scene ? scene->sceneHandler.get() : nullptr;
}

DayScreenHandler* currentDayScreen(const AppContext& app) {
    if (!isDayScene(currentSceneName(app))) {
        return nullptr;
    }
    return dynamic_cast<DayScreenHandler*>(currentSceneHandler(app));
}

// The mark is written over whatever `meta` held, because goBack hands this same object to the
// reopened screen as its parameters.
void addToHistory(AppContext& app, const std::string& name, nlohmann::json meta) {
    if (!meta.is_object()) {
        meta = nlohmann::json::object();
    }
    meta["backButton"] = true;
    app.backHistory.push_back({name, std::move(meta)});
}

void goBack(AppContext& app) {
    // This test must precede pop_back: openScene would refuse the change too, but by then the
    // history would have lost the entry of the screen still on show.
    if (inTransition(app)) {
        platform::log("goBack: ignored during a transition");
        return;
    }
    auto& history = app.backHistory;
    // The last entry is the screen on show, so going back takes at least two.
    if (history.size() <= 1) {
        platform::log("Can't go back from here");
        return;
    }
    history.pop_back();
    const BackHistoryEntry& previous = history.back();
    openScene(app, previous.name, "slideRight", 350, previous.meta);
}

// Only the boolean true counts as the mark. The contains test must come first, since operator[] on
// a const JSON object requires the key to exist.
bool sceneLoadedViaBackButton(const nlohmann::json& params) {
    return params.is_object() && params.contains("backButton") && params["backButton"] == true;
}

bool handleBackButton(AppContext& app, const platform::TouchEvent& event) {
    if (released(event)) {
        goBack(app);
    }
    return true;
}

bool handleAndroidBackButton(AppContext& app, const platform::KeyEvent& event) {
    const bool backKey = event.keyName == "back" || event.keyName == "deleteBack";
    if (!backKey) {
        return false;
    }
    if (event.phase == "up") {
        platform::log("Android Back Button Pressed");
        // During a transition no handler is asked to close anything; goBack then logs and leaves
        // the history alone, and the key is still consumed.
        SceneHandler* handler = inTransition(app) ? nullptr : currentSceneHandler(app);
        if (handler && handler->closeOnBack()) {
            return true;
        }
        goBack(app);
        return true;
    }
    return false;
}

void installBackKey(AppContext& app) {
    app.backHistory.clear();
    app.runtime->stage().addKeyListener(
        [&app](const platform::KeyEvent& event) { return handleAndroidBackButton(app, event); });
}

bool infoButtonPressed(AppContext& app, const platform::TouchEvent& event) {
    if (released(event)) {
        openScene(app, sceneInfo, "slideLeft", 500);
    }
    return true;
}

bool settingsButtonPressed(AppContext& app, const platform::TouchEvent& event) {
    if (released(event)) {
        openScene(app, sceneSettings, "slideLeft", 500);
    }
    return true;
}

bool calendarButtonPressed(AppContext& app, const platform::TouchEvent& event) {
    if (released(event)) {
        openScene(app, sceneCalendarArchive, "slideRight", 500);
    }
    return true;
}

// Touch phases other than the end fall through to calendarButtonPressed, which consumes them
// without opening anything.
bool backArrowPressed(AppContext& app, const platform::TouchEvent& event) {
    if (released(event) && currentSceneName(app) == sceneCalendarArchive) {
        openScene(app, sceneHome, "slideRight", 500);
        return true;
    }
    return calendarButtonPressed(app, event);
}

bool giveButtonPressed(AppContext& app, const platform::TouchEvent& event) {
    if (!released(event)) {
        return true;
    }
    // Stays null away from the day screens, which a SceneHandler turns into an empty object; from
    // day 12 the donate screen gets sourceDay 12 and that day's sticker.
    nlohmann::json params;
    if (DayScreenHandler* day = currentDayScreen(app)) {
        params = {{"sticker", day->sticker()}, {"sourceDay", day->dayNo()}};
    }
    openScene(app, sceneDonate, "slideLeft", 500, params);
    return true;
}

bool donateClicked(AppContext& app, const platform::TouchEvent& event) {
    if (released(event)) {
        showWebPage(app.strings.text("donateLink"));
    }
    return true;
}

bool logoClicked(AppContext& app, const platform::TapEvent&) {
    showWebPage(app.strings.text("logoLink"));
    return true;
}

} // namespace app
