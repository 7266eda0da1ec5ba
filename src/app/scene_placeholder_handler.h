// The plain screen that stands in for a screen whose handler is not built yet.
#pragma once

#include "app/navigation.h"

namespace app {

std::unique_ptr<SceneHandler> makeScenePlaceholderHandler(const std::string& sceneName,
                                                          platform::Group* scene,
                                                          const nlohmann::json& params);

} // namespace app
