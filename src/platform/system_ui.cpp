/*
 * Keeps a record of the addresses opened, alerts shown and shares requested, and passes each on to
 * a presenter when there is one. Answers come back through answerAlert and answerShare, which run
 * the completion stored with the record, so the round trip works without a presenter too. The free
 * functions at the end forward to the SystemPages of the current runtime.
 */
#include "platform/system_ui.h"

#include "platform/guard.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace platform {

namespace {

SystemPages& pages() {
    return runtime().systemPages();
}

} // namespace

void SystemPages::openUrl(const std::string& address) {
    urls_.push_back(address);
    if (presenter_) {
        presenter_->openUrl(address);
    }
}

int SystemPages::showAlert(const std::string& title, const std::string& text,
                           const std::vector<std::string>& buttons,
                           std::function<void(int)> onComplete) {
    // One counter serves every SystemPages, so ids start at 1 and don't repeat between instances.
    static int lastId = 0;
    Alert alert{++lastId, title, text, buttons, std::move(onComplete)};
    // Recorded as open before the presenter is called, so an answer given during that call finds
    // the alert. The presenter gets the local alert, which stays valid if alerts_ grows meanwhile.
    alerts_.push_back({alert, true});
    if (presenter_) {
        presenter_->showAlert(alert);
    }
    return alert.id;
}

void SystemPages::showSharePopup(const std::string& service, const std::string& message,
                                 const std::optional<std::string>& link,
                                 std::function<void(const std::string&)> onComplete) {
    ShareRequest request{service, message, link, std::move(onComplete)};
    shares_.push_back(request);
    if (presenter_) {
        presenter_->showShare(request);
    }
}

std::vector<Alert> SystemPages::alerts(bool openOnly) const {
    std::vector<Alert> shown;
    for (const ShownAlert& a : alerts_) {
        if (a.open || !openOnly) {
            shown.push_back(a.alert);
        }
    }
    return shown;
}

bool SystemPages::answerAlert(int alertId, int buttonIndex) {
    for (ShownAlert& a : alerts_) {
        // An alert that was already answered is passed over, so a second answer returns false.
        if (a.alert.id != alertId || !a.open) {
            continue;
        }
        // With two buttons, 0, 1 and 2 are accepted. A refused index leaves the alert open for
        // another answer.
        if (buttonIndex < 0 || buttonIndex > int(a.alert.buttons.size())) {
            log("WARNING: answerAlert: alert " + std::to_string(alertId) + " has no button " +
                std::to_string(buttonIndex));
            return false;
        }
        // Closed before the completion runs, so a completion that lists the open alerts or answers
        // this one again finds it closed.
        a.open = false;
        // A copy: the completion may show another alert, which grows the records.
        const auto complete = a.alert.onComplete;
        if (complete) {
            guarded("alert completion", [&] { complete(buttonIndex); });
        }
        return true;
    }
    return false;
}

void SystemPages::answerShare(const std::string& outcome) {
    if (shares_.empty()) {
        return;
    }
    // The latest request is the one answered. Its completion is copied because it may ask for
    // another share, which grows the list.
    const auto complete = shares_.back().onComplete;
    if (complete) {
        guarded("share completion", [&] { complete(outcome); });
    }
}

void openUrl(const std::string& address) {
    pages().openUrl(address);
}

int showAlert(const std::string& title, const std::string& text,
              const std::vector<std::string>& buttons, std::function<void(int)> onComplete) {
    return pages().showAlert(title, text, buttons, std::move(onComplete));
}

void showSharePopup(const std::string& service, const std::string& message,
                    const std::optional<std::string>& link,
                    std::function<void(const std::string&)> onComplete) {
    pages().showSharePopup(service, message, link, std::move(onComplete));
}

const std::vector<std::string>& openedUrls() {
    return pages().openedUrls();
}

std::optional<std::string> lastOpenedUrl() {
    const auto& urls = pages().openedUrls();
    // back() on an empty vector is undefined, so no address yet gives nullopt.
    if (urls.empty()) {
        return std::nullopt;
    }
    return urls.back();
}

const std::vector<ShareRequest>& shares() {
    return pages().shares();
}

std::vector<Alert> openAlerts() {
    return pages().alerts(true);
}

// Includes the alerts already answered, which stay on record.
std::vector<Alert> shownAlerts() {
    return pages().alerts(false);
}

bool answerAlert(int alertId, int buttonIndex) {
    return pages().answerAlert(alertId, buttonIndex);
}

void answerShare(const std::string& outcome) {
    pages().answerShare(outcome);
}

} // namespace platform
