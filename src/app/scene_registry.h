// The table of screens: each scene name with the factory of its handler.
#pragma once

#include "app/navigation.h"

#include <string>
#include <vector>

namespace app {

struct SceneHandlerEntry {
    std::string sceneName;
    HandlerFactory factory;
};

// Every screen of the app but the language transition.
const std::vector<SceneHandlerEntry>& sceneHandlerTable();

} // namespace app
