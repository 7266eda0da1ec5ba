// The reader's daily reminder: a local reminder for each remaining day of the calendar at the
// reader's hour, saying the day's heading; opening one opens that day's page.
#pragma once

#include <string>

namespace platform {
struct LocalReminder;
}

namespace app {

class AppContext;

// The identifier of day N's reminder ("day-N").
std::string reminderId(int dayNo);

// Cancels the app's reminders, then, when the reminder is on, schedules one for every day whose
// moment at the reader's hour is still to come, titled in the language the app shows.
void scheduleReminders(const AppContext& app);

// Start-up: opening a reminder opens its day, and the reminders are scheduled for this start's
// settings and language.
void installReminders(AppContext& app);

// Opens the day a reminder names, as a push reminder opens today's.
void openReminder(AppContext& app, const platform::LocalReminder& reminder);

} // namespace app
