/*
 * Turns a sideways finger move into a change of day while leaving other moves to the tab area on
 * show. A touch changes hands through the stage's focus: startSwipe passes it to the area, and
 * scrollviewScrollListener gives it back to the layer when the move turns sideways. Both share
 * hasBegun, armed when a touch begins on the layer and cleared once the day changes, the move
 * proves a scroll or the touch ends.
 */
#include "app/day_swipe.h"

#include "app/global.h"
#include "app/hud.h"
#include "platform/runtime.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"

#include <cmath>

namespace app {

namespace {

double dxOf(const platform::TouchEvent& e) {
    return std::abs(e.x - e.xStart);
}
double dyOf(const platform::TouchEvent& e) {
    return std::abs(e.y - e.yStart);
}

bool finished(const platform::TouchEvent& e) {
    return e.phase == platform::TouchPhase::ended || e.phase == platform::TouchPhase::cancelled;
}

} // namespace

bool isHorizontalMove(const platform::TouchEvent& event) {
    // With 100 across, 49 down is horizontal and 50 is not.
    return dyOf(event) * 2 < dxOf(event);
}

double swipeDistance(const Settings& s) {
    return s.cw / 5;
}

DaySwipe::DaySwipe(const Settings& s, const HUD& hud, platform::Group& contentGroup, Hooks hooks)
    : settings_(s), stage_(*hud.theStage), hooks_(std::move(hooks)) {
    swipeLayer = contentGroup.add<platform::Rect>(s.cw, s.ch - hud.footerHeight - hud.headerHeight,
                                                  platform::Color{1, 1, 1, 0});
    swipeLayer->setName("swipeLayer");
    swipeLayer->setAlpha(0);
    swipeLayer->setHitTestable(true);
    // A surface for the finger's sideways moves, with nothing to read or press.
    swipeLayer->setHiddenFromReaders(true);
}

void DaySwipe::addListener() {
    // A listener id of 0 means none is attached, so repeated calls add only one.
    if (listener_) {
        return;
    }
    listener_ = swipeLayer->addTouchListener(
        [this](const platform::TouchEvent& event) { return startSwipe(event); });
}

void DaySwipe::removeListener() {
    if (!listener_) {
        return;
    }
    swipeLayer->removeListener(listener_);
    listener_ = 0;
}

bool DaySwipe::startSwipe(const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::began) {
        hasBegun = true;
        stage_.setFocus(swipeLayer, event.id);
        return true;
    }
    if (finished(event)) {
        hasBegun = false;
        // The area may hold the focus by now; only the layer's own is released.
        if (stage_.focus(event.id) == swipeLayer) {
            stage_.setFocus(nullptr, event.id);
        }
        return true;
    }
    const bool horizontal = isHorizontalMove(event);
    const bool farEnough = dxOf(event) > swipeDistance(settings_);
    if (horizontal && event.x > event.xStart && farEnough && hasBegun) {
        // Disarmed before the hook runs, so later moves of the same touch do not change the day
        // again.
        hasBegun = false;
        hooks_.previousDay();
        return true;
    }
    if (horizontal && event.x < event.xStart && farEnough && hasBegun) {
        hasBegun = false;
        hooks_.nextDay();
        return true;
    }
    if (horizontal && hasBegun) {
        return true; // wait for more movement
    }
    // Reached by a move that is not horizontal, or by one arriving after the touch was disarmed.
    if (platform::ScrollView* area = hooks_.visibleArea()) {
        area->takeFocus(event);
    }
    return true;
}

void DaySwipe::scrollviewScrollListener(const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::began) {
        return; // the area keeps the touch
    }
    if (finished(event)) {
        hasBegun = false;
        return;
    }
    const double dx = dxOf(event);
    const double dy = dyOf(event);
    // Looser than isHorizontalMove: 50 across and 40 down returns the touch to the layer at a
    // width of 320, where the limit is 64.
    if (dy < dx && dy < swipeDistance(settings_)) {
        stage_.setFocus(swipeLayer, event.id);
        return;
    }
    if (dx < 2 * dy) {
        hasBegun = false; // a scroll: this touch can no longer change the day
    }
}

} // namespace app
