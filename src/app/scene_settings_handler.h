// The settings screen: the reader's language, text size, reading theme, reduced motion and daily
// reminder, a new try at the push registration when it failed, and resetting the pledge total.
#pragma once

#include "app/navigation.h"

#include <map>
#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace app {

class SceneSettingsHandler : public SceneHandler {
  public:
    using SceneHandler::SceneHandler;
    void createContent() override;
    void hideHUD() override;
    void showHUD() override;
    void addToHistory() override;

    // What a tap on a row's control does: the next value, saved and applied at once.
    void rowTapped(const std::string& name);
    void reminderMoved(int minutes);

    platform::Group* contentGroup = nullptr;
    platform::Group* headerGroup = nullptr;

  private:
    double addRow(platform::Group& rows, double y, const std::string& name,
                  const std::string& label, double width);
    void addReminderButtons(platform::Group& rows, double y, double right);
    void showValues();
    void settingChanged(const std::string& name);
    void confirmReset();

    struct Row {
        platform::Button* control;
        std::string label;
        platform::Text* value;
    };
    std::map<std::string, Row> rows_;
    platform::Button* earlier_ = nullptr;
    platform::Button* later_ = nullptr;
};

std::unique_ptr<SceneHandler> makeSceneSettingsHandler(AppContext& app, platform::Group* scene,
                                                       const nlohmann::json& params);

} // namespace app
