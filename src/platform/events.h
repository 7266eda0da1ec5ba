// The app's own event bus: named events with a JSON payload, delivered to every listener.
// Each runtime has its own bus (Runtime::events()); the free functions below are shorthands on
// the running one.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform::events {

using Listener = std::function<void(const nlohmann::json& payload)>;

// The hosts report the application's end as {"type": "applicationExit"} under "system".
constexpr const char* systemEvent = "system";
constexpr const char* applicationExit = "applicationExit";

class Bus {
  public:
    // Returns an id for removeListener, unique in the process: an id kept from another runtime's
    // bus never names a listener of this one.
    int addListener(const std::string& name, Listener listener);
    void removeListener(int id); // an id this bus does not hold: nothing happens

    // Calls every listener of `name` in the order they were added. Listeners added or removed
    // while an event is delivered take effect from the next event.
    void dispatch(const std::string& name, const nlohmann::json& payload = nullptr);
    // Dispatches the application's end under systemEvent.
    void reportApplicationExit();

  private:
    struct Entry {
        int id;
        std::string name;
        Listener listener;
    };
    std::vector<Entry> entries_;
};

// Shorthands on the running runtime's bus. Adding needs a runtime; with none, removing and
// dispatching do nothing (no runtime, no listener).
int addListener(const std::string& name, Listener listener);
void removeListener(int id);
void dispatch(const std::string& name, const nlohmann::json& payload = nullptr);

} // namespace platform::events
