// The header, footer and frame that stay in place while screens slide underneath: `theHUD`.
#pragma once

#include "platform/input.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class DisplayObject;
class Group;
class Stage;
} // namespace platform

namespace app {

class AppContext;
struct Settings;

// The items the screens show and hide, each in its section.
enum class HudItem {
    backButton,
    calendarButton,
    infoButton,
    settingsButton,
    logo1,
    archiveDonate,
    archiveShare,
    firstButton,
    secondButton,
    singleDonate,
    singleShare,
    topBorder,
    leftBorder,
    rightBorder,
    bottomBorder,
};

// The item a section ("header", "footer" or "overlay") calls `name`; any other name is logged
// as an error and gives none.
std::optional<HudItem> hudItemNamed(const std::string& section, const std::string& name);

class HUD {
  public:
    explicit HUD(AppContext& app);
    ~HUD();
    HUD(const HUD&) = delete;
    HUD& operator=(const HUD&) = delete;

    // Builds the background, the overlay, the header and the footer, in this order.
    void createContent();
    // Takes the four groups off the display (before a new HUD replaces this one).
    void removeContent();

    // section: "header", "footer" or "overlay"; names that are not items of the section are
    // logged and skipped.
    void updateItemVisibility(const std::string& section, const std::vector<std::string>& names,
                              bool visible, bool animate = true);
    void updateAllItemVisibility(const std::string& section, bool visible, bool animate = true);
    void showHeaderItems(const std::vector<std::string>& names, bool animate = true);
    void hideHeaderItems(const std::vector<std::string>& names, bool animate = true);
    void showFooterItems(const std::vector<std::string>& names, bool animate = true);
    void hideFooterItems(const std::vector<std::string>& names, bool animate = true);
    void hideHeader(bool animate = true);
    void showFooter(bool animate = true);
    void hideFooter(bool animate = true);
    // Raises the bottom border behind the footer (true) or lowers it to a thin band (false).
    void updateBottomBorder(bool raised);
    // Recolours the frame for a week over 500 ms.
    void updateBorderColor(int week);

    // The item of a section by name, or null.
    platform::DisplayObject* item(const std::string& section, const std::string& name) const;

    platform::Stage* theStage = nullptr;
    double headerHeight = 75;
    double footerHeight = 60;
    std::map<std::string, std::map<std::string, platform::DisplayObject*>> hideableItems;
    std::vector<platform::Button*> tabButtons;
    platform::Group* backgroundGroup = nullptr;
    platform::Group* overlayGroup = nullptr;
    platform::Group* headerGroup = nullptr;
    platform::Group* footerGroup = nullptr;
    double contentStart = 75;
    double contentHeight = 0;
    double contentEnd = 0;

  private:
    // The app state the HUD is part of.
    AppContext& app_;
    const Settings& settings() const;
    // A picture of the page's language: "images/FR_name" or "images/EN_name".
    std::string languagePicture(const std::string& name) const;
    // A text of the strings in the HUD's language (what readers call its items).
    std::string text(const std::string& key) const;

    void createBackground();
    void createOverlay();
    void createHeader();
    void createFooter();
    // Returns the left edge of the leftmost share button's touch area, in footer coordinates.
    double createShareButtons();
    void setItemVisible(const std::string& tag, platform::DisplayObject* object, bool visible,
                        bool animate);
};

// Creates and builds `app`'s HUD (AppContext::hud) on the stage of the app's runtime.
void buildHUD(AppContext& app);
// Removes the app's HUD's groups and builds a new one (after a language switch).
void rebuildHUD(AppContext& app);

// The footer tab buttons (index 0 and 1): on release, the app's day screen shows that tab.
bool handleButtonPressed(AppContext& app, const platform::TouchEvent& event, int buttonIndex);

} // namespace app
