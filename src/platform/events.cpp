#include "platform/events.h"

#include "platform/guard.h"
#include "platform/runtime.h"

#include <atomic>

namespace platform::events {

namespace {
// Process-wide on purpose: ids stay unique across runtimes, so a listener's owner that outlives
// its runtime cannot remove another runtime's listener by mistake.
std::atomic<int> nextId{1};
} // namespace

int Bus::addListener(const std::string& name, Listener listener) {
    const int id = nextId++;
    entries_.push_back({id, name, std::move(listener)});
    return id;
}

void Bus::removeListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id == id) {
            entries_.erase(it);
            return;
        }
    }
}

void Bus::reportApplicationExit() {
    dispatch(systemEvent, nlohmann::json{{"type", applicationExit}});
}

void Bus::dispatch(const std::string& name, const nlohmann::json& payload) {
    // A copy, so listeners may add or remove listeners while they run.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (e.name == name && e.listener) {
            guarded("event listener", [&] { e.listener(payload); });
        }
    }
}

int addListener(const std::string& name, Listener listener) {
    return runtime().events().addListener(name, std::move(listener));
}

void removeListener(int id) {
    if (hasRuntime()) {
        runtime().events().removeListener(id);
    }
}

void dispatch(const std::string& name, const nlohmann::json& payload) {
    if (hasRuntime()) {
        runtime().events().dispatch(name, payload);
    }
}

} // namespace platform::events
