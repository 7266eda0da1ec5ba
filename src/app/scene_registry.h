// The table of screens: each scene name with the factory of its handler (null: not built yet).
#pragma once

#include "app/navigation.h"

#include <string>
#include <vector>

namespace app {

struct SceneHandlerEntry {
    std::string sceneName;
    HandlerFactory factory; // empty: the placeholder screen stands in
};

// Every screen of the app but the language transition.
const std::vector<SceneHandlerEntry>& sceneHandlerTable();

} // namespace app
