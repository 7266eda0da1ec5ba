// The info screen: a page of rich text about the calendar and the campaign, and a close button
// standing exactly where the header's info button stands.
#pragma once

#include "app/navigation.h"
#include "tovik/text_styles.h"

namespace app {

class SceneInfoHandler : public SceneHandler {
  public:
    using SceneHandler::SceneHandler;
    void createContent() override;
    void hideHUD() override;
    void showHUD() override;
    void addToHistory() override;

    void createHeader();

    platform::Group* contentGroup = nullptr;
    platform::Group* headerGroup = nullptr;
    tovik::TextStyles textStyles;
};

// The header of the info and settings screens: a group over the scene holding a close button where
// the header's info button stands (going back), hidden until showCloseHeader fades it in with the
// header's back arrow.
platform::Group* createCloseHeader(AppContext& app, platform::Group* scene, const HUD& hud);
void showCloseHeader(const AppContext& app, HUD& hud, platform::Group* header);

std::unique_ptr<SceneHandler> makeSceneInfoHandler(AppContext& app, platform::Group* scene,
                                                   const nlohmann::json& params);

} // namespace app
