/*
 * Checks that push state belongs to a runtime: listeners, registration requests, launch arguments
 * and the OneSignal handler. The free functions of platform::push and platform::onesignal take no
 * runtime; they act on the current one, which is the one built last and still alive. Tests
 * therefore build a second Runtime while the first lives, see that it starts empty, and in two of
 * them let it go at the end of a block to find the first one's state unchanged.
 */
#include "platform/application.h"
#include "platform/device.h"
#include "platform/headless_host.h"
#include "platform/log.h"
#include "platform/onesignal_plugin.h"
#include "platform/push.h"
#include "platform/runtime.h"

#include <gtest/gtest.h>

TEST(PushEvents, RegistrationAndRemoteEventsReachEveryListenerOfTheRunningRuntime) {
    platform::ensureApplication();
    platform::Runtime runtime(platform::displayMetricsFor(640, 1136));
    std::vector<nlohmann::json> seen;
    const int id = platform::push::addListener([&](const auto& e) { seen.push_back(e); });
    platform::push::deliverRegistration("tok-123456");
    platform::push::deliverRemote({{"alert", "Day 10"}, {"custom", {{"pw", {{"p", "abc"}}}}}});
    // A payload that is not an object still reaches the listener, as an event with nothing but its
    // type.
    platform::push::deliverRemote("not an object");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (nlohmann::json{{"type", "remoteRegistration"}, {"token", "tok-123456"}}));
    EXPECT_EQ(seen[1]["type"], "remote");
    EXPECT_EQ(seen[1]["custom"]["pw"]["p"], "abc");
    EXPECT_EQ(seen[2], (nlohmann::json{{"type", "remote"}}));

    platform::push::removeListener(id);
    platform::push::deliverRegistration("again");
    EXPECT_EQ(seen.size(), 3u);

    platform::push::registerForRemoteNotifications();
    EXPECT_EQ(platform::push::registrationRequests(), 1);

    // Another runtime (a host's restart) has listeners and requests of its own; removing an id of
    // the runtime that went does nothing to it, and without a runtime at all neither.
    const int old = platform::push::addListener([&](const auto& e) { seen.push_back(e); });
    {
        // Current until the closing brace; its destruction puts the outer runtime back in force,
        // with its listener and its one request still counted.
        platform::Runtime restarted(platform::displayMetricsFor(640, 1136));
        EXPECT_EQ(platform::push::registrationRequests(), 0);
        std::vector<nlohmann::json> fresh;
        const int id2 = platform::push::addListener([&](const auto& e) { fresh.push_back(e); });
        EXPECT_NE(id2, old) << "ids are never the same twice";
        // The id belongs to the outer runtime, so nothing is removed here, and its listener is not
        // lost there either: the "back" event below brings seen from 3 to 4.
        platform::push::removeListener(old);
        platform::push::deliverRegistration("fresh");
        EXPECT_EQ(fresh.size(), 1u);
        EXPECT_EQ(seen.size(), 3u) << "the older runtime's listener is not called";
    }
    platform::push::deliverRegistration("back");
    EXPECT_EQ(seen.size(), 4u) << "and still listens on its own runtime";
    EXPECT_EQ(platform::push::registrationRequests(), 1);
}

TEST(PushEvents, LaunchArgumentsAreTheRuntimesAndARestartKeepsThem) {
    platform::ensureApplication();
    platform::HeadlessHost host;
    EXPECT_TRUE(platform::push::launchArguments().is_null()) << "a runtime starts with none";
    const nlohmann::json launch = {{"notification", {{"type", "remote"}}}};
    host.runtime().setLaunchArguments(launch);
    // The second round restarts a runtime that itself got its arguments through a restart, so they
    // must be carried on each time, not just from the first.
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(platform::push::launchArguments(), launch) << start;
        // The request is carried out while the host advances and puts a new runtime in place, so
        // host.runtime() is asked for afresh each time; a reference kept across the advance would
        // refer to the old one.
        host.runtime().requestRestart(host.runtime().metrics());
        host.advance(16);
        ASSERT_FALSE(host.runtime().restartRequest()) << "restarted on a new runtime";
    }
    EXPECT_EQ(platform::push::launchArguments(), launch);
    platform::Runtime other(platform::displayMetricsFor(640, 1136));
    EXPECT_TRUE(platform::push::launchArguments().is_null())
        << "another runtime's launch is its own";
}

TEST(PushEvents, OneSignalPluginHandsNotificationsToItsHandlerOnceInitialised) {
    platform::ensureApplication();
    platform::Runtime runtime(platform::displayMetricsFor(640, 1136));
    platform::setLogEcho(false);
    platform::LogCapture capture;
    // Before init a delivery returns false and logs a warning, which the capture holds while echo
    // is off.
    EXPECT_FALSE(platform::onesignal::deliver("early", std::nullopt));
    EXPECT_TRUE(capture.contains("not initialised"));

    std::vector<std::string> got;
    // The handler folds its three arguments into one string, so a single comparison checks them
    // all. Data {"discount":1} with false gives the message and the dumped JSON; no data and no
    // flag gives "Plain active", which shows that the flag defaults to true.
    platform::onesignal::init("9a1b2c3d-0000-4000-8000-123456789abc", "12345678901",
                              [&](const std::string& message, const auto& data, bool active) {
                                  got.push_back(message + (data ? " " + data->dump() : "") +
                                                (active ? " active" : ""));
                              });
    EXPECT_TRUE(platform::onesignal::initRecord().initialised);
    EXPECT_EQ(platform::onesignal::initRecord().googleProjectNumber, "12345678901");
    EXPECT_TRUE(platform::onesignal::deliver("Hello", nlohmann::json{{"discount", 1}}, false));
    EXPECT_TRUE(platform::onesignal::deliver("Plain", std::nullopt));
    EXPECT_EQ(got, (std::vector<std::string>{"Hello {\"discount\":1}", "Plain active"}));
    {
        platform::Runtime restarted(platform::displayMetricsFor(640, 1136));
        EXPECT_FALSE(platform::onesignal::initRecord().initialised)
            << "a new runtime starts afresh";
        EXPECT_FALSE(platform::onesignal::deliver("to nobody", std::nullopt));
    }
    // The outer runtime's handler answers again without another init, making three messages; "to
    // nobody" never reached it.
    EXPECT_TRUE(platform::onesignal::deliver("Again", std::nullopt));
    EXPECT_EQ(got.size(), 3u);
    platform::setLogEcho(true);
}

TEST(PushEvents, SamplePayloadTakesTheFormOfTheCurrentDevice) {
    platform::Runtime running(platform::displayMetricsFor(640, 1136)); // the device is its own
    platform::setCurrentDevice(std::string("iphone-16x9"));
    // The same text and value take two shapes: the iPhone profile nests the value under custom,
    // pw, p, the Android one under bundle, p.
    EXPECT_EQ(platform::push::samplePayload("Day 10", "abc"),
              (nlohmann::json{{"alert", "Day 10"}, {"custom", {{"pw", {{"p", "abc"}}}}}}));
    platform::setCurrentDevice(std::string("android-5x3"));
    EXPECT_EQ(platform::push::samplePayload("Day 10", "abc")["bundle"]["p"], "abc");
    // A device handed over wins over the current one, either way round.
    const auto iphone = platform::deviceProfile("iphone-16x9");
    // The profile is optional, so the test stops here if the name is unknown, before it is
    // dereferenced.
    ASSERT_TRUE(iphone);
    // The current device is still android-5x3, so the iPhone shape can come only from the
    // argument.
    EXPECT_EQ(platform::push::samplePayload("Day 10", "abc", *iphone)["custom"]["pw"]["p"], "abc");
    platform::setCurrentDevice(std::string("iphone-16x9"));
    const auto android = platform::deviceProfile("android-5x3");
    ASSERT_TRUE(android);
    EXPECT_EQ(platform::push::samplePayload("Day 10", "abc", *android),
              (nlohmann::json{{"alert", "Day 10"}, {"bundle", {{"p", "abc"}}}}));
}
