#include "app/reminders.h"

#include "app/app_context.h"
#include "app/content.h"
#include "app/notifications.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/wallclock.h"
#include "platform/xml.h"

#include <algorithm>

namespace app {

namespace {

constexpr const char* idPrefix = "day-";

// The headings of the calendar's days in a language, read from its content file at once.
std::vector<std::string> dayHeadings(const Settings& s) {
    std::vector<std::string> headings(size_t(s.calendar.days) + 1);
    const std::string name = contentFileFor(s.language);
    const auto path = platform::pathForFile(name, platform::BaseDirectory::resources);
    const platform::FileContent file = platform::readWholeFile(path.value_or(name));
    const auto document = file.ok ? platform::parseXml(file.content) : std::nullopt;
    if (!document) {
        platform::log("WARNING: reminders: no headings from " + name +
                      ", the reminders say the day");
    }
    for (int dayNo = 1; dayNo <= s.calendar.days; ++dayNo) {
        std::optional<DayRecord> record;
        if (document) {
            record = dayRecordAt(*document, dayNo);
        }
        headings[size_t(dayNo)] =
            record && record->heading
                ? *record->heading
                : (s.language.rfind("fr", 0) == 0 ? "Jour " : "Day ") + std::to_string(dayNo);
    }
    return headings;
}

} // namespace

std::string reminderId(int dayNo) {
    return idPrefix + std::to_string(dayNo);
}

namespace {

struct ReminderMoment {
    int dayNo = 0;
    double moment = 0;
};

// The moment of a day's reminder at `minuteOfDay`.
double reminderMoment(const Settings& s, int dayNo, int minuteOfDay) {
    platform::LocalDate at = getDayDate(s, dayNo);
    at.hour = minuteOfDay / 60;
    at.minute = minuteOfDay % 60;
    at.second = 0;
    return platform::secondsFromLocal(at);
}

// The first day whose reminder at `minuteOfDay` is still to come after `now`, with its moment;
// past the last day when none is. A later day's reminder comes later, so a few days are looked
// at, not every one.
ReminderMoment firstMomentAfter(const Settings& s, int minuteOfDay, double now) {
    int low = 1;
    int high = s.calendar.days + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (reminderMoment(s, middle, minuteOfDay) > now) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return {low, low <= s.calendar.days ? reminderMoment(s, low, minuteOfDay) : 0};
}

// The days whose reminder at `minuteOfDay` is still to come after `now`, earliest first.
std::vector<ReminderMoment> momentsAfter(const Settings& s, int minuteOfDay, double now) {
    std::vector<ReminderMoment> moments;
    for (int dayNo = firstMomentAfter(s, minuteOfDay, now).dayNo; dayNo <= s.calendar.days;
         ++dayNo) {
        moments.push_back({dayNo, reminderMoment(s, dayNo, minuteOfDay)});
    }
    return moments;
}

void logScheduled(size_t count, int minuteOfDay) {
    platform::log("Reminders: " + std::to_string(count) + " scheduled at " +
                  clockText(minuteOfDay));
}

// Replaces the day reminders by those at `minuteOfDay` still to come after `now` (none: no
// reminders); how many were scheduled.
size_t scheduleAfter(platform::LocalReminders& reminders, const Settings& s,
                     std::optional<int> minuteOfDay, double now) {
    for (const platform::LocalReminder& reminder : reminders.list()) {
        if (reminder.id.rfind(idPrefix, 0) == 0) {
            reminders.cancel(reminder.id);
        }
    }
    if (!minuteOfDay) {
        return 0;
    }
    const std::vector<std::string> headings = dayHeadings(s);
    const std::vector<ReminderMoment> moments = momentsAfter(s, *minuteOfDay, now);
    for (const ReminderMoment& at : moments) {
        reminders.schedule(
            {reminderId(at.dayNo), at.moment, headings[size_t(at.dayNo)], {{"dayNo", at.dayNo}}});
    }
    return moments.size();
}

} // namespace

void scheduleReminders(const AppContext& app) {
    if (!app.runtime) {
        return;
    }
    const size_t count = scheduleAfter(app.runtime->reminders(), app.settings, app.reader.reminder,
                                       app.runtime->wallClock());
    if (app.reader.reminder) {
        logScheduled(count, *app.reader.reminder);
    }
}

void openReminder(AppContext& app, const platform::LocalReminder& reminder) {
    const nlohmann::json dayNo = reminder.payload.is_object()
                                     ? reminder.payload.value("dayNo", nlohmann::json())
                                     : nlohmann::json();
    if (!dayNo.is_number_integer()) {
        platform::log("WARNING: reminders: " + reminder.id + " names no day, nothing opened");
        return;
    }
    notifications::openDay(app, dayNo.get<int>());
}

void installReminders(AppContext& app) {
    if (!app.runtime) {
        return;
    }
    platform::LocalReminders& reminders = app.runtime->reminders();
    // Installed at once: a reminder that launched the app opens its day.
    reminders.setOpenListener(
        [&app](const platform::LocalReminder& reminder) { openReminder(app, reminder); });
    if (!app.reader.reminder) {
        scheduleReminders(app);
        return;
    }
    // Reading the days' headings waits for the first frame; the reminders scheduled then are
    // those still to come at this moment, for the settings of this moment, and anything that looks
    // at them or delivers them before then has them scheduled first.
    const double now = app.runtime->wallClock();
    const ReminderMoment first = firstMomentAfter(app.settings, *app.reader.reminder, now);
    const int count = std::max(0, app.settings.calendar.days - first.dayNo + 1);
    const double dueBy = count > 0 ? first.moment : now;
    // The same moments are scheduled later, so the line is written now, in start-up's order.
    logScheduled(size_t(count), *app.reader.reminder);
    // As they are now: the reader may change them on a screen before the first frame.
    reminders.defer([&reminders, settings = app.settings, minuteOfDay = app.reader.reminder,
                     now] { scheduleAfter(reminders, settings, minuteOfDay, now); },
                    dueBy);
}

} // namespace app
