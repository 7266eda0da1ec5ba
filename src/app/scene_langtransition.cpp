#include "app/scene_langtransition.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/hud.h"
#include "app/navigation.h"
#include "app/reminders.h"
#include "app/save_data.h"
#include "platform/runtime.h"

namespace app {

namespace {

class SceneLangTransition : public platform::Scene {
  public:
    explicit SceneLangTransition(AppContext& app) : app_(app) {}

    void show(platform::ScenePhase phase, const nlohmann::json& params) override {
        reloadLanguage(app_);
        if (phase != platform::ScenePhase::did) {
            return;
        }
        rebuildHUD(app_);
        // The reminders say the days' headings in the language the app shows.
        scheduleReminders(app_);
        const bool toSettings = params.is_object() && params.value("backTo", "") == sceneSettings;
        const std::string backTo = toSettings ? sceneSettings : sceneHome;
        app_.runtime->scenes().removeScene(backTo);
        // This scene is destroyed while the screen appears: nothing of it is used after. The
        // settings screen is already the last of the history.
        openScene(app_, backTo, "fade", 0,
                  toSettings ? nlohmann::json{{"backButton", true}} : nlohmann::json());
    }

  private:
    AppContext& app_;
};

} // namespace

void switchLanguage(AppContext& app, const std::string& backTo) {
    Settings& s = app.settings;
    const std::string code = languageCode(s.language) == "fr" ? "en" : "fr";
    s.userDefinedLanguage = code;
    s.language = code;
    saveLanguage(code);
    openScene(app, sceneLangTransition, "", 0, {{"backTo", backTo}});
}

void reloadLanguage(AppContext& app) {
    Settings& s = app.settings;
    const std::optional<std::string> saved = loadLanguage();
    if (!saved) {
        return;
    }
    s.language = resolveLanguage(saved, s.language);
    s.userDefinedLanguage = s.language;
}

std::unique_ptr<platform::Scene> makeSceneLangTransition(AppContext& app) {
    return std::make_unique<SceneLangTransition>(app);
}

} // namespace app
