/*
 * Checks how the app starts. The functions that choose a language, lay out the content area and
 * pick a platform folder are first called on their own, then app::startUp runs whole. The later
 * tests put a userlanguage.txt in `documents`, a Runtime or hooks in place before the call, since
 * startUp works from them as it runs. They then read the outcome from context.settings,
 * context.strings, the log or the runtime.
 */
#include "app/global.h"
#include "app/strings.h"
#include "app_fixture.h"
#include "platform/log.h"
#include "platform/runtime.h"

using apptest::writeText;

namespace {

// Fixture for the tests that run app::startUp. A test may choose another device while its own
// Runtime lives, so each one begins by checking that the default device is current again.
class GlobalTest : public apptest::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so nothing is measured against
        // a leftover device.
        ASSERT_EQ(platform::currentDevice().profile, platform::defaultDeviceProfile)
            << "a device chosen elsewhere went with its runtime";
    }
    // The hooks capture locals of the test body by reference, and those are gone once the body has
    // returned.
    void TearDown() override { context.startUpHooks = app::StartUpHooks{}; }
};

} // namespace

TEST(Language, ResolvedFromTheSavedChoiceOrFrench) {
    struct Case {
        std::optional<std::string> saved;
        const char* language;
    };
    // An accepted value comes back whole, region included, as with en-CA and fr_BE. Matching is
    // strict: capitals, a line break before or after the code, or more letters straight after it
    // lead to the fallback.
    const Case cases[] = {
        {std::nullopt, "fr"}, {"en", "en"},      {"fr", "fr"},      {"en-CA", "en-CA"},
        {"", "fr"},           {"e", "fr"},       {"de", "fr"},      {"\n\nen", "fr"},
        {"EN", "fr"},         {"garbage", "fr"}, {"english", "fr"}, {"fr_BE", "fr_BE"},
        {"en\n", "fr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::resolveLanguage(c.saved, "fr"), c.language) << c.saved.value_or("(none)");
    }
    EXPECT_EQ(app::languageCode("en-CA"), "en");
    EXPECT_EQ(app::languageCode("f"), "f");
}

TEST(Layout, PaddingsCentreTheVisibleArea) {
    app::Settings s;
    // Content 320 wide in a width of 360 leaves (360 - 320) / 2 = 20 at each side.
    app::applyLayoutMetrics(s, {320, 480, 360, 480});
    EXPECT_TRUE(s.aWider);
    EXPECT_EQ(s.sidePadding, 20);
    EXPECT_FALSE(s.aHigher);
    EXPECT_EQ(s.topPadding, 0);
    EXPECT_EQ(s.contentWidthWithoutPadding, 300);
    EXPECT_EQ(s.contentPaddingTotal, 20);
    EXPECT_EQ(s.contentMarginTotal, 8);

    // The same Settings object is used again, so the first call's flag and side padding must be
    // overwritten. Here (600 - 568) / 2 = 16 goes above the content.
    app::applyLayoutMetrics(s, {320, 568, 320, 600});
    EXPECT_FALSE(s.aWider);
    EXPECT_EQ(s.sidePadding, 0);
    EXPECT_TRUE(s.aHigher);
    EXPECT_EQ(s.topPadding, 16);
}

TEST(PlatformFolder, ByDeviceModelOrSimulatorHost) {
    auto device = [](const char* model, const char* system, bool simulator) {
        platform::DeviceInfo d;
        d.model = model;
        d.platformName = system;
        d.simulator = simulator;
        return d;
    };
    EXPECT_EQ(app::platformFolderFor(device("iPod", "iPhone OS", false)), "platform/ios");
    EXPECT_EQ(app::platformFolderFor(device("iPad", "iPhone OS", false)), "platform/ios");
    EXPECT_EQ(app::platformFolderFor(device("iPhone", "iPhone OS", false)), "platform/ios");
    EXPECT_EQ(app::platformFolderFor(device("Nexus 5", "Android", false)), "platform/android");
    // On a simulator the host can outweigh the model: Win gives windows even for an iPhone, while
    // on Linux an iPhone still gives ios.
    EXPECT_EQ(app::platformFolderFor(device("iPhone", "Win", true)), "platform/windows");
    EXPECT_EQ(app::platformFolderFor(device("Desktop", "Mac OS X", true)), "platform/ios");
    EXPECT_EQ(app::platformFolderFor(device("Desktop", "Linux", true)), "platform/android");
    EXPECT_EQ(app::platformFolderFor(device("iPhone", "Linux", true)), "platform/ios");
    for (const auto& profile : platform::deviceProfiles()) {
        const bool apple = profile.model == "iPhone" || profile.model == "iPad";
        // The desktop profile is left out because its model alone does not settle the folder:
        // above, Desktop gives ios on Mac OS X and android on Linux.
        const bool desktop = profile.profile == "desktop";
        if (!desktop) {
            EXPECT_EQ(app::platformFolderFor(profile), apple ? "platform/ios" : "platform/android")
                << profile.profile;
        }
    }
}

TEST_F(GlobalTest, FirstStartIsFrenchWhateverTheDeviceSays) {
    platform::Runtime running(platform::displayMetricsFor(1080, 1920)); // the device is its own
    // English is set here to show that, with no saved choice, the device's language has no say.
    platform::setInterfaceLanguage("en");
    app::startUp(context);
    const app::Settings& s = context.settings;
    EXPECT_EQ(s.language, "fr");
    EXPECT_FALSE(s.userDefinedLanguage);
    EXPECT_EQ(context.strings.text("calendar"), "Calendrier");
    EXPECT_TRUE(fs::exists(documents / "default.txt"));
    EXPECT_EQ(s.cw, 320);
    EXPECT_EQ(s.ch, 568);
    EXPECT_EQ(s.sidePadding, 0);
    EXPECT_EQ(s.platformFolder, "platform/android");
    EXPECT_EQ(s.fontMed, "Roboto-Medium.ttf");
    EXPECT_EQ(s.fontBold, "Roboto-Bold.ttf");
    EXPECT_EQ(s.calendar.days, 50);
    EXPECT_EQ(s.calendar.lastDay().month, 4);
}

TEST_F(GlobalTest, TheSavedChoiceHoldsAcrossRestarts) {
    writeText(documents / "userlanguage.txt", "en");
    platform::Runtime ipad(platform::displayMetricsFor(768, 1024)); // the device is its own
    platform::setCurrentDevice("ipad-4x3");
    app::startUp(context);
    EXPECT_EQ(context.settings.language, "en");
    EXPECT_EQ(context.settings.userDefinedLanguage, "en");
    EXPECT_EQ(context.strings.text("calendar"), "Calendar");
    EXPECT_EQ(context.settings.platformFolder, "platform/ios");
    EXPECT_EQ(context.settings.cw, 360) << "4:3 gives 360 x 480";
    EXPECT_EQ(context.settings.ch, 480);

    fs::remove(documents / "userlanguage.txt");
    // A second start on the same context must not keep the "en" of the first.
    app::startUp(context);
    EXPECT_EQ(context.settings.language, "fr");
}

TEST_F(GlobalTest, AnEmptyOrGarbledLanguageFileStartsInFrench) {
    for (const char* content : {"", "\xFF\xFE", "english"}) {
        writeText(documents / "userlanguage.txt", content);
        // Made anew in each pass and before startUp, so that the warning is caught for this
        // content.
        platform::LogCapture log;
        app::startUp(context);
        EXPECT_EQ(context.settings.language, "fr") << content;
        EXPECT_FALSE(context.settings.userDefinedLanguage) << content;
        EXPECT_TRUE(log.contains("WARNING: resolveLanguage: userlanguage.txt holds no known"));
    }
}

TEST_F(GlobalTest, StepsRunInTheirOrder) {
    std::vector<std::string> seen;
    app::StartUpHooks& hooks = context.startUpHooks;
    hooks.pushSetUp = [&] { seen.push_back("push"); };
    hooks.notificationRouting = [&] {
        // Routing has to run before the "default" entry is in saveData; otherwise the recorded
        // word differs and the final comparison fails.
        seen.push_back(context.saveData.data.count("default") ? "routing late" : "routing");
    };
    hooks.backKey = [&] {
        // The back key step may rely on fonts and layout, so both must already be set: a bold font
        // name and a content width of 320.
        seen.push_back(context.settings.fontBold.empty() || context.settings.cw != 320
                           ? "back key early"
                           : "back key");
    };
    hooks.screenModules = [&] { seen.push_back("modules"); };
    hooks.buildHUD = [&] { seen.push_back("hud"); };
    hooks.openHome = [&] { seen.push_back("home"); };
    app::startUp(context);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"push", "routing", "back key", "modules", "hud", "home"}));
}

TEST_F(GlobalTest, RoutingStartsWithTheLanguageTheAppShows) {
    for (const char* saved : {"en", "fr", ""}) {
        writeText(documents / "userlanguage.txt", saved);
        std::string seen;
        // Installed again in each pass because it refers to that pass's own `seen`.
        context.startUpHooks.notificationRouting = [&] { seen = context.settings.language; };
        app::startUp(context);
        EXPECT_EQ(seen, std::string(saved) == "en" ? "en" : "fr") << saved;
    }
}

TEST_F(GlobalTest, MetricsComeFromTheRunningHost) {
    platform::Runtime runtime(platform::displayMetricsFor(768, 1024));
    context.runtime = &runtime;
    // Black beforehand, so the white found at the end must have been set during start-up.
    runtime.setBackground({0, 0, 0, 1});
    app::startUp(context);
    EXPECT_EQ(context.settings.cw, 360);
    EXPECT_EQ(context.settings.ch, 480);
    EXPECT_EQ(context.settings.contentWidthWithoutPadding, 340);
    EXPECT_EQ(runtime.background(), (platform::Color{1, 1, 1, 1}));
}
