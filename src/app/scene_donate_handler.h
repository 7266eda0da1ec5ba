// The pledge and donate screen: the running total of pledged amounts kept on the device, the
// amount entry that adds to it, and the way to the organisation's donation page.
#pragma once

#include "app/navigation.h"

#include <optional>
#include <string>

namespace platform {
class Button;
class Group;
class ScrollView;
class Text;
class TextField;
} // namespace platform

namespace app {

// A typed or stored amount: optional sign, digits, optional fraction and exponent, spaces
// around; anything else (and anything too large to be a finite number) counts as 0.
double parseAmount(const std::string& text);
// The stored `pledgedAmount` of the tag "default" as a number, 0 when absent or not a number.
double storedPledgedAmount();
// An amount in its shortest form, at most 14 significant digits ("12.5", "0.3", "35").
std::string amountText(double amount);

class SceneDonateHandler : public SceneHandler {
  public:
    SceneDonateHandler(AppContext& app, platform::Group* scene, const nlohmann::json& params);

    void createContent() override;
    void hideHUD() override;
    void showHUD() override;
    void addToHistory() override;

    // mode: 0 nothing, 1 add a pledge, 2 give the total.
    void openDonate(int mode, bool pledgeButton);
    void closeDonate(int mode);

    void pledgeButtonClick();
    void donatePledgeButtonClick();
    void submitDonateButton();
    void closeDonateClick();
    void donateButtonClick();

    bool isLastDay() const;

    int sourceDay = 0;
    std::string sticker;
    bool stickerGiven = false; // from a day screen, not drawn at random
    platform::Group* contentGroup = nullptr;
    platform::Group* tabs = nullptr;
    platform::Group* tabOne = nullptr;
    platform::Group* tabTwo = nullptr;
    platform::Text* pledgedTotalValue = nullptr;
    platform::Group* donateGroup = nullptr;
    platform::TextField* donateGroupInput = nullptr;
    platform::Button* donateGroupPledgeButton = nullptr;
    platform::Button* donateGroupDonateButton = nullptr;
    int donateMode = 0;

  private:
    double createHeader();
    double createTabs(double y);
    void createTabTwo(double y);
    void createTabOne(double y);
    void createDonate();
    std::string totalLine(double total) const;
};

std::unique_ptr<SceneHandler> makeSceneDonateHandler(AppContext& app, platform::Group* scene,
                                                     const nlohmann::json& params);

} // namespace app
