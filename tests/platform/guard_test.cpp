// What the app runs from the event loop may throw: the throw is logged with where it happened,
// and every other timer, tween, listener and answer still runs.
#include "platform/events.h"
#include "platform/headless_host.h"
#include "platform/log.h"
#include "platform/shapes.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

namespace {

// The exceptions here are thrown on purpose, so the log's echo is off while a test runs and back
// on afterwards; capture still gets the lines the tests look for. host stands before runtime
// because the reference is taken from it.
struct GuardFixture : ::testing::Test {
    void SetUp() override { setLogEcho(false); }
    void TearDown() override { setLogEcho(true); }
    HeadlessHost host{displayMetricsFor(640, 960)};
    Runtime& runtime = host.runtime();
    LogCapture capture;
};

// Being noreturn lets a lambda that must return bool end in this call without a return statement.
[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(what);
}

} // namespace

TEST_F(GuardFixture, ThrowsFromTimersAndTweensAreLoggedAndTheClockGoesOn) {
    int ran = 0;
    runtime.motion().performWithDelay(10, [] { fail("timer broke"); });
    runtime.motion().performWithDelay(20, [&] { ++ran; });
    Rect* rect = runtime.stage().add<Rect>(10, 10);
    Tween t;
    t.time = 30;
    t.x = 50.0;
    t.onComplete = [] { fail("tween broke"); };
    runtime.motion().to(rect, t);
    // Starts at 40, after the first tween has ended at 30, and is done at 70, inside the 100 that
    // the clock is advanced. Its target of 80 is therefore where rect ends up.
    Tween after;
    after.time = 30;
    after.delay = 40;
    after.x = 80.0;
    after.onComplete = [&] { ++ran; };
    runtime.motion().to(rect, after);
    host.advance(100);

    EXPECT_EQ(ran, 2) << "the timer and the tween after the throwing ones";
    EXPECT_DOUBLE_EQ(rect->x(), 80);
    EXPECT_TRUE(capture.contains("[platform] exception in timer: timer broke"));
    EXPECT_TRUE(capture.contains("[platform] exception in tween completion: tween broke"));
}

TEST_F(GuardFixture, AThrowingListenerStopsNothingElse) {
    // The tap goes to the object behind once the one in front has thrown.
    Rect* behind = runtime.stage().add<Rect>(100, 100);
    Rect* target = runtime.stage().add<Rect>(100, 100);
    int taps = 0;
    target->addTapListener([](const TapEvent&) -> bool { fail("tap broke"); });
    behind->addTapListener([&](const TapEvent&) {
        ++taps;
        return true;
    });
    int events = 0;
    // The throwing listener is added first and so runs first; the count of 1 below shows that the
    // one after it was still called.
    events::addListener("ping", [](const nlohmann::json&) { fail("event broke"); });
    events::addListener("ping", [&](const nlohmann::json&) { ++events; });

    // One tap before the event and one after it: the front object throws both times, and behind
    // gets both taps.
    host.tap(50, 50);
    events::dispatch("ping");
    host.tap(50, 50);

    EXPECT_EQ(taps, 2) << "a throwing listener counts as not handling the tap";
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(capture.contains("[platform] exception in tap listener: tap broke"));
    EXPECT_TRUE(capture.contains("[platform] exception in event listener: event broke"));
}
