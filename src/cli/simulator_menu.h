// The simulator's own menu entries: device profile, date, and clearing the saved data. Each
// change restarts the app as a fresh launch would.
#pragma once

#include <optional>
#include <string>

namespace app {
struct Calendar;
}
namespace platform {
class Runtime;
}

namespace cli {

// The entries, and the date last chosen from them, which the next start shows checked. One lives
// as long as the window's host, across the restarts its entries ask for.
class SimulatorMenu {
  public:
    // Adds the "Device", "Date" and "Data" entries to the runtime's menu; the dates are those of
    // `calendar` (the started app's).
    void add(platform::Runtime& runtime, const app::Calendar& calendar);

  private:
    std::optional<std::string> chosenMoment_; // the label of the date chosen (none: real time)
};

} // namespace cli
