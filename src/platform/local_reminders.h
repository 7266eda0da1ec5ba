// Local reminders: notifications the device shows at a local moment without any service. The app
// schedules, cancels and lists them; the host delivers one when it comes due on its clock (or when
// asked) and hands it to the app when the reader opens it.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct LocalReminder {
    std::string id;
    double moment = 0; // absolute seconds (platform::now's clock)
    std::string title;
    nlohmann::json payload; // handed back when the reminder is opened
};

class LocalReminders {
  public:
    // Opens the reminder at once unless a host shows it first (the window's desktop message).
    using Presenter = std::function<void(const LocalReminder&, std::function<void()> open)>;
    using OpenListener = std::function<void(const LocalReminder&)>;

    // Replaces a reminder of the same id.
    void schedule(LocalReminder reminder);
    void cancel(const std::string& id);
    void cancelAll();
    // Earliest first (by moment, then id).
    std::vector<LocalReminder> list();

    // Scheduling put off until the first frame is drawn (`work` schedules and cancels here):
    // whatever looks at, changes or delivers the reminders runs it first, and so does delivering
    // due ones once the clock reaches `dueBy`, the earliest moment `work` may schedule.
    void defer(std::function<void()> work, double dueBy);
    bool hasDeferred() const { return bool(deferred_); }
    // Runs the work put off, once; nothing when there is none.
    void runDeferred();

    // Delivers every reminder whose moment is at or before `nowSeconds`, earliest first; the
    // number delivered.
    int deliverDue(double nowSeconds);
    // Delivers the earliest one now; false when none is scheduled.
    bool deliverNext();

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // What opening a delivered reminder does (the app); none: it is only logged.
    void setOpenListener(OpenListener listener) { open_ = std::move(listener); }
    // The reader opened a delivered reminder.
    void open(const LocalReminder& reminder);

  private:
    void deliver(const LocalReminder& reminder);

    std::vector<LocalReminder> scheduled_; // kept earliest first
    std::function<void()> deferred_;
    double deferredDueBy_ = 0;
    Presenter presenter_;
    OpenListener open_;
};

} // namespace platform
