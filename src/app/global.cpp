/*
 * Runs start-up in a fixed order and fills the settings the screens read. startUp does its own
 * steps directly and calls the hooks between them at set places, so each hook can count on what
 * was set before it. The helpers above it each settle one part: language, screen metrics, platform
 * folder, calendar or fonts.
 */
#include "app/global.h"

#include "app/app_context.h"
#include "app/save_data.h"
#include "app/strings.h"
#include "platform/display_config.h"
#include "platform/log.h"
#include "platform/runtime.h"

#include <algorithm>

namespace app {

namespace {

// Calling an empty std::function throws, so hooks nobody has set are skipped here.
void run(const std::function<void()>& step) {
    if (step) {
        step();
    }
}

// "en" or "fr", alone or followed by a region ("en-CA", "fr_BE").
bool namesKnownLanguage(const std::string& saved) {
    const std::string code = saved.substr(0, 2);
    const bool known = code == "en" || code == "fr";
    // The size test comes first, so saved[2] is read only when there is a third character. "fr_BE"
    // passes and "fra" does not.
    return known && (saved.size() == 2 || saved[2] == '-' || saved[2] == '_');
}

// Objects are placed by their top-left corner unless told otherwise; the window is white.
void setDisplayDefaults(platform::Runtime* runtime) {
    if (runtime) {
        runtime->setBackground({1, 1, 1, 1});
    }
}

void setCalendarConstants(Settings& s) {
    s.calendar = loadCalendar();
    s.secondsInDay = 86400;
    s.homeScreenFade = false;
}

void setFonts(Settings& s) {
    s.font = "Roboto-Regular.ttf";
    s.fontLight = "Roboto-Light.ttf";
    s.fontMed = "Roboto-Medium.ttf";
    s.fontBold = "Roboto-Bold.ttf";
}

} // namespace

std::string languageCode(const std::string& language) {
    // "fr_BE" gives "fr"; a text shorter than two characters comes back whole.
    return language.substr(0, 2);
}

std::string resolveLanguage(const std::optional<std::string>& userDefined,
                            const std::string& defaultLanguage) {
    if (!userDefined) {
        return defaultLanguage;
    }
    if (namesKnownLanguage(*userDefined)) {
        // Returned with its region; lookups shorten it through languageCode.
        return *userDefined;
    }
    platform::log("WARNING: resolveLanguage: " + std::string(languageFileName) +
                  " holds no known language code, using \"" + defaultLanguage + "\".");
    return defaultLanguage;
}

ScreenMetrics currentScreenMetrics(const platform::Runtime* runtime) {
    if (runtime) {
        const platform::DisplayMetrics& m = runtime->metrics();
        return {m.cw, m.ch, m.aw, m.ah};
    }
    const platform::DeviceInfo& device = platform::currentDevice();
    // Without a runtime the same metrics are worked out from the device's pixel size.
    const platform::DisplayMetrics m =
        platform::displayMetricsFor(device.pixelWidth, device.pixelHeight);
    return {m.cw, m.ch, m.aw, m.ah};
}

void applyLayoutMetrics(Settings& s, const ScreenMetrics& m) {
    s.cw = m.cw;
    s.ch = m.ch;
    s.aw = m.aw;
    s.ah = m.ah;
    s.aWider = s.aw > s.cw;
    // Half the surplus goes to each side: aw 380 and cw 320 give 30. When there is no surplus it
    // is 0.
    s.sidePadding = s.aWider ? (s.aw - s.cw) / 2 : 0;
    s.aHigher = s.ah > s.ch;
    s.topPadding = s.aHigher ? (s.ah - s.ch) / 2 : 0;
    s.contentPadding = 10;
    s.contentPaddingTotal = 2 * s.contentPadding;
    s.contentWidthWithoutPadding = s.cw - s.contentPaddingTotal;
    s.contentMargin = 4;
    s.contentMarginTotal = 2 * s.contentMargin;
}

std::string platformFolderFor(const platform::DeviceInfo& device) {
    // A simulator on any other host falls through to the model test below.
    if (device.simulator) {
        if (device.platformName == "Win") {
            return "platform/windows";
        }
        if (device.platformName == "Mac OS X") {
            return "platform/ios";
        }
    }
    const std::string& m = device.model;
    if (m == "iPad" || m == "iPhone" || m == "iPod") {
        return "platform/ios";
    }
    return "platform/android";
}

void startUp(AppContext& app) {
    const StartUpHooks& hooks = app.startUpHooks;
    Settings& s = app.settings;
    run(hooks.pushSetUp);

    // The language comes first: the push service is told the language the app shows.
    s.defaultLanguage = "fr";
    s.userDefinedLanguage = loadLanguage();
    s.language = resolveLanguage(s.userDefinedLanguage, s.defaultLanguage);
    // A refused choice is dropped, so from here on userDefinedLanguage is either empty or equal to
    // language.
    if (s.userDefinedLanguage && s.language != *s.userDefinedLanguage) {
        s.userDefinedLanguage.reset();
    }
    run(hooks.notificationRouting);
    app.saveData.loadData("default");
    app.reader = loadReaderSettings();
    setDisplayDefaults(app.runtime);
    setCalendarConstants(s);
    // Comes after the language is resolved, so that the settings already hold the final choice.
    loadStrings(app);
    // Has to precede the screen and HUD hooks: until then the settings hold only the default 320
    // by 480 layout.
    applyLayoutMetrics(s, currentScreenMetrics(app.runtime));
    s.platformFolder = platformFolderFor(platform::currentDevice());
    setFonts(s);
    run(hooks.backKey);

    // The hosts show no status bar, and discarded objects are freed when they are dropped, so
    // neither needs a step of its own.
    run(hooks.screenModules);
    run(hooks.buildHUD);
    run(hooks.reminders);
    // Last, because the home screen opens on the settings, saved data, strings and HUD prepared
    // above.
    run(hooks.openHome);
}

} // namespace app
