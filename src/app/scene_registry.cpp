#include "app/scene_registry.h"

#include "app/scene_calendar_archive_handler.h"
#include "app/scene_home_handler.h"
#include "app/scene_info_handler.h"

namespace app {

// The day screen and the pledge and donate screen add their factories here when they exist;
// until then the placeholder screen stands in for them.
const std::vector<SceneHandlerEntry>& sceneHandlerTable() {
    static const std::vector<SceneHandlerEntry> table = {
        {sceneHome, makeSceneHomeHandler},
        {sceneCalendarArchive, makeSceneCalendarArchiveHandler},
        {sceneCalendarSingle, nullptr},
        {sceneCalendarSingleAlt, nullptr},
        {sceneDonate, nullptr},
        {sceneInfo, makeSceneInfoHandler},
    };
    return table;
}

} // namespace app
