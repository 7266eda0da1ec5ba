/*
 * Pairs scene names with the factories that build their handlers, so adding a screen to this table
 * takes one more row and its header.
 */
#include "app/scene_registry.h"

#include "app/scene_calendar_archive_handler.h"
#include "app/scene_calendar_single_handler.h"
#include "app/scene_donate_handler.h"
#include "app/scene_home_handler.h"
#include "app/scene_info_handler.h"
#include "app/scene_settings_handler.h"

namespace app {

const std::vector<SceneHandlerEntry>& sceneHandlerTable() {
    // Built on the first call and kept until the program ends, so callers can hold on to the
    // returned reference.
    static const std::vector<SceneHandlerEntry> table = {
        {sceneHome, makeSceneHomeHandler},
        {sceneCalendarArchive, makeSceneCalendarArchiveHandler},
        {sceneCalendarSingle, makeSceneCalendarSingleHandler},
        {sceneCalendarSingleAlt, makeSceneCalendarSingleAltHandler},
        {sceneDonate, makeSceneDonateHandler},
        {sceneInfo, makeSceneInfoHandler},
        {sceneSettings, makeSceneSettingsHandler},
    };
    return table;
}

} // namespace app
