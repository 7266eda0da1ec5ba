#include "app/scene_langtransition.h"

#include "app/global.h"
#include "app/hud.h"
#include "app/navigation.h"
#include "app/save_data.h"
#include "platform/runtime.h"

namespace app {

namespace {

class SceneLangTransition : public platform::Scene {
  public:
    void show(platform::ScenePhase phase, const nlohmann::json&) override {
        reloadLanguage();
        if (phase != platform::ScenePhase::did) {
            return;
        }
        rebuildHUD();
        platform::scenes().removeScene(sceneHome);
        // This scene is destroyed while the home screen appears: nothing of it is used after.
        openScene(sceneHome, "fade", 0);
    }
};

} // namespace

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
