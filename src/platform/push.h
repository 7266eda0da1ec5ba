// The platform's remote-notification events: a push token (registration) and notifications,
// fired by the device, or by the hosts' menu and scripted sessions.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {
struct DeviceInfo;
}

namespace platform::push {

// Events are JSON objects:
//   {"type": "remoteRegistration", "token": TOKEN}
//   {"type": "remote", ...payload}  iOS: "alert", "custom": {...}; Android: "alert",
//                                   "bundle": {"p": ..., "from": ...}
using Listener = std::function<void(const nlohmann::json& event)>;

// The listeners of one runtime and the requests made to the plug-in there; the runtime owns it.
class Events {
  public:
    int addListener(Listener listener); // ids are never the same twice in the process
    void removeListener(int id);
    void deliver(const nlohmann::json& event);          // each listener gets the event at once
    void deliverRegistration(const std::string& token); // a push token (remoteRegistration)
    void deliverRemote(const nlohmann::json& payload);  // a notification (remoteEvent)
    void registerForRemoteNotifications() { ++registrationRequests_; }
    int registrationRequests() const { return registrationRequests_; }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int registrationRequests_ = 0;
};

// Shorthands on the running host's runtime().push(); removing a listener without a runtime does
// nothing, as its listeners went with it.
int addListener(Listener listener);
void removeListener(int id);

// Hosts and tests fire these; each listener gets the event at once.
void deliverRegistration(const std::string& token);
void deliverRemote(const nlohmann::json& payload);
void deliver(const nlohmann::json& event);
// The remote event of a payload: the payload with "type": "remote".
nlohmann::json remoteEvent(const nlohmann::json& payload);

// A notification payload in the device's form (iOS custom data or Android bundle), carrying the
// alert text and the service's hash; the hosts' "simulate" menu sends it. Without a device, the
// current one's.
nlohmann::json samplePayload(const std::string& alert, const std::string& hash,
                             const DeviceInfo& device);
nlohmann::json samplePayload(const std::string& alert, const std::string& hash);

// The iOS notification plug-in's request for permission and a token (recorded).
void registerForRemoteNotifications();
int registrationRequests();

// The running host's runtime().launchArguments(): {"notification": EVENT} when the user started
// the app by opening a notification, otherwise null.
const nlohmann::json& launchArguments();

} // namespace platform::push
