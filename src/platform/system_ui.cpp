#include "platform/system_ui.h"

#include "platform/guard.h"
#include "platform/log.h"

namespace platform {

namespace {

// Shows nothing: the records below are all the headless host and tests need.
class RecordingPresenter : public SystemPresenter {
  public:
    void openUrl(const std::string&) override {}
    void showAlert(const Alert&) override {}
    void showShare(const ShareRequest&) override {}
};

struct ShownAlert {
    Alert alert;
    bool open = true;
};

struct Records {
    std::vector<std::string> urls;
    std::vector<ShareRequest> shares;
    std::vector<ShownAlert> alerts;
    int nextAlertId = 1;
};

Records& records() {
    static Records r;
    return r;
}

std::unique_ptr<SystemPresenter>& presenter() {
    static std::unique_ptr<SystemPresenter> current = std::make_unique<RecordingPresenter>();
    return current;
}

} // namespace

void setSystemPresenter(std::unique_ptr<SystemPresenter> next) {
    presenter() = next ? std::move(next) : std::make_unique<RecordingPresenter>();
}

void openUrl(const std::string& address) {
    records().urls.push_back(address);
    presenter()->openUrl(address);
}

int showAlert(const std::string& title, const std::string& text,
              const std::vector<std::string>& buttons, std::function<void(int)> onComplete) {
    Records& r = records();
    Alert alert{r.nextAlertId++, title, text, buttons, std::move(onComplete)};
    r.alerts.push_back({alert, true});
    presenter()->showAlert(alert);
    return alert.id;
}

void showSharePopup(const std::string& service, const std::string& message,
                    const std::optional<std::string>& link,
                    std::function<void(const std::string&)> onComplete) {
    ShareRequest request{service, message, link, std::move(onComplete)};
    records().shares.push_back(request);
    presenter()->showShare(request);
}

const std::vector<std::string>& openedUrls() {
    return records().urls;
}

std::optional<std::string> lastOpenedUrl() {
    if (records().urls.empty()) {
        return std::nullopt;
    }
    return records().urls.back();
}

const std::vector<ShareRequest>& shares() {
    return records().shares;
}

std::vector<Alert> openAlerts() {
    std::vector<Alert> open;
    for (const ShownAlert& a : records().alerts) {
        if (a.open) {
            open.push_back(a.alert);
        }
    }
    return open;
}

std::vector<Alert> shownAlerts() {
    std::vector<Alert> all;
    for (const ShownAlert& a : records().alerts) {
        all.push_back(a.alert);
    }
    return all;
}

bool answerAlert(int alertId, int buttonIndex) {
    for (ShownAlert& a : records().alerts) {
        if (a.alert.id != alertId || !a.open) {
            continue;
        }
        if (buttonIndex < 0 || buttonIndex > int(a.alert.buttons.size())) {
            log("WARNING: answerAlert: alert " + std::to_string(alertId) + " has no button " +
                std::to_string(buttonIndex));
            return false;
        }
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

void answerShare(const std::string& outcome) {
    if (records().shares.empty()) {
        return;
    }
    const auto complete = records().shares.back().onComplete;
    if (complete) {
        guarded("share completion", [&] { complete(outcome); });
    }
}

void clearSystemRecords() {
    records() = Records{};
}

} // namespace platform
