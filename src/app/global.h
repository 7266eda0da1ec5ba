// Start-up and the process-wide settings every screen reads: calendar dates, language, layout
// metrics, platform folder and fonts.
#pragma once

#include "app/calendar.h"
#include "platform/device.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Runtime;
}

namespace app {

class AppContext;

struct Settings {
    // The content's calendar: its number of days and its last day are its own (calendar.days,
    // calendar.lastDay()).
    Calendar calendar = defaultCalendar();
    int secondsInDay = 86400;
    std::string defaultLanguage = "fr";
    std::optional<std::string> userDefinedLanguage;
    std::string language = "fr";
    bool homeScreenFade = false;
    std::string platformFolder = "platform/android";

    double cw = 320; // visible part of the content area
    double ch = 480;
    double aw = 320; // the whole content area
    double ah = 480;
    bool aWider = false;
    double sidePadding = 0;
    bool aHigher = false;
    double topPadding = 0;
    double contentPadding = 10;
    double contentPaddingTotal = 20;
    double contentWidthWithoutPadding = 300;
    double contentMargin = 4;
    double contentMarginTotal = 8;

    std::string font = "Roboto-Regular.ttf";
    std::string fontLight = "Roboto-Light.ttf";
    std::string fontMed = "Roboto-Medium.ttf";
    std::string fontBold = "Roboto-Bold.ttf";
};

// The code every localised lookup uses: the first two characters of `language`.
std::string languageCode(const std::string& language);

// The language to start in: the saved choice when it names one of the app's languages ("en"
// or "fr", alone or followed by "-" or "_" and a region), otherwise the default. A saved file
// holding anything else (empty after a failed write, or garbage) is logged and set aside.
std::string resolveLanguage(const std::optional<std::string>& userDefined,
                            const std::string& defaultLanguage);

// Visible width and height, then the whole content area's.
struct ScreenMetrics {
    double cw = 320;
    double ch = 480;
    double aw = 320;
    double ah = 480;
};
// The runtime's content area, or the current device's without a runtime.
ScreenMetrics currentScreenMetrics(const platform::Runtime* runtime);
// Fills cw .. contentMarginTotal from the metrics.
void applyLayoutMetrics(Settings& s, const ScreenMetrics& metrics);

// "platform/ios" for an iPad, iPhone or iPod, "platform/android" for any other device; in a
// desktop simulator a Windows host gives "platform/windows" and a macOS host "platform/ios".
std::string platformFolderFor(const platform::DeviceInfo& device);

// The start-up steps other modules own, run at their place in the order. Empty ones are skipped.
struct StartUpHooks {
    std::function<void()> pushSetUp;           // before anything else
    std::function<void()> notificationRouting; // once the utility library is loaded
    std::function<void()> backKey;             // the empty back history and the back key handler
    std::function<void()> screenModules;       // buttons, scroll views, header, scene manager
    std::function<void()> buildHUD;            // creates and builds theHUD
    std::function<void()> reminders;           // the reader's daily reminders
    std::function<void()> openHome;            // "scene_home", fade of 250 ms
};
// Runs start-up once, in order: push set-up; the global module (utility library, language,
// notification routing, saved data, display defaults, the content's calendar, strings, layout
// metrics, platform folder, fonts, back key); the screen modules, header and footer; the reader's
// reminders; the home screen. Everything it sets is `app`'s; the hooks are `app.startUpHooks`.
void startUp(AppContext& app);

} // namespace app
