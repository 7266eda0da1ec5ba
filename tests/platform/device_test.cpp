/*
 * Checks how a device is described and which runtime holds it. Pixel sizes become content areas,
 * profile names become device descriptions, and setCurrentDevice changes the device of the runtime
 * now running, which currentDevice then reads. That device is shared state, so the order in which
 * runtimes are made and destroyed decides what each call sees.
 */
#include "platform/device.h"
#include "platform/headless_host.h"
#include "platform/runtime.h"

#include <gtest/gtest.h>

TEST(Device, ContentAreaFollowsThePixelRatio) {
    struct Case {
        int w, h;
        double cw, ch;
    };
    // Tall screens keep a width of 320 and round the height down: 320 x 1920 / 1080 = 568.9 gives
    // 568. Screens squatter than 3:2 keep a height of 480 and widen instead: 480 x 768 / 1024 =
    // 360.
    const Case cases[] = {
        {1080, 1920, 320, 568}, // 16:9
        {640, 1136, 320, 568},  // 16:9
        {768, 1024, 360, 480},  // 4:3
        {640, 960, 320, 480},   // exactly 3:2
        {800, 1280, 320, 512},  // 16:10
        {480, 800, 320, 533},   // 5:3
        {1000, 1000, 480, 480}, // square
    };
    for (const Case& c : cases) {
        const platform::ContentArea area = platform::contentAreaFor(c.w, c.h);
        EXPECT_EQ(area.width, c.cw) << c.w << "x" << c.h;
        EXPECT_EQ(area.height, c.ch) << c.w << "x" << c.h;
    }
    // A zero width has no ratio to work from and falls back to 320 x 480.
    const platform::ContentArea none = platform::contentAreaFor(0, 960);
    EXPECT_EQ(none.width, 320);
    EXPECT_EQ(none.height, 480);
}

TEST(Device, ProfilesSetModelPlatformAndSize) {
    struct Case {
        const char* name;
        const char* model;
        const char* platformName;
        int w, h;
    };
    const Case cases[] = {
        {"iphone-3x2", "iPhone", "iPhone OS", 640, 960},
        {"iphone-16x9", "iPhone", "iPhone OS", 640, 1136},
        {"ipad-4x3", "iPad", "iPhone OS", 768, 1024},
        {"android-16x9", "Nexus 5", "Android", 1080, 1920},
        {"android-5x3", "Nexus S", "Android", 480, 800},
    };
    for (const Case& c : cases) {
        auto p = platform::deviceProfile(c.name);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->model, c.model);
        EXPECT_EQ(p->platformName, c.platformName);
        EXPECT_EQ(p->pixelWidth, c.w);
        EXPECT_EQ(p->pixelHeight, c.h);
        EXPECT_FALSE(p->simulator);
        EXPECT_EQ(p->deviceId.size(), 32u);
    }
    auto desktop = platform::deviceProfile("desktop");
    ASSERT_TRUE(desktop);
    EXPECT_TRUE(desktop->simulator);
    EXPECT_NE(desktop->platformName, "Android");
    // Profiles of the same model still have different device ids.
    EXPECT_NE(platform::deviceProfile("iphone-3x2")->deviceId,
              platform::deviceProfile("iphone-16x9")->deviceId);
}

TEST(Device, CurrentDeviceDefaultsToAndroidAndKeepsTheLanguageAcrossProfiles) {
    EXPECT_EQ(std::string(platform::defaultDeviceProfile), "android-16x9");
    platform::Runtime running(platform::displayMetricsFor(640, 960)); // the device is its own
    platform::setCurrentDevice(std::string("android-16x9"));
    EXPECT_EQ(platform::currentDevice().model, "Nexus 5");
    platform::setInterfaceLanguage("de");
    EXPECT_TRUE(platform::setCurrentDevice(std::string("ipad-4x3")));
    EXPECT_EQ(platform::currentDevice().model, "iPad");
    EXPECT_EQ(platform::currentDevice().language, "de");
    // An unknown name returns false and leaves the device in use as it was.
    EXPECT_FALSE(platform::setCurrentDevice(std::string("nokia")));
    EXPECT_EQ(platform::currentDevice().model, "iPad");
    EXPECT_EQ(running.device().model, "iPad");
}

// The device in use is the running runtime's: a runtime starts with the one in use, a device
// chosen in it goes with it, and a restart of a host keeps it.
TEST(Device, TheDeviceIsTheRunningRuntimes) {
    // Read rather than assumed, since earlier tests in the same process may have chosen another
    // device.
    const std::string before = platform::currentDevice().profile;
    {
        platform::Runtime outer(platform::displayMetricsFor(640, 960));
        EXPECT_EQ(outer.device().profile, before) << "made with the device in use";
        ASSERT_TRUE(platform::setCurrentDevice(std::string("iphone-3x2")));
        {
            platform::Runtime inner(platform::displayMetricsFor(640, 960));
            EXPECT_EQ(inner.device().profile, "iphone-3x2") << "the running runtime's";
            ASSERT_TRUE(platform::setCurrentDevice(std::string("android-5x3")));
            EXPECT_EQ(outer.device().profile, "iphone-3x2") << "the other runtime keeps its own";
        }
        // With the inner runtime gone, the outer one is current again, and the device chosen
        // inside went with it.
        EXPECT_EQ(platform::currentDevice().profile, "iphone-3x2");
    }
    EXPECT_EQ(platform::currentDevice().profile, before) << "the process's is left alone";

    platform::HeadlessHost host(*platform::deviceProfile("ipad-4x3"));
    EXPECT_EQ(platform::currentDevice().model, "iPad");
    ASSERT_TRUE(platform::setCurrentDevice(std::string("iphone-16x9")));
    // The request alone is not what is checked: the host is advanced first so that the restart can
    // take place, and the device is then read from the host's runtime.
    host.runtime().requestRestart(platform::displayMetricsFor(640, 1136));
    host.advance(20);
    EXPECT_EQ(host.runtime().device().profile, "iphone-16x9") << "carried into the restart";
}
