// The empty scene a language switch passes through: it rebuilds the header and footer and the
// screen the switch was made on (the home or settings screen) in the new language.
#pragma once

#include <memory>
#include <string>

namespace platform {
class Scene;
}

namespace app {

class AppContext;

// The transition scene of `app`: the language, HUD and reminders it renews are the app's.
std::unique_ptr<platform::Scene> makeSceneLangTransition(AppContext& app);

// The home screen's and the settings screen's language switch: the other language, saved, then
// the transition back to `backTo` (scene_home or scene_settings).
void switchLanguage(AppContext& app, const std::string& backTo);

// Reads the saved language into `userDefinedLanguage` and `language` (a missing file keeps
// the language in force).
void reloadLanguage(AppContext& app);

} // namespace app
