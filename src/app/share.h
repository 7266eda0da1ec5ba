// Sharing a day or the calendar by Facebook, Twitter or e-mail, and opening web addresses.
#pragma once

#include "app/content.h"
#include "platform/input.h"
#include "quillet/quillet.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace app {

class AppContext;

struct ShareRecord {
    std::string facebookMessage;
    std::string facebookTitle;
    std::string twitterMessage;
    std::string emailMessage;
    std::string emailSubject;
};

// What is on screen: the current scene's name and, on a day screen, the day it shows.
struct ShareScene {
    std::string sceneName;
    const DayRecord* day = nullptr;
};
// What is on screen, as the app's source (AppContext::shareSceneSource, which the scene pattern
// sets) tells it; without a source no scene is current.
ShareScene currentShareScene(const AppContext& app);

bool isDayScene(const std::string& sceneName);

// The day screen's texts where it has them, the current language's defaults otherwise.
ShareRecord getShareableData(const AppContext& app);

// The Facebook text read as a day of month: exactly "1" to "31", else 0.
int facebookDayOfMonth(const std::string& facebookMessage);
// The Facebook title as a month key of the language's share pages, else the empty text.
std::string facebookMonthKey(const std::string& facebookTitle, const std::string& language);
// The page the Facebook share offers on a scene: the default page on the calendar grid, the
// day's page on a day screen, none elsewhere or when the day's texts name no page.
std::optional<std::string> facebookShareLink(const AppContext& app, const std::string& sceneName,
                                             const ShareRecord& record);

// The footer's three share buttons; each shares when the touch ends.
void shareViaFacebook2(AppContext& app, const platform::TouchEvent& event);
void shareViaTwitter(AppContext& app, const platform::TouchEvent& event);
void shareViaEmail(AppContext& app, const platform::TouchEvent& event);
// "https://" + the intent host + "/intent/tweet".
std::string twitterIntentAddress();

// Hands an address to the system (browser, mail client, Twitter's app) when it is an http,
// https or mailto one (isOpenableAddress); any other is logged ("[links] not opened: ...").
void showWebPage(const std::string& address);
// A tapped link: opens its `href` when it has one, else does nothing.
void handleHyperlink(const std::map<std::string, std::string>& linkAttributes);
// The rich-text engine's link handler that calls handleHyperlink.
quillet::LinkHandler hyperlinkHandler();

} // namespace app
