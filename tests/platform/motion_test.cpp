/*
 * Drives tweens, timers and frame hooks by the clock of a headless host, so no test waits on real
 * time. Each test hands work to Motion, advances the host by some milliseconds and then checks the
 * rectangle, a counter or the number still pending. Motion and the stage come from the same
 * runtime of a host built anew for each test.
 */
#include "platform/headless_host.h"
#include "platform/shapes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The host stays the first member: members initialise in order, and the other two are taken from
// its runtime.
struct MotionFixture : ::testing::Test {
    HeadlessHost host{displayMetricsFor(640, 960)};
    Motion& motion = host.runtime().motion();
    Rect* rect = host.runtime().stage().add<Rect>(10, 10);
};

Tween tween(double time, Easing easing = Easing::linear) {
    Tween t;
    t.time = time;
    t.easing = easing;
    return t;
}

} // namespace

TEST_F(MotionFixture, TweensFollowTheClockExactlyWithEachEasing) {
    struct Case {
        Easing easing;
        double atQuarter; // share of the way after a quarter of the time
    };
    // At a quarter of the time linear gives 0.25, inCubic 0.25 cubed = 0.015625 and outQuad 1 -
    // 0.75 squared = 0.4375.
    for (Case c : {Case{Easing::linear, 0.25}, Case{Easing::inCubic, 0.015625},
                   Case{Easing::outQuad, 0.4375}}) {
        rect->setX(0);
        Tween t = tween(400, c.easing);
        t.x = 100.0;
        bool done = false;
        t.onComplete = [&] { done = true; };
        motion.to(rect, t);
        host.advance(100);
        EXPECT_NEAR(rect->x(), 100 * c.atQuarter, 1e-9);
        // 100 + 299 = 399 of 400 ms, one short of completion.
        host.advance(299);
        EXPECT_FALSE(done);
        host.advance(1);
        EXPECT_TRUE(done);
        EXPECT_DOUBLE_EQ(rect->x(), 100);
    }
}

TEST_F(MotionFixture, DefaultDurationDelayAlphaAndFill) {
    Tween t;
    t.alpha = 0.0;
    t.fill = Color{0, 1, 0, 1};
    t.delay = 100;
    rect->setFillColor({1, 0, 0, 1});
    motion.to(rect, t);
    host.advance(100);
    EXPECT_DOUBLE_EQ(rect->alpha(), 1); // the delay is not over yet
    // 350 ms less the 100 ms delay is 250, half of a default duration of 500 ms.
    host.advance(250);
    EXPECT_NEAR(rect->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(rect->fillColor().r, 0.5, 1e-9);
    EXPECT_NEAR(rect->fillColor().g, 0.5, 1e-9);
    host.advance(250);
    EXPECT_DOUBLE_EQ(rect->alpha(), 0);
    EXPECT_EQ(rect->fillColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(motion.pendingTweens(), 0);
}

TEST_F(MotionFixture, CancelByHandleObjectAndTag) {
    auto* other = host.runtime().stage().add<Rect>(10, 10);
    auto* third = host.runtime().stage().add<Rect>(10, 10);
    int completions = 0;
    auto start = [&](DisplayObject* o, const std::string& tag) {
        Tween t = tween(200);
        t.x = 100.0;
        t.tag = tag;
        t.onComplete = [&] { ++completions; };
        return motion.to(o, t);
    };
    const TweenHandle h = start(third, "");
    start(rect, "single");
    start(other, "single");
    start(other, "hud");
    // Half of the 200 ms takes each x halfway to 100, hence the 50 checked at the end.
    host.advance(100);
    motion.cancel(h);
    EXPECT_EQ(motion.pendingTweens(), 3);
    // Of the three left, the tag takes one on rect and one on other; "hud" remains.
    motion.cancelTag("single");
    EXPECT_EQ(motion.pendingTweens(), 1);
    EXPECT_EQ(motion.tweensOf(other), 1);
    motion.cancel(other);
    EXPECT_EQ(motion.pendingTweens(), 0);
    host.advance(200);
    EXPECT_EQ(completions, 0);
    EXPECT_DOUBLE_EQ(rect->x(), 50); // left where it was stopped
    EXPECT_DOUBLE_EQ(third->x(), 50);
}

TEST_F(MotionFixture, TimersFireInDueOrderAndCanBeCancelled) {
    std::vector<int> fired;
    motion.performWithDelay(30, [&] { fired.push_back(30); });
    motion.performWithDelay(10, [&] {
        fired.push_back(10);
        // Posted while the timer due at 10 fires, it runs within the same advance, ahead of the
        // one due at 30.
        motion.performWithDelay(0, [&] { fired.push_back(11); }); // due at once
    });
    const TimerHandle cancelled = motion.performWithDelay(20, [&] { fired.push_back(20); });
    motion.cancelTimer(cancelled);
    host.advance(9);
    EXPECT_TRUE(fired.empty());
    host.advance(30);
    EXPECT_EQ(fired, (std::vector<int>{10, 11, 30}));
    EXPECT_EQ(motion.pendingTimers(), 0);
}

TEST_F(MotionFixture, CompletionMayStartTweensAndRemoveObjects) {
    Tween first = tween(100);
    first.x = 50.0;
    first.onComplete = [&] {
        Tween second = tween(100);
        second.y = 50.0;
        second.onComplete = [&] { rect->removeSelf(); };
        motion.to(rect, second);
    };
    motion.to(rect, first);
    // The second completion removes the rectangle, so the raw pointer cannot be used to ask
    // whether it still exists.
    WeakRef<Rect> ref(rect);
    host.settle();
    EXPECT_FALSE(ref);
    EXPECT_EQ(motion.pendingTweens(), 0);
    EXPECT_GE(host.now(), 200);
}

TEST_F(MotionFixture, FrameHooksRunOncePerFrameAtSixtyFramesPerSecond) {
    int frames = 0;
    const FrameHookId id = motion.addFrameHook([&](double) { ++frames; });
    host.advance(1000);
    EXPECT_EQ(frames, 60);
    motion.removeFrameHook(id);
    host.advance(100);
    EXPECT_EQ(frames, 60);
}
