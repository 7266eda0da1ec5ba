// The calendar grid builder: weekday header, a scroll area and one cell per day, week by week.
#pragma once

#include "app/palette.h"
#include "platform/color.h"

#include <vector>

namespace platform {
class Button;
class Group;
class ScrollView;
class SceneManager;
} // namespace platform

namespace app {

class AppContext;

class SceneCalendarArchiveWidget {
  public:
    // The days are `app`'s calendar's, dated by the calendar's own rule.
    SceneCalendarArchiveWidget(AppContext& app, platform::SceneManager* composer,
                               platform::Group* group, double width, double height);

    // Builds the weekday header, the scroll area and the cells, in this order.
    void showCalendar();
    void createDaysOfWeek();
    void createScroller();
    void createDaysOfCalendar();
    void createMonthLabel(platform::Button* cell, int month, platform::Color colour);
    // Locks the scroll area when the whole grid fits its height.
    void checkLockScroll();

    double scrollerwidth;
    double scrollerheight;
    double columnWidth;
    double circleOffset;
    int lengthOfCalendar;
    platform::Color dayBackgroundColour{1, 1, 1, 0.5};
    platform::Color dayBackgroundColourAlt{1, 1, 1, 0.3};
    platform::Color dayLabelColour = palette::darkGrey;
    platform::Color dayBackgroundColourHover = palette::purple;
    platform::Color dayLabelColourHover = palette::white;
    std::vector<std::vector<platform::Button*>> dateMatrix;
    int currentRow = 1;

    platform::ScrollView* scroller = nullptr;
    platform::Group* daysOfWeek = nullptr;

    platform::SceneManager* composer;

  private:
    AppContext& app_;
    platform::Group* group_;
};

} // namespace app
