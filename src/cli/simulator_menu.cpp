#include "cli/simulator_menu.h"

#include "cli/session.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/wallclock.h"

#include <optional>

namespace cli {

namespace {

// Moments worth trying: around the calendar's first and last days, inside it, and after it.
struct Moment {
    const char* label;
    const char* moment; // null: the real time
};
constexpr Moment moments[] = {
    {"Real time", nullptr},
    {"10 Feb 2018, before the calendar", "2018-02-10T09:00"},
    {"11 Feb 2018, day 1", "2018-02-11T09:00"},
    {"12 Feb 2018, day 2", "2018-02-12T09:00"},
    {"20 Feb 2018, day 10", "2018-02-20T09:00"},
    {"18 Mar 2018, day 36", "2018-03-18T09:00"},
    {"1 Apr 2018 noon, day 50", "2018-04-01T12:00"},
    {"1 Apr 2018 23:59:30", "2018-04-01T23:59:30"},
    {"15 May 2018, after the calendar", "2018-05-15T09:00"},
};

void restart() {
    platform::Runtime& runtime = platform::runtime();
    const platform::DeviceInfo& device = platform::currentDevice();
    runtime.requestRestart(platform::displayMetricsFor(device.pixelWidth, device.pixelHeight));
}

void clearSavedData() {
    const std::string folder = platform::baseDirectory(platform::BaseDirectory::documents);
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

void SimulatorMenu::add() {
    if (!platform::hasRuntime()) {
        return;
    }
    platform::Runtime& runtime = platform::runtime();
    const std::string current = platform::currentDevice().profile;
    for (const platform::DeviceInfo& device : platform::deviceProfiles()) {
        const std::string profile = device.profile;
        runtime.addMenuEntry({"Device", profile,
                              [profile] {
                                  platform::setCurrentDevice(profile);
                                  restart();
                              },
                              profile == current});
    }
    const std::string chosen = chosenMoment_.value_or("Real time");
    for (const Moment& m : moments) {
        const std::string label = m.label;
        const std::optional<std::string> moment =
            m.moment ? std::optional<std::string>(m.moment) : std::nullopt;
        runtime.addMenuEntry({"Date", label,
                              [this, label, moment] {
                                  double seconds = 0;
                                  if (moment && parseMoment(*moment, seconds)) {
                                      platform::setNow(seconds);
                                  } else {
                                      platform::setNow(std::nullopt);
                                  }
                                  chosenMoment_ = label;
                                  restart();
                              },
                              label == chosen});
    }
    runtime.addMenuEntry({"Data", "Clear saved data and restart", [] {
                              clearSavedData();
                              restart();
                          }});
    runtime.addMenuEntry({"Data", "Restart", [] { restart(); }});
}

} // namespace cli
