/*
 * Turns what is on screen into the texts and link of a Facebook, Twitter or e-mail share. Each
 * share handler acts only when the touch ends, asks the app's share source for the current scene,
 * and lets the day's own texts take the place of the localised defaults. Facebook goes to the
 * system's share popup with a message and an optional link. Twitter and e-mail become addresses
 * that pass through showWebPage, as tapped rich-text links do, so one check decides what may be
 * opened. The strings must be loaded first, because the defaults and the day pages come from them.
 */
#include "app/share.h"

#include "app/app_context.h"
#include "app/build_settings.h"
#include "app/global.h"
#include "app/helpers.h"
#include "app/strings.h"
#include "platform/log.h"
#include "platform/system_ui.h"

namespace app {

namespace {

std::string fieldOr(const Strings& strings, const std::optional<std::string>& field,
                    const char* defaultKey) {
    // Only an absent field falls back to the default; a field that is present but empty is kept as
    // it is.
    return field ? *field : strings.text(defaultKey);
}

} // namespace

ShareScene currentShareScene(const AppContext& app) {
    return app.shareSceneSource ? app.shareSceneSource() : ShareScene{};
}

bool isDayScene(const std::string& sceneName) {
    return sceneName == "scene_calendar_single" || sceneName == "scene_calendar_single_alt";
}

ShareRecord getShareableData(const AppContext& app) {
    const ShareScene scene = currentShareScene(app);
    const DayRecord none;
    // Both branches are const lvalues, so the reference binds to the source's record without a
    // copy; `none` is a named local so that it lasts as long as the reference.
    const DayRecord& day = isDayScene(scene.sceneName) && scene.day ? *scene.day : none;
    ShareRecord r;
    r.facebookMessage = fieldOr(app.strings, day.facebookMessage, "defaultFacebook");
    r.facebookTitle = fieldOr(app.strings, day.facebookTitle, "defaultFacebookTitle");
    r.twitterMessage = fieldOr(app.strings, day.twitterMessage, "defaultTwitterShare");
    r.emailMessage = fieldOr(app.strings, day.emailMessage, "defaultShareMessage");
    r.emailSubject = fieldOr(app.strings, day.emailSubject, "defaultSubjectMessage");
    return r;
}

int facebookDayOfMonth(const std::string& text) {
    // The first character must be 1 to 9, so "0" and "07" are refused, and the two-character limit
    // means stoi cannot throw below.
    const bool digits = !text.empty() && text.size() <= 2 && text[0] >= '1' && text[0] <= '9' &&
                        (text.size() == 1 || (text[1] >= '0' && text[1] <= '9'));
    if (!digits) {
        return 0;
    }
    const int day = std::stoi(text);
    // "31" gives 31, while "32" passes the digit test and becomes 0 here.
    return day <= 31 ? day : 0;
}

std::string facebookMonthKey(const std::string& title, const std::string& language) {
    const bool french = languageCode(language) == "fr";
    const char* const frenchKeys[] = {"FEV", "MAR", "AVR"};
    const char* const otherKeys[] = {"FEB", "MAR", "APR"};
    // Both lists must keep the same length: arrays of different sizes would decay to pointers in
    // the conditional, which a range loop cannot walk.
    for (const char* key : french ? frenchKeys : otherKeys) {
        if (title == key) {
            return title;
        }
    }
    return {};
}

std::optional<std::string> facebookShareLink(const AppContext& app, const std::string& sceneName,
                                             const ShareRecord& record) {
    const std::string& language = app.settings.language;
    if (sceneName == "scene_calendar_archive") {
        const std::string link = app.strings.text("defaultShareLink");
        platform::log("shareViaFacebook2: " + sceneName + " " + link);
        return link;
    }
    if (!isDayScene(sceneName)) {
        return std::nullopt;
    }
    // Texts that name no date arrive as an empty month or as day 0, and no calendar date has day
    // 0, so the lookup then gives no link.
    return app.strings.facebookURL(languageCode(language),
                                   facebookMonthKey(record.facebookTitle, language),
                                   facebookDayOfMonth(record.facebookMessage));
}

void shareViaFacebook2(AppContext& app, const platform::TouchEvent& event) {
    if (event.phase != platform::TouchPhase::ended) {
        return;
    }
    const std::string sceneName = currentShareScene(app).sceneName;
    const ShareRecord record = getShareableData(app);
    const std::optional<std::string> link = facebookShareLink(app, sceneName, record);
    // The popup's text is the default one on every scene; the record's Facebook texts serve only
    // as the month and day that choose the link.
    const std::string message = app.strings.text("defaultFacebook");
    platform::log("shareViaFacebook2: message " + message);
    platform::showSharePopup("facebook", message, link, [](const std::string& outcome) {
        platform::log("shareViaFacebook2: " + outcome);
    });
}

std::string twitterIntentAddress() {
    return "https://" + buildSetting("/web/twitterIntentHost") + "/intent/tweet";
}

void shareViaTwitter(AppContext& app, const platform::TouchEvent& event) {
    if (event.phase != platform::TouchPhase::ended) {
        return;
    }
    const ShareRecord record = getShareableData(app);
    // The text has to be encoded, since a raw "&" or "#" in it would end the query value early.
    showWebPage(twitterIntentAddress() + "?text=" + url_encode(record.twitterMessage));
}

void shareViaEmail(AppContext& app, const platform::TouchEvent& event) {
    if (event.phase != platform::TouchPhase::ended) {
        return;
    }
    const ShareRecord record = getShareableData(app);
    showWebPage("mailto:?subject=" + url_encode(record.emailSubject) +
                "&body=" + url_encode(record.emailMessage));
}

void showWebPage(const std::string& address) {
    if (!isOpenableAddress(address)) {
        platform::log("[links] not opened: " + address);
        return;
    }
    platform::openUrl(address);
}

void handleHyperlink(const std::map<std::string, std::string>& linkAttributes) {
    const auto href = linkAttributes.find("href");
    if (href != linkAttributes.end()) {
        showWebPage(href->second);
    }
}

} // namespace app

namespace app {

quillet::LinkHandler hyperlinkHandler() {
    return [](const quillet::LinkEvent& link) {
        // An event without attributes carries a null pointer and is ignored.
        if (link.attr) {
            handleHyperlink(*link.attr);
        }
    };
}

} // namespace app
