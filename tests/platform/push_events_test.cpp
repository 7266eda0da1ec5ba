#include "platform/device.h"
#include "platform/log.h"
#include "platform/onesignal_plugin.h"
#include "platform/push.h"

#include <gtest/gtest.h>

TEST(PushEvents, RegistrationAndRemoteEventsReachEveryListener) {
    platform::push::reset();
    std::vector<nlohmann::json> seen;
    const int id = platform::push::addListener([&](const auto& e) { seen.push_back(e); });
    platform::push::deliverRegistration("tok-123456");
    platform::push::deliverRemote({{"alert", "Day 10"}, {"custom", {{"pw", {{"p", "abc"}}}}}});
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
    platform::push::setLaunchArguments({{"notification", {{"type", "remote"}}}});
    EXPECT_EQ(platform::push::launchArguments()["notification"]["type"], "remote");
    platform::push::reset();
    EXPECT_TRUE(platform::push::launchArguments().is_null());
    EXPECT_EQ(platform::push::registrationRequests(), 0);
}

TEST(PushEvents, OneSignalPluginHandsNotificationsToItsHandlerOnceInitialised) {
    platform::onesignal::reset();
    platform::setLogEcho(false);
    platform::LogCapture capture;
    EXPECT_FALSE(platform::onesignal::deliver("early", std::nullopt));
    EXPECT_TRUE(capture.contains("not initialised"));

    std::vector<std::string> got;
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
    platform::onesignal::reset();
    platform::setLogEcho(true);
}

TEST(PushEvents, SamplePayloadTakesTheFormOfTheCurrentDevice) {
    const platform::DeviceInfo saved = platform::currentDevice();
    platform::setCurrentDevice(std::string("iphone-16x9"));
    EXPECT_EQ(platform::push::samplePayload("Day 10", "abc"),
              (nlohmann::json{{"alert", "Day 10"}, {"custom", {{"pw", {{"p", "abc"}}}}}}));
    platform::setCurrentDevice(std::string("android-5x3"));
    EXPECT_EQ(platform::push::samplePayload("Day 10", "abc")["bundle"]["p"], "abc");
    platform::setCurrentDevice(saved);
}
