/*
 * Keeps reminders sorted by moment, then id, and delivers from the front, through the presenter if
 * one is set, else straight to the open listener. Scheduling, cancelling, listing and delivering
 * first run any work put off with defer, so they act on a complete list. The caller of deliverDue
 * supplies the clock.
 */
#include "platform/local_reminders.h"

#include "platform/log.h"
#include "platform/runtime.h"

#include <algorithm>

namespace platform {

namespace {

bool earlier(const LocalReminder& a, const LocalReminder& b) {
    // Ids break ties: at moment 5, "a" comes before "b".
    return a.moment != b.moment ? a.moment < b.moment : a.id < b.id;
}

} // namespace

void LocalReminders::schedule(LocalReminder reminder) {
    runDeferred();
    // Removing the old entry first keeps ids unique, even when the moment changes.
    cancel(reminder.id);
    const auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), reminder, earlier);
    scheduled_.insert(at, std::move(reminder));
}

void LocalReminders::cancel(const std::string& id) {
    runDeferred();
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [&id](const LocalReminder& r) { return r.id == id; }),
                     scheduled_.end());
}

void LocalReminders::cancelAll() {
    runDeferred();
    scheduled_.clear();
}

std::vector<LocalReminder> LocalReminders::list() {
    runDeferred();
    return scheduled_;
}

void LocalReminders::defer(std::function<void()> work, double dueBy) {
    // Work still waiting from an earlier defer runs now instead of being overwritten.
    runDeferred();
    deferred_ = std::move(work);
    deferredDueBy_ = dueBy;
}

void LocalReminders::runDeferred() {
    if (!deferred_) {
        return;
    }
    // Taken out first: the work schedules and lists through this object.
    const std::function<void()> work = std::move(deferred_);
    // A moved-from function may still hold something; emptied, it makes nested calls return at
    // once instead of running the work again.
    deferred_ = nullptr;
    work();
}

int LocalReminders::deliverDue(double nowSeconds) {
    // The loop below looks only at scheduled reminders, so deferred ones already due must be added
    // first.
    if (deferred_ && nowSeconds >= deferredDueBy_) {
        runDeferred();
    }
    int delivered = 0;
    while (!scheduled_.empty() && scheduled_.front().moment <= nowSeconds) {
        deliverNext();
        ++delivered;
    }
    return delivered;
}

bool LocalReminders::deliverNext() {
    runDeferred();
    if (scheduled_.empty()) {
        return false;
    }
    // Copied because the erase destroys or overwrites the front element.
    const LocalReminder reminder = scheduled_.front();
    scheduled_.erase(scheduled_.begin());
    deliver(reminder);
    return true;
}

void LocalReminders::deliver(const LocalReminder& reminder) {
    log("Local reminder " + reminder.id + " delivered: " + reminder.title);
    // Opened later perhaps (a desktop message clicked), by then maybe in a restarted app: the
    // running app's listener takes it.
    auto open = [reminder] {
        if (hasRuntime()) {
            runtime().reminders().open(reminder);
        }
    };
    if (!presenter_) {
        this->open(reminder);
        return;
    }
    presenter_(reminder, open);
}

void LocalReminders::open(const LocalReminder& reminder) {
    if (!open_) {
        log("Local reminder " + reminder.id + " opened, with nothing to open it");
        return;
    }
    open_(reminder);
}

} // namespace platform
