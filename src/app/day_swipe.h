// Day-to-day swiping: the transparent layer over the day screen's tab areas that turns a
// horizontal move into the previous or next day and hands vertical ones to the visible area.
#pragma once

#include "platform/input.h"

#include <functional>

namespace platform {
class Group;
class Rect;
class ScrollView;
class Stage;
} // namespace platform

namespace app {

class HUD;
struct Settings;

// A move is horizontal when twice its vertical distance is less than its horizontal distance.
bool isHorizontalMove(const platform::TouchEvent& event);
// The distance a swipe has to pass: a fifth of the visible width.
double swipeDistance(const Settings& s);

class DaySwipe {
  public:
    struct Hooks {
        std::function<platform::ScrollView*()> visibleArea; // the tab area on show
        std::function<void()> previousDay;
        std::function<void()> nextDay;
    };
    // Makes the layer at the top-left of `contentGroup`: cw wide, as high as the screen less
    // the header and footer. The touches it takes are held on the HUD's stage.
    DaySwipe(const Settings& s, const HUD& hud, platform::Group& contentGroup, Hooks hooks);

    // startSwipe on the layer: added when the screen has shown, removed when it starts to hide.
    void addListener();
    void removeListener();
    bool startSwipe(const platform::TouchEvent& event);
    // The touch listener of each tab area.
    void scrollviewScrollListener(const platform::TouchEvent& event);

    platform::Rect* swipeLayer = nullptr;
    bool hasBegun = false; // armed for the current touch

  private:
    const Settings& settings_; // the screen's: its width sets the swipe distance
    platform::Stage& stage_;
    Hooks hooks_;
    platform::ListenerId listener_ = 0;
};

} // namespace app
