#include "platform/push.h"

#include "platform/device.h"
#include "platform/guard.h"

#include <vector>

namespace platform::push {

namespace {

struct Entry {
    int id;
    Listener listener;
};

struct State {
    std::vector<Entry> listeners;
    int nextId = 1;
    int registrationRequests = 0;
    nlohmann::json launchArguments;
};

State& state() {
    static State s;
    return s;
}

} // namespace

int addListener(Listener listener) {
    State& s = state();
    s.listeners.push_back({s.nextId, std::move(listener)});
    return s.nextId++;
}

void removeListener(int id) {
    auto& all = state().listeners;
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->id == id) {
            all.erase(it);
            return;
        }
    }
}

void removeAllListeners() {
    state().listeners.clear();
}

void deliver(const nlohmann::json& event) {
    const std::vector<Entry> snapshot = state().listeners;
    for (const Entry& e : snapshot) {
        if (e.listener) {
            guarded("push listener", [&] { e.listener(event); });
        }
    }
}

void deliverRegistration(const std::string& token) {
    deliver({{"type", "remoteRegistration"}, {"token", token}});
}

nlohmann::json remoteEvent(const nlohmann::json& payload) {
    nlohmann::json event = payload.is_object() ? payload : nlohmann::json::object();
    event["type"] = "remote";
    return event;
}

void deliverRemote(const nlohmann::json& payload) {
    deliver(remoteEvent(payload));
}

nlohmann::json samplePayload(const std::string& alert, const std::string& hash) {
    if (currentDevice().platformName == "Android") {
        return {{"alert", alert}, {"bundle", {{"p", hash}}}};
    }
    return {{"alert", alert}, {"custom", {{"pw", {{"p", hash}}}}}};
}

void registerForRemoteNotifications() {
    ++state().registrationRequests;
}

int registrationRequests() {
    return state().registrationRequests;
}

void setLaunchArguments(const nlohmann::json& arguments) {
    state().launchArguments = arguments;
}

const nlohmann::json& launchArguments() {
    return state().launchArguments;
}

void reset() {
    state() = State{};
}

} // namespace platform::push
