// The app's own event bus: named events with a JSON payload, delivered to every listener.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::events {

using Listener = std::function<void(const nlohmann::json& payload)>;

// The hosts report the application's end as {"type": "applicationExit"} under "system".
constexpr const char* systemEvent = "system";
constexpr const char* applicationExit = "applicationExit";
// Dispatches that report.
void reportApplicationExit();

// Returns an id for removeListener.
int addListener(const std::string& name, Listener listener);
void removeListener(int id);
void removeAllListeners(); // tests and app restarts

// Calls every listener of `name` in the order they were added. Listeners added or removed while
// an event is delivered take effect from the next event.
void dispatch(const std::string& name, const nlohmann::json& payload = nullptr);

} // namespace platform::events
