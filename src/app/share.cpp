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

std::function<ShareScene()>& sceneSource() {
    return appContext().shareSceneSource;
}

std::string fieldOr(const std::optional<std::string>& field, const char* defaultKey) {
    return field ? *field : strings().text(defaultKey);
}

} // namespace

void setShareSceneSource(std::function<ShareScene()> source) {
    sceneSource() = std::move(source);
}

ShareScene currentShareScene() {
    return sceneSource() ? sceneSource()() : ShareScene{};
}

bool isDayScene(const std::string& sceneName) {
    return sceneName == "scene_calendar_single" || sceneName == "scene_calendar_single_alt";
}

ShareRecord getShareableData() {
    const ShareScene scene = currentShareScene();
    const DayRecord none;
    const DayRecord& day = isDayScene(scene.sceneName) && scene.day ? *scene.day : none;
    ShareRecord r;
    r.facebookMessage = fieldOr(day.facebookMessage, "defaultFacebook");
    r.facebookTitle = fieldOr(day.facebookTitle, "defaultFacebookTitle");
    r.twitterMessage = fieldOr(day.twitterMessage, "defaultTwitterShare");
    r.emailMessage = fieldOr(day.emailMessage, "defaultShareMessage");
    r.emailSubject = fieldOr(day.emailSubject, "defaultSubjectMessage");
    return r;
}

int facebookDayOfMonth(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 2 && text[0] >= '1' && text[0] <= '9' &&
                        (text.size() == 1 || (text[1] >= '0' && text[1] <= '9'));
    if (!digits) {
        return 0;
    }
    const int day = std::stoi(text);
    return day <= 31 ? day : 0;
}

std::string facebookMonthKey(const std::string& title, const std::string& language) {
    const bool french = languageCode(language) == "fr";
    const char* const frenchKeys[] = {"FEV", "MAR", "AVR"};
    const char* const otherKeys[] = {"FEB", "MAR", "APR"};
    for (const char* key : french ? frenchKeys : otherKeys) {
        if (title == key) {
            return title;
        }
    }
    return {};
}

std::optional<std::string> facebookShareLink(const std::string& sceneName,
                                             const ShareRecord& record) {
    const std::string& language = settings().language;
    if (sceneName == "scene_calendar_archive") {
        const std::string link = strings().text("defaultShareLink");
        platform::log("shareViaFacebook2: " + sceneName + " " + link);
        return link;
    }
    if (!isDayScene(sceneName)) {
        return std::nullopt;
    }
    return strings().facebookURL(languageCode(language),
                                 facebookMonthKey(record.facebookTitle, language),
                                 facebookDayOfMonth(record.facebookMessage));
}

void shareViaFacebook2(const platform::TouchEvent& event) {
    if (event.phase != platform::TouchPhase::ended) {
        return;
    }
    const std::string sceneName = currentShareScene().sceneName;
    const ShareRecord record = getShareableData();
    const std::optional<std::string> link = facebookShareLink(sceneName, record);
    const std::string message = strings().text("defaultFacebook");
    platform::log("shareViaFacebook2: message " + message);
    platform::showSharePopup("facebook", message, link, [](const std::string& outcome) {
        platform::log("shareViaFacebook2: " + outcome);
    });
}

std::string twitterIntentAddress() {
    return "https://" + buildSetting("/web/twitterIntentHost") + "/intent/tweet";
}

void shareViaTwitter(const platform::TouchEvent& event) {
    if (event.phase != platform::TouchPhase::ended) {
        return;
    }
    const ShareRecord record = getShareableData();
    showWebPage(twitterIntentAddress() + "?text=" + url_encode(record.twitterMessage));
}

void shareViaEmail(const platform::TouchEvent& event) {
    if (event.phase != platform::TouchPhase::ended) {
        return;
    }
    const ShareRecord record = getShareableData();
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
        if (link.attr) {
            handleHyperlink(*link.attr);
        }
    };
}

} // namespace app
