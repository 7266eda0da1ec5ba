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

std::unique_ptr<SceneHandler> makeSceneInfoHandler(AppContext& app, platform::Group* scene,
                                                   const nlohmann::json& params);

} // namespace app
