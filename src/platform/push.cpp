/*
 * Keeps a list of listeners and passes JSON events to them in the order they were added.
 * Registrations and notifications are first put into their event form and then take the same path
 * through Events::deliver(). The free functions forward to the current runtime's Events, except
 * those that only build JSON or read the launch arguments.
 */
#include "platform/push.h"

#include "platform/device.h"
#include "platform/guard.h"
#include "platform/runtime.h"

#include <vector>

namespace platform::push {

int Events::addListener(Listener listener) {
    // Shared by the Events of all runtimes, so an id kept from an earlier runtime cannot remove a
    // listener of a later one.
    static int lastId = 0;
    listeners_.push_back({++lastId, std::move(listener)});
    return lastId;
}

void Events::removeListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->id == id) {
            listeners_.erase(it);
            return;
        }
    }
}

void Events::deliver(const nlohmann::json& event) {
    // Listeners may add or remove others while they run. One added during the delivery misses this
    // event, and one removed during it still gets it.
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
        if (e.listener) {
            guarded("push listener", [&] { e.listener(event); });
        }
    }
}

void Events::deliverRegistration(const std::string& token) {
    deliver({{"type", "remoteRegistration"}, {"token", token}});
}

void Events::deliverRemote(const nlohmann::json& payload) {
    deliver(remoteEvent(payload));
}

int addListener(Listener listener) {
    return runtime().push().addListener(std::move(listener));
}

void removeListener(int id) {
    if (hasRuntime()) {
        runtime().push().removeListener(id);
    }
}

void deliver(const nlohmann::json& event) {
    runtime().push().deliver(event);
}

void deliverRegistration(const std::string& token) {
    runtime().push().deliverRegistration(token);
}

nlohmann::json remoteEvent(const nlohmann::json& payload) {
    // A payload that is not an object, such as null or plain text, gives an event with the type
    // alone. A "type" within the payload is overwritten.
    nlohmann::json event = payload.is_object() ? payload : nlohmann::json::object();
    event["type"] = "remote";
    return event;
}

void deliverRemote(const nlohmann::json& payload) {
    runtime().push().deliverRemote(payload);
}

nlohmann::json samplePayload(const std::string& alert, const std::string& hash) {
    return samplePayload(alert, hash, currentDevice());
}

nlohmann::json samplePayload(const std::string& alert, const std::string& hash,
                             const DeviceInfo& device) {
    // Any name but "Android" gets the iOS form. The hash "abc" becomes "bundle": {"p": "abc"} on
    // Android and "custom": {"pw": {"p": "abc"}} otherwise.
    if (device.platformName == "Android") {
        return {{"alert", alert}, {"bundle", {{"p", hash}}}};
    }
    return {{"alert", alert}, {"custom", {{"pw", {{"p", hash}}}}}};
}

void registerForRemoteNotifications() {
    runtime().push().registerForRemoteNotifications();
}

int registrationRequests() {
    return runtime().push().registrationRequests();
}

const nlohmann::json& launchArguments() {
    return runtime().launchArguments();
}

} // namespace platform::push
