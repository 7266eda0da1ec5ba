/*
 * Sets up the screen that holds the calendar grid and fits the shared header and footer to it.
 * createContent works out the height available to the grid and hands it, with a new group, to
 * SceneCalendarArchiveWidget, which draws the cells. hideHUD takes away items that this screen
 * does not use, and showHUD brings in the ones it does.
 */
#include "app/scene_calendar_archive_handler.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/hud.h"
#include "platform/runtime.h"

#include <algorithm>

namespace app {

std::unique_ptr<SceneHandler> makeSceneCalendarArchiveHandler(AppContext& app,
                                                              platform::Group* scene,
                                                              const nlohmann::json& params) {
    return std::make_unique<SceneCalendarArchiveHandler>(app, scene, params);
}

void SceneCalendarArchiveHandler::createContent() {
    const Settings& s = settings();
    const HUD& hud = theHUD();
    contentGroup = theScene->add<platform::Group>();
    contentGroup->setName("contentGroup");
    contentGroup->setPosition(s.sidePadding + s.contentPadding, hud.contentStart);
    // The footer's donate card reaches above the footer: the grid ends above it, so that no
    // cell lies under the card.
    double height = hud.contentHeight;
    if (const platform::DisplayObject* card = hud.item("footer", "archiveDonate")) {
        // yMin is measured in the card's parent, so a negative value is the part that rises above
        // the parent's origin: -30 takes 30 off the height. A card that starts at 5 takes off
        // nothing, because max keeps the height from growing.
        height -= std::max(0.0, -card->boundsInParent().yMin);
    }
    widget = std::make_unique<SceneCalendarArchiveWidget>(app, &app.runtime->scenes(), contentGroup,
                                                          s.contentWidthWithoutPadding, height);
    // The constructor only stores sizes; the grid appears with this call.
    widget->showCalendar();
}

void SceneCalendarArchiveHandler::hideHUD() {
    HUD& hud = theHUD();
    hud.updateBorderColor(0);
    hud.updateBottomBorder(true);
    hud.hideHeaderItems({"calendarButton", "settingsButton"});
    // The same test stands in showHUD with the opposite sense, so the arrow is either hidden here
    // or shown there. Change both together.
    if (hasHardwareBackKey()) {
        hud.hideHeaderItems({"backButton"});
    }
    hud.hideFooterItems({"singleDonate", "firstButton", "secondButton", "singleShare"});
}

void SceneCalendarArchiveHandler::showHUD() {
    HUD& hud = theHUD();
    hud.showHeaderItems({"infoButton", "logo1"});
    // Without a hardware back key the back arrow is the way back to the home screen.
    if (!hasHardwareBackKey()) {
        hud.showHeaderItems({"backButton"});
    }
    hud.showFooterItems({"archiveDonate", "archiveShare"});
}

void SceneCalendarArchiveHandler::addToHistory() {
    app::addToHistory(app, sceneCalendarArchive);
}

} // namespace app
