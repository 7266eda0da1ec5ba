#include "platform/events.h"

#include "platform/guard.h"

#include <vector>

namespace platform::events {

namespace {

struct Entry {
    int id;
    std::string name;
    Listener listener;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

int nextId = 1;

} // namespace

int addListener(const std::string& name, Listener listener) {
    entries().push_back({nextId, name, std::move(listener)});
    return nextId++;
}

void removeListener(int id) {
    auto& all = entries();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->id == id) {
            all.erase(it);
            return;
        }
    }
}

void removeAllListeners() {
    entries().clear();
}

void reportApplicationExit() {
    dispatch(systemEvent, nlohmann::json{{"type", applicationExit}});
}

void dispatch(const std::string& name, const nlohmann::json& payload) {
    // A copy, so listeners may add or remove listeners while they run.
    const std::vector<Entry> snapshot = entries();
    for (const Entry& e : snapshot) {
        if (e.name == name && e.listener) {
            guarded("event listener", [&] { e.listener(payload); });
        }
    }
}

} // namespace platform::events
