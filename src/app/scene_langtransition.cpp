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
    void show(platform::ScenePhase phase, const nlohmann::json& params) override {
        reloadLanguage();
        if (phase != platform::ScenePhase::did) {
            return;
        }
        rebuildHUD();
        // The reminders say the days' headings in the language the app shows.
        scheduleReminders(appContext());
        const bool toSettings = params.is_object() && params.value("backTo", "") == sceneSettings;
        const std::string backTo = toSettings ? sceneSettings : sceneHome;
        platform::scenes().removeScene(backTo);
        // This scene is destroyed while the screen appears: nothing of it is used after. The
        // settings screen is already the last of the history.
        openScene(backTo, "fade", 0,
                  toSettings ? nlohmann::json{{"backButton", true}} : nlohmann::json());
    }
};

} // namespace

void switchLanguage(const std::string& backTo) {
    Settings& s = settings();
    const std::string code = languageCode() == "fr" ? "en" : "fr";
    s.userDefinedLanguage = code;
    s.language = code;
    saveLanguage(code);
    openScene(sceneLangTransition, "", 0, {{"backTo", backTo}});
}

void reloadLanguage() {
    Settings& s = settings();
    const std::optional<std::string> saved = loadLanguage();
    if (!saved) {
        return;
    }
    s.language = resolveLanguage(saved, s.language);
    s.userDefinedLanguage = s.language;
}

std::unique_ptr<platform::Scene> makeSceneLangTransition() {
    return std::make_unique<SceneLangTransition>();
}

} // namespace app
