// The day screen: one day's heading, photo, gospel link and article in three tab areas (full
// page, article page, gospel view), shown under either of the two day scene names.
#pragma once

#include "app/content.h"
#include "app/day_swipe.h"
#include "app/navigation.h"
#include "tovik/text_styles.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Rect;
class ScrollView;
} // namespace platform

namespace app {

class SceneCalendarSingleHandler : public DayScreenHandler {
  public:
    SceneCalendarSingleHandler(std::string sceneName, AppContext& app, platform::Group* scene,
                               const nlohmann::json& params);

    void createContent() override;
    void hideHUD() override;
    void showHUD() override;
    void addToHistory() override;
    void createDelayedContent() override;
    void addEventListeners() override;
    void removeEventListeners() override;

    void showTabByIndex(int index) override;
    int dayNo() const override { return dayNo_; }
    std::string sticker() const override { return record.sticker.value_or(""); }
    const DayRecord* dayRecord() const override { return loaded ? &record : nullptr; }

    // The neighbouring days, under the other day scene name; nothing at the bounds.
    void goToPreviousDay();
    void goToNextDay();

    void createTabbedAreas();
    void createContentForScrollview(int tab);
    void finishTabbedAreas();
    void resetContent();
    void resetDelayedContent();

    const std::string& sceneName() const { return sceneName_; }

    DayRecord record;
    bool loaded = false; // the content file had a record for the day
    std::array<platform::ScrollView*, 3> tabbedAreas{};
    int currentTab = 0;
    bool alreadyLoaded = false;
    platform::Group* contentGroup = nullptr;
    std::unique_ptr<DaySwipe> swipe;
    tovik::TextStyles textStyles;
    bool textStylesLoaded = false;

  private:
    double createHeading(platform::Group& area, double y);
    double createHeadingForGospel(platform::Group& area);
    double createPhoto(platform::Group& area, double y);
    double createGospelLink(platform::Group& area, double y);
    std::string articleText(int tab);
    void createMissingDayMessage();

    std::string sceneName_;
    int dayNo_ = 0;
};

std::unique_ptr<SceneHandler> makeSceneCalendarSingleHandler(AppContext& app,
                                                             platform::Group* scene,
                                                             const nlohmann::json& params);
std::unique_ptr<SceneHandler> makeSceneCalendarSingleAltHandler(AppContext& app,
                                                                platform::Group* scene,
                                                                const nlohmann::json& params);

// "scene_calendar_single" from the alternate name, the alternate name from anything else.
std::string otherDaySceneName(const std::string& sceneName);

} // namespace app
