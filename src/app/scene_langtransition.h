// The empty scene a language switch passes through: it rebuilds the header and footer and the
// home screen in the new language.
#pragma once

#include <memory>

namespace platform {
class Scene;
}

namespace app {

std::unique_ptr<platform::Scene> makeSceneLangTransition();

// Reads the saved language into `userDefinedLanguage` and `language` (a missing file keeps
// the language in force).
void reloadLanguage();

} // namespace app
