// The system's own user interface: opening addresses, native alerts and the share pop-up.
// Every call is recorded in the runtime it was made in (the headless host and tests read the
// records); the window host gives its runtimes a presenter that shows the real thing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Alert {
    int id = 0;
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    // Called once with the 1-based index of the chosen button (0 when dismissed without one).
    std::function<void(int buttonIndex)> onComplete;
};

struct ShareRequest {
    std::string service; // "facebook"
    std::string message;
    std::optional<std::string> link;
    std::function<void(const std::string& outcome)> onComplete; // may be empty
};

// How the calls are shown. Without one nothing is shown and alerts stay open until answered.
class SystemPresenter {
  public:
    virtual ~SystemPresenter() = default;
    virtual void openUrl(const std::string& address) = 0;
    // Show the alert; call answerAlert(alert.id, index) when the user chooses.
    virtual void showAlert(const Alert& alert) = 0;
    virtual void showShare(const ShareRequest& request) = 0;
};

// What one runtime handed to the system (the runtime owns it). Alert ids are never the same twice
// in the process, so an answer to an alert of a runtime that went finds nothing.
class SystemPages {
  public:
    // Who shows the calls (not owned; null: they are only recorded).
    void setPresenter(SystemPresenter* presenter) { presenter_ = presenter; }
    void openUrl(const std::string& address);
    int showAlert(const std::string& title, const std::string& text,
                  const std::vector<std::string>& buttons, std::function<void(int)> onComplete);
    void showSharePopup(const std::string& service, const std::string& message,
                        const std::optional<std::string>& link,
                        std::function<void(const std::string&)> onComplete);

    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::vector<ShareRequest>& shares() const { return shares_; }
    std::vector<Alert> alerts(bool openOnly) const;
    bool answerAlert(int alertId, int buttonIndex);
    void answerShare(const std::string& outcome);

  private:
    struct ShownAlert {
        Alert alert;
        bool open = true;
    };
    std::vector<std::string> urls_;
    std::vector<ShareRequest> shares_;
    std::vector<ShownAlert> alerts_;
    SystemPresenter* presenter_ = nullptr;
};

// The calls below act on the running host's runtime().systemPages().

// Hands a web or "mailto:" address to the system (never through a shell).
void openUrl(const std::string& address);
// Returns the alert's id.
int showAlert(const std::string& title, const std::string& text,
              const std::vector<std::string>& buttons,
              std::function<void(int buttonIndex)> onComplete = {});
void showSharePopup(const std::string& service, const std::string& message,
                    const std::optional<std::string>& link,
                    std::function<void(const std::string& outcome)> onComplete = {});

// Records of this runtime.
const std::vector<std::string>& openedUrls();
std::optional<std::string> lastOpenedUrl();
const std::vector<ShareRequest>& shares();
std::vector<Alert> openAlerts();  // in the order shown
std::vector<Alert> shownAlerts(); // every alert shown, answered or not
// Closes an open alert as if the button with that 1-based index was chosen; false when the
// alert is not open or the index names no button.
bool answerAlert(int alertId, int buttonIndex);
// Reports the outcome of the last share to its completion.
void answerShare(const std::string& outcome);

} // namespace platform
