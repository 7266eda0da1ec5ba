#include "app/reminders.h"

#include "app/app_context.h"
#include "app/content.h"
#include "app/notifications.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/wallclock.h"
#include "platform/xml.h"

namespace app {

namespace {

constexpr const char* idPrefix = "day-";

// The headings of the calendar's days in a language, read from its content file at once.
std::vector<std::string> dayHeadings(const Settings& s) {
    std::vector<std::string> headings(size_t(s.daysInCalendar) + 1);
    const std::string name = contentFileFor(s.language);
    const auto path = platform::pathForFile(name, platform::BaseDirectory::resources);
    const platform::FileContent file = platform::readWholeFile(path.value_or(name));
    const auto document = file.ok ? platform::parseXml(file.content) : std::nullopt;
    if (!document) {
        platform::log("WARNING: reminders: no headings from " + name +
                      ", the reminders say the day");
    }
    for (int dayNo = 1; dayNo <= s.daysInCalendar; ++dayNo) {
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

void scheduleReminders(const AppContext& app) {
    if (!platform::hasRuntime()) {
        return;
    }
    platform::LocalReminders& reminders = platform::runtime().reminders();
    for (const platform::LocalReminder& reminder : reminders.list()) {
        if (reminder.id.rfind(idPrefix, 0) == 0) {
            reminders.cancel(reminder.id);
        }
    }
    if (!app.reader.reminder) {
        return;
    }
    const Settings& s = app.settings;
    const std::vector<std::string> headings = dayHeadings(s);
    const double now = platform::now();
    int scheduled = 0;
    for (int dayNo = 1; dayNo <= s.daysInCalendar; ++dayNo) {
        platform::LocalDate at = getDayDate(dayNo);
        at.hour = *app.reader.reminder / 60;
        at.minute = *app.reader.reminder % 60;
        at.second = 0;
        const double moment = platform::secondsFromLocal(at);
        if (moment <= now) {
            continue;
        }
        reminders.schedule(
            {reminderId(dayNo), moment, headings[size_t(dayNo)], {{"dayNo", dayNo}}});
        ++scheduled;
    }
    platform::log("Reminders: " + std::to_string(scheduled) + " scheduled at " +
                  clockText(*app.reader.reminder));
}

void openReminder(const platform::LocalReminder& reminder) {
    const nlohmann::json dayNo = reminder.payload.is_object()
                                     ? reminder.payload.value("dayNo", nlohmann::json())
                                     : nlohmann::json();
    if (!dayNo.is_number_integer()) {
        platform::log("WARNING: reminders: " + reminder.id + " names no day, nothing opened");
        return;
    }
    notifications::openDay(dayNo.get<int>());
}

void installReminders(AppContext& app) {
    if (!platform::hasRuntime()) {
        return;
    }
    platform::runtime().reminders().setOpenListener(openReminder);
    scheduleReminders(app);
}

} // namespace app
