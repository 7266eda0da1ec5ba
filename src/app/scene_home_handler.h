// The home screen: the large logo, today's date square, the grid button and the language switch.
#pragma once

#include "app/navigation.h"
#include "platform/display_object.h"
#include "platform/wallclock.h"

#include <vector>

namespace app {

class SceneHomeHandler : public SceneHandler {
  public:
    using SceneHandler::SceneHandler;
    void createContent() override;
    void hideHUD() override;
    void showHUD() override;
    void addToHistory() override;
    void destroy() override;
    // The back key closes the overlay.
    bool closeOnBack() override;

    void createHomeButtons(double top);
    void createHomeOverlay();
    // Shows the overlay that says when the calendar starts, or that it has ended.
    void openHomeOverlay();
    void keepInsideFrame(const std::vector<platform::DisplayObject*>& objects,
                         const platform::Bounds& bounds);

    int theDayNo = 1;
    bool ended = false; // the calendar is over for this year
    platform::Group* contentGroup = nullptr;
    platform::Group* homeOverlayGroup = nullptr;
};

std::unique_ptr<SceneHandler> makeSceneHomeHandler(AppContext& app, platform::Group* scene,
                                                   const nlohmann::json& params);

// The home screen's touch handlers (on release).
bool homeGridClicked(AppContext& app, const platform::TouchEvent& event);
bool languageBtnClicked(AppContext& app, const platform::TouchEvent& event);

} // namespace app
