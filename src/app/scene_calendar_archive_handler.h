// The calendar grid screen: every day of the calendar, week by week; a tap opens that day.
#pragma once

#include "app/navigation.h"
#include "app/scene_calendar_archive_widget.h"

namespace app {

class SceneCalendarArchiveHandler : public SceneHandler {
  public:
    using SceneHandler::SceneHandler;
    void createContent() override;
    void hideHUD() override;
    void showHUD() override;
    void addToHistory() override;

    platform::Group* contentGroup = nullptr;
    std::unique_ptr<SceneCalendarArchiveWidget> widget;
};

std::unique_ptr<SceneHandler> makeSceneCalendarArchiveHandler(AppContext& app,
                                                              platform::Group* scene,
                                                              const nlohmann::json& params);

} // namespace app
