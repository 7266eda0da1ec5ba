// The simulator's own menu entries: device profile, date, and clearing the saved data. Each
// change restarts the app as a fresh launch would.
#pragma once

namespace cli {

// Adds the "Device", "Date" and "Data" entries to the running host's menu.
void addSimulatorMenu();

} // namespace cli
