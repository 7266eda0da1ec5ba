/*
 * Fills the simulator's menu and carries out what its entries ask for. Each action first changes
 * process-wide state (the device, the clock or the saved files) and then requests a restart, so
 * the next start reads the new state. The entries belong to one runtime, so add() has to be called
 * again for the runtime of each start. Only the label of the chosen date is kept in the object, to
 * mark the right entry next time.
 */
#include "cli/simulator_menu.h"

#include "app/calendar.h"
#include "app/global.h"
#include "cli/session.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/wallclock.h"

#include <optional>
#include <utility>
#include <vector>

namespace cli {

namespace {

// Moments worth trying: around the calendar's first and last days, inside it, and after it.
struct Moment {
    const char* what;
    bool fromLastDay; // counted from the last day, otherwise from the first
    int days;         // days after that day (before it when negative)
    const char* time;
};
// Offsets count from zero: "day 10" is the first day plus 9, and -1 is the day before it.
constexpr Moment moments[] = {
    {"before the calendar", false, -1, "09:00"},
    {"day 1", false, 0, "09:00"},
    {"day 2", false, 1, "09:00"},
    {"day 10", false, 9, "09:00"},
    {"day 36", false, 35, "09:00"},
    {"the last day", true, 0, "12:00"},
    {"the last day's end", true, 0, "23:59:30"},
    {"after the calendar", true, 44, "09:00"},
};

// "10 Feb 2018 09:00, before the calendar" and the moment it names, "2018-02-10T09:00".
std::pair<std::string, std::string> momentOf(const Moment& m, const app::Calendar& calendar) {
    const tovik::CivilDate date =
        tovik::addDays(m.fromLastDay ? calendar.lastDay() : calendar.firstDay, m.days);
    const std::string label = tovik::shortDayAndMonth(date) + " " + std::to_string(date.year) +
                              " " + m.time + ", " + m.what;
    // This has to stay in a form parseMoment() accepts: a time of "09:00" gives 16 characters,
    // "23:59:30" gives 19.
    return {label, tovik::isoDate(date) + "T" + m.time};
}

// The entries' runtime restarts: each entry belongs to the runtime it was added to.
void restart(platform::Runtime& runtime) {
    // The metrics come from the current device, so a new device must be set before this is called.
    const platform::DeviceInfo& device = platform::currentDevice();
    runtime.requestRestart(platform::displayMetricsFor(device.pixelWidth, device.pixelHeight));
}

void clearSavedData() {
    const std::string folder = platform::baseDirectory(platform::BaseDirectory::documents);
    // Empties the folder but keeps the folder itself; an entry that cannot be removed is logged
    // and the rest are still tried.
    for (const std::string& entry : platform::listDirectory(folder)) {
        const std::string path = folder + "/" + entry;
        const bool removed =
            platform::isDirectory(path) ? platform::removeTree(path) : platform::removeFile(path);
        if (!removed) {
            platform::log("Simulator: could not remove " + path);
        }
    }
    platform::log("Simulator: saved data cleared in " + folder);
}

} // namespace

void SimulatorMenu::add(platform::Runtime& runtime, const app::Calendar& calendar) {
    const std::string current = platform::currentDevice().profile;
    for (const platform::DeviceInfo& device : platform::deviceProfiles()) {
        // Copied because the entry's action runs long after this loop; it captures the name by
        // value and the runtime by reference.
        const std::string profile = device.profile;
        runtime.addMenuEntry({"Device", profile,
                              [&runtime, profile] {
                                  platform::setCurrentDevice(profile);
                                  restart(runtime);
                              },
                              profile == current});
    }
    // This text must equal the first label below, or no date is marked before one has been chosen.
    const std::string chosen = chosenMoment_.value_or("Real time");
    std::vector<std::pair<std::string, std::optional<std::string>>> entries = {
        {"Real time", std::nullopt}};
    for (const Moment& m : moments) {
        entries.push_back(momentOf(m, calendar));
    }
    for (const auto& entry : entries) {
        const std::string label = entry.first;
        const std::optional<std::string> moment = entry.second;
        runtime.addMenuEntry({"Date", label,
                              [this, &runtime, label, moment] {
                                  double seconds = 0;
                                  // "Real time" has no moment and takes the other branch, which
                                  // hands the clock back with nullopt.
                                  if (moment && parseMoment(*moment, seconds)) {
                                      platform::setNow(seconds);
                                  } else {
                                      platform::setNow(std::nullopt);
                                  }
                                  // The label holds the date itself, so it is found again after a
                                  // restart as long as the calendar's days are the same.
                                  chosenMoment_ = label;
                                  restart(runtime);
                              },
                              label == chosen});
    }
    runtime.addMenuEntry({"Data", "Clear saved data and restart", [&runtime] {
                              clearSavedData();
                              restart(runtime);
                          }});
    runtime.addMenuEntry({"Data", "Restart", [&runtime] { restart(runtime); }});
}

} // namespace cli
