/*
 * Sends touches, taps, drags and keys through a headless stage and checks which listener hears
 * them, and in what order. A touch goes to the focused object if there is one, else from the front
 * object to the back until a listener returns true, and last to the runtime listeners. Most tests
 * write to a shared log of names and phases and compare it whole, so a call too many fails as
 * surely as a missing one. Scrolling is checked through the same input, since a ScrollView takes
 * part in hit testing and focus.
 */
#include "platform/headless_host.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct InputFixture : ::testing::Test {
    HeadlessHost host{displayMetricsFor(640, 960)};
    Stage& stage = host.runtime().stage();
    // Filled in the order the listeners run; a test clears it before the step it wants to look at
    // alone.
    std::vector<std::string> seen;

    // Adds a rectangle in front of those already there that logs each touch as "name:phase" and
    // answers with consume, so false lets the touch go on to what lies behind. The listener copies
    // name because it runs long after this call has returned.
    Rect* layer(const std::string& name, double x, double y, double w, double h, bool consume) {
        auto* r = stage.add<Rect>(w, h);
        r->setName(name);
        r->setPosition(x, y);
        r->addTouchListener([this, name, consume](const TouchEvent& e) {
            seen.push_back(name + ":" + phaseName(e.phase));
            return consume;
        });
        return r;
    }
};

} // namespace

TEST_F(InputFixture, TouchesGoFrontToBackUntilAListenerHandlesThem) {
    layer("back", 0, 0, 100, 100, true);
    // Added last, so it is in front. It declines the touch, back handles it, and the runtime
    // listener therefore hears nothing of the first touch.
    layer("front", 0, 0, 100, 100, false);
    stage.addRuntimeTouchListener([this](const TouchEvent& e) {
        seen.push_back(std::string("runtime:") + phaseName(e.phase));
        return true;
    });
    stage.dispatchTouch(TouchPhase::began, 50, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"front:began", "back:began"}));
    seen.clear();
    stage.dispatchTouch(TouchPhase::ended, 150, 150); // outside both: the runtime listener
    EXPECT_EQ(seen, (std::vector<std::string>{"runtime:ended"}));
}

TEST_F(InputFixture, HitTestingSkipsHiddenAndTransparentUnlessHitTestable) {
    auto* back = layer("back", 0, 0, 100, 100, true);
    auto* front = layer("front", 0, 0, 100, 100, true);
    struct Case {
        double alpha;
        bool visible;
        bool hitTestable;
        bool touchable;
        // The layer expected to hear the touch first; both consume, so it is also the only one.
        const char* first;
    };
    // An untouchable object takes nothing, however visible (something fading out).
    for (Case c : {Case{1, true, false, true, "front"}, Case{0, true, false, true, "back"},
                   Case{1, false, false, true, "back"}, Case{0, true, true, true, "front"},
                   Case{1, false, true, true, "front"}, Case{1, true, false, false, "back"},
                   Case{0.5, true, true, false, "back"}}) {
        front->setAlpha(c.alpha);
        front->setVisible(c.visible);
        front->setHitTestable(c.hitTestable);
        front->setTouchable(c.touchable);
        seen.clear();
        stage.dispatchTouch(TouchPhase::began, 10, 10);
        // Ends the touch just begun, so the next case starts with none in progress.
        stage.dispatchTouch(TouchPhase::cancelled, 10, 10);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), std::string(c.first) + ":began")
            << "alpha " << c.alpha << " visible " << c.visible << " hitTestable " << c.hitTestable
            << " touchable " << c.touchable;
    }
    // The last case left front untouchable; it has to take touches again to be what the touches
    // below fall through to.
    front->setTouchable(true);
    // A transparent group hides its children from touches.
    auto* group = stage.add<Group>();
    auto* child = group->add<Rect>(100, 100);
    child->addTouchListener([this](const TouchEvent&) {
        seen.push_back("child");
        return true;
    });
    group->setAlpha(0);
    seen.clear();
    stage.dispatchTouch(TouchPhase::began, 10, 10);
    stage.dispatchTouch(TouchPhase::cancelled, 10, 10);
    EXPECT_NE(seen.front(), "child");
    // An untouchable group hides its children from touches and taps too.
    group->setAlpha(1);
    // Alpha is back at 1, so being untouchable is now the only thing that keeps the touch from the
    // child.
    group->setTouchable(false);
    child->addTapListener([this](const TapEvent&) {
        seen.push_back("child tap");
        return true;
    });
    seen.clear();
    stage.dispatchTouch(TouchPhase::began, 10, 10);
    // Lifting on the same spot would make a tap, so this covers the child's tap listener as well.
    stage.dispatchTouch(TouchPhase::ended, 10, 10);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "child"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "child tap"), 0);
    EXPECT_EQ(back->parent(), &stage);
}

TEST_F(InputFixture, TapsFollowATouchThatStayedOnTheSpot) {
    auto* r = layer("swipe", 0, 0, 100, 100, true); // takes touches, not taps
    auto* link = stage.add<Rect>(50, 50);
    // The link lies behind the swipe layer: the layer handles the touch, yet the tap still finds
    // the link, because the layer has no tap listener.
    link->toBack();
    int taps = 0;
    link->addTapListener([&](const TapEvent& e) {
        EXPECT_EQ(e.target, link);
        ++taps;
        return true;
    });
    host.tap(20, 20);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"swipe:began", "swipe:ended"}));
    host.drag(20, 20, 80, 20); // moved: no tap
    EXPECT_EQ(taps, 1);
    EXPECT_NE(r, nullptr);
}

TEST_F(InputFixture, FocusCaptureSendsTheRestOfATouchToOneObject) {
    // This logging listener declines each touch; the one added next takes the focus and handles
    // it.
    auto* a = layer("a", 0, 0, 100, 100, false);
    layer("b", 200, 0, 100, 100, true);
    a->addTouchListener([this, a](const TouchEvent& e) {
        if (e.phase == TouchPhase::began) {
            stage.setFocus(a);
        }
        return true;
    });
    stage.dispatchTouch(TouchPhase::began, 50, 50);
    stage.dispatchTouch(TouchPhase::moved, 250, 50); // over b, still a's
    stage.dispatchTouch(TouchPhase::ended, 250, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
    EXPECT_EQ(stage.focus(), nullptr); // released when the touch ends
    seen.clear();
    // With the focus gone, position decides again, so the same spot that belonged to a a moment
    // ago now reaches b.
    stage.dispatchTouch(TouchPhase::began, 250, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"b:began"}));
}

TEST_F(InputFixture, SwipeLayerAndScrollViewHandATouchBackAndForth) {
    ScrollViewOptions options;
    options.width = 320;
    options.height = 300;
    std::vector<std::string> scrollSeen;
    // The scroll view's listener needs the layer, which is made only after the view so as to lie
    // in front; capturing this pointer by reference lets it be filled in later.
    Rect* swipe = nullptr;
    options.listener = [&](const TouchEvent& e) {
        scrollSeen.push_back(phaseName(e.phase));
        const double dx = std::abs(e.x - e.xStart);
        const double dy = std::abs(e.y - e.yStart);
        // Gives the touch back when it has gone further across than down and less than 64 down.
        // The move to (300, 190) is 200 across and qualifies; the one to (100, 120) is 0 across
        // and stays with the view.
        if (e.phase == TouchPhase::moved && dy < dx && dy < 64) {
            stage.setFocus(swipe, e.id); // hand the touch back
        }
        return true;
    };
    auto* scroll = stage.add<ScrollView>(options);
    auto* tall = scroll->add<Rect>(320, 1000);
    EXPECT_EQ(tall->parent(), scroll->content());
    swipe = layer("swipe", 0, 0, 320, 300, false);
    // Fully transparent, so it hides nothing, but hit-testable, so it still gets the touches
    // first.
    swipe->setAlpha(0);
    swipe->setHitTestable(true);
    swipe->addTouchListener([&](const TouchEvent& e) {
        const double dx = std::abs(e.x - e.xStart);
        const double dy = std::abs(e.y - e.yStart);
        // The view takes over unless the move is more than twice as far across as down. From (100,
        // 200) to (100, 150), dx is 0 and dy is 50: 100 < 0 is false, so it does.
        if (e.phase == TouchPhase::moved && !(dy * 2 < dx)) {
            scroll->takeFocus(e);
        }
        return true;
    });
    stage.dispatchTouch(TouchPhase::began, 100, 200);
    stage.dispatchTouch(TouchPhase::moved, 100, 150); // vertical: the scroll view takes it
    // Taking the focus starts the touch anew for the view: its listener hears began, though the
    // finger went down on the layer.
    EXPECT_EQ(scrollSeen, (std::vector<std::string>{"began"}));
    EXPECT_EQ(stage.focus(), scroll);
    stage.dispatchTouch(TouchPhase::moved, 100, 120);
    // 120 - 150 = -30; measured from the first touch at 200 it would be -80.
    EXPECT_NEAR(scroll->scrollY(), -30, 1e-9);        // dragged from where it took over
    stage.dispatchTouch(TouchPhase::moved, 300, 190); // sideways again: back to the layer
    EXPECT_EQ(stage.focus(), swipe);
    seen.clear();
    stage.dispatchTouch(TouchPhase::moved, 310, 190);
    stage.dispatchTouch(TouchPhase::ended, 310, 190);
    EXPECT_EQ(seen, (std::vector<std::string>{"swipe:moved", "swipe:ended"}));
    // The view hears no end when it gives the touch away; the move that did so is its last event.
    EXPECT_EQ(scrollSeen.back(), "moved");
}

TEST_F(InputFixture, ScrollViewClampsClipsLocksAndCoasts) {
    ScrollViewOptions options;
    options.width = 200;
    options.height = 100;
    auto* scroll = stage.add<ScrollView>(options);
    scroll->setPosition(0, 100);
    // Content 400 high in a view 100 high can scroll by 300, so scrollY runs from 0 at the top to
    // -300 at the end.
    scroll->add<Rect>(200, 400);
    auto* below = stage.add<Rect>(200, 100); // drawn under the view, but outside it
    below->toBack();
    below->setPosition(0, 250);
    int belowTouches = 0;
    // Counts and always returns true, so the two phases of one touch make 2.
    below->addTouchListener([&](const TouchEvent&) { return ++belowTouches > 0; });
    // The view covers y 100 to 200 and its content would reach 500, so 260 is over the content but
    // outside the view, and inside below, which starts at 250.
    host.touch(TouchPhase::began, 50, 260); // content reaches here, but is clipped
    host.touch(TouchPhase::ended, 50, 260);
    EXPECT_EQ(belowTouches, 2);
    host.drag(50, 190, 50, -500, 100, 5); // far past the end
    EXPECT_NEAR(scroll->scrollY(), -300, 1e-9);
    host.drag(50, 110, 50, 900, 100, 5);
    EXPECT_NEAR(scroll->scrollY(), 0, 1e-9);
    // A quick flick keeps moving after the finger lifts, then stops.
    host.drag(50, 190, 50, 150, 50, 5);
    const double lifted = scroll->scrollY();
    host.advance(300);
    // Scrolling on is downwards in value, so coasting makes scrollY smaller.
    EXPECT_LT(scroll->scrollY(), lifted);
    host.settle();
    EXPECT_FALSE(scroll->isMoving());
    // Read after settling; while the view still coasts, the comparison below would prove nothing
    // about the lock.
    const double rest = scroll->scrollY();
    scroll->setLocked(true);
    host.drag(50, 190, 50, 110, 100, 5);
    EXPECT_DOUBLE_EQ(scroll->scrollY(), rest);
}

TEST_F(InputFixture, KeyListenersNewestFirstReportHandled) {
    std::vector<std::string> keys;
    stage.addKeyListener([&](const KeyEvent& e) {
        keys.push_back("old:" + e.keyName + ":" + e.phase);
        return e.keyName == "back";
    });
    // Added second but asked first; it returns false, so the older listener gets each key as well.
    const ListenerId id = stage.addKeyListener([&](const KeyEvent& e) {
        keys.push_back("new:" + e.keyName + ":" + e.phase);
        return false;
    });
    // Sends both down and up, and counts as handled because the older listener returns true for
    // back; neither does so for volumeUp.
    EXPECT_TRUE(host.key("back"));
    EXPECT_FALSE(host.keyPhase("volumeUp", "down"));
    stage.removeRuntimeListener(id);
    EXPECT_TRUE(stage.dispatchKey("back", "up"));
    EXPECT_EQ(keys, (std::vector<std::string>{"new:back:down", "old:back:down", "new:back:up",
                                              "old:back:up", "new:volumeUp:down",
                                              "old:volumeUp:down", "old:back:up"}));
}
