/*
 * Fills the scene with a single centred label and answers the calls navigation makes on a screen
 * handler. The constructor settles the day number and tries to load that day's record; the HUD
 * methods, the history entry and the accessors then work from those stored values. Most methods
 * branch on isDayScene, because day screens use other header and footer items and carry a day
 * number into the history.
 */
#include "app/scene_placeholder_handler.h"

#include "app/content.h"
#include "app/global.h"
#include "app/hud.h"
#include "app/share.h"
#include "platform/display_object.h"
#include "platform/log.h"
#include "platform/text.h"

namespace app {

namespace {

// A plain page naming the screen, with the header and footer that screen asks for, so that
// every route into and out of it works before the screen itself exists.
class ScenePlaceholderHandler : public DayScreenHandler {
  public:
    // name_ and dayNo_ have to be settled before loadContent runs, as they decide whether and
    // which record is loaded. Without a usable dayNo, a day scene loads day 1.
    ScenePlaceholderHandler(std::string sceneName, platform::Group* scene,
                            const nlohmann::json& params)
        : DayScreenHandler(scene, params), name_(std::move(sceneName)) {
        // contains() is false for null or non-object parameters, so those keep the default day. A
        // dayNo given as text, such as "5", is ignored as well.
        if (params.contains("dayNo") && params["dayNo"].is_number_integer()) {
            dayNo_ = params["dayNo"].get<int>();
        }
        if (isDayScene(name_) && loadContent(dayNo_, settings().language, record_)) {
            hasRecord_ = true;
        }
    }

    void createContent() override {
        platform::log("WARNING: " + name_ +
                      ": this screen is not built yet, showing a placeholder.");
        const Settings& s = settings();
        std::string text = name_;
        if (isDayScene(name_)) {
            text += "\nday " + std::to_string(dayNo_);
        }
        auto* label = theScene->add<platform::WrappedText>(text, s.fontMed, 16, s.cw - 40,
                                                           platform::Color{0.2, 0.2, 0.2, 1},
                                                           platform::TextAlign::center);
        label->setAnchor(0.5, 0.5);
        // With the anchor at its middle, the label is centred in the content area: a sidePadding
        // of 10 and a cw of 300 give x = 160.
        label->setPosition(s.sidePadding + s.cw / 2, s.topPadding + s.ch / 2);
    }

    void hideHUD() override {
        HUD& hud = theHUD();
        if (isDayScene(name_)) {
            // Day screens switch the border on here, while the other screens switch it off in
            // showHUD.
            hud.updateBottomBorder(true);
            hud.hideHeaderItems({"calendarButton"});
            hud.hideFooterItems({"archiveDonate", "archiveShare"});
            // A record without a week number falls back to 0.
            hud.updateBorderColor(record_.weekNumber().value_or(0));
            return;
        }
        hud.hideHeaderItems({"calendarButton", "infoButton"});
        hud.hideFooterItems({"firstButton", "secondButton", "archiveShare", "singleShare",
                             "singleDonate", "archiveDonate"});
    }

    void showHUD() override {
        HUD& hud = theHUD();
        if (isDayScene(name_)) {
            hud.showHeaderItems({"backButton", "infoButton", "logo1"});
            hud.showFooterItems({"singleDonate", "firstButton", "secondButton", "singleShare"});
            return;
        }
        hud.updateBottomBorder(false);
        hud.showHeaderItems({"backButton"});
        hud.updateBorderColor(7);
    }

    void addToHistory() override {
        // Starts as an empty object, not null, so a screen without a day still records {}. The
        // dayNo key is the one the constructor reads back.
        nlohmann::json meta = nlohmann::json::object();
        if (isDayScene(name_)) {
            meta["dayNo"] = dayNo_;
        }
        app::addToHistory(name_, meta);
    }

    void showTabByIndex(int) override {}
    int dayNo() const override { return dayNo_; }
    std::string sticker() const override { return record_.sticker.value_or(""); }
    // Null tells the caller that no record was loaded. Otherwise the pointer leads into this
    // handler and is valid only as long as the handler lives.
    const DayRecord* dayRecord() const override { return hasRecord_ ? &record_ : nullptr; }

  private:
    std::string name_;
    int dayNo_ = 1;
    DayRecord record_;
    // Set only after loadContent succeeds, so a record that failed to load is not handed out by
    // dayRecord.
    bool hasRecord_ = false;
};

} // namespace

std::unique_ptr<SceneHandler> makeScenePlaceholderHandler(const std::string& sceneName,
                                                          platform::Group* scene,
                                                          const nlohmann::json& params) {
    return std::make_unique<ScenePlaceholderHandler>(sceneName, scene, params);
}

} // namespace app
