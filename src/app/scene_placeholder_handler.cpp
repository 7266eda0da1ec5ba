#include "app/scene_placeholder_handler.h"

#include "app/global.h"
#include "app/hud.h"
#include "platform/display_object.h"
#include "platform/log.h"
#include "platform/text.h"

namespace app {

namespace {

class ScenePlaceholderHandler : public SceneHandler {
  public:
    ScenePlaceholderHandler(std::string sceneName, platform::Group* scene,
                            const nlohmann::json& params)
        : SceneHandler(scene, params), name_(std::move(sceneName)) {}

    void createContent() override {
        platform::log("WARNING: " + name_ + ": this screen is not built yet, showing a placeholder.");
        const Settings& s = settings();
        auto* text = theScene->add<platform::WrappedText>(
            name_ + "\n" + params.dump(), s.fontMed, 14, s.cw - 40, platform::Color{0.2, 0.2, 0.2, 1},
            platform::TextAlign::center);
        text->setAnchor(0.5, 0.5);
        text->setPosition(s.sidePadding + s.cw / 2, s.topPadding + s.ch / 2);
    }
    void hideHUD() override {
        HUD& hud = theHUD();
        hud.updateBottomBorder(true);
        hud.hideHeaderItems({"calendarButton"});
        hud.hideFooterItems({"firstButton", "secondButton", "archiveShare", "singleShare",
                             "singleDonate", "archiveDonate"});
    }
    void showHUD() override { theHUD().showHeaderItems({"backButton", "infoButton"}); }
    void addToHistory() override {
        nlohmann::json meta = nlohmann::json::object();
        if (params.contains("dayNo") && name_ != sceneDonate) {
            meta["dayNo"] = params["dayNo"];
        }
        app::addToHistory(name_, meta);
    }

  private:
    std::string name_;
};

} // namespace

std::unique_ptr<SceneHandler> makeScenePlaceholderHandler(const std::string& sceneName,
                                                          platform::Group* scene,
                                                          const nlohmann::json& params) {
    return std::make_unique<ScenePlaceholderHandler>(sceneName, scene, params);
}

} // namespace app
