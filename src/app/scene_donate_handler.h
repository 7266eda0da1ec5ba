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
class WrappedText;
} // namespace platform

namespace app {

// A typed or stored amount: optional sign, digits, optional fraction and exponent, spaces
// around; anything else (and anything too large to be a finite number) counts as 0.
double parseAmount(const std::string& text);
// The stored `pledgedAmount` of the tag "default" in `data` as a number, 0 when absent or not a
// number.
double storedPledgedAmount(const SaveData& data);
// An amount in its shortest form, at most 14 significant digits ("12.5", "0.3", "35"): the
// stored form.
std::string amountText(double amount);

// The largest amount one pledge may add.
constexpr double maxPledge = 1000000;
// Above this a stored total is not believed (a damaged file): it counts as 0.
constexpr double maxPledgedTotal = 1e12;
// A typed pledge: digits with a dot or a comma before at most two decimals, spaces around, from
// 0 to maxPledge. Nothing for any other text; an empty text is 0.
std::optional<double> readPledge(const std::string& typed);
// An amount as the language writes money: "12,50 $" and "1 000 $" in French (no-break space
// before the sign, thin no-break spaces between thousands), "$12.50" and "$1,000" in English;
// two decimals unless the amount is whole.
std::string moneyText(double amount, const std::string& language);
// A scene parameter that should hold a day number: the day (1 to `days`), or 0 when it is not
// one.
int dayNumberParam(const nlohmann::json& value, int days);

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
    // The back key closes the amount entry, keeping what was typed.
    bool closeOnBack() override;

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
    platform::WrappedText* donateGroupMessage =
        nullptr; // under the field when an amount is refused
    platform::Button* donateGroupPledgeButton = nullptr;
    platform::Button* donateGroupDonateButton = nullptr;
    int donateMode = 0;
    bool keepTypedAmount = false; // the entry was closed by the back key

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
