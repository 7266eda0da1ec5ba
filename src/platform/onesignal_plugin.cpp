#include "platform/onesignal_plugin.h"

#include "platform/guard.h"
#include "platform/log.h"

namespace platform::onesignal {

namespace {

struct State {
    InitRecord record;
    Handler handler;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void init(const std::string& appId, const std::string& googleProjectNumber, Handler handler) {
    State& s = state();
    s.record = {true, appId, googleProjectNumber};
    s.handler = std::move(handler);
}

const InitRecord& initRecord() {
    return state().record;
}

bool deliver(const std::string& message, const std::optional<nlohmann::json>& additionalData,
             bool isActive) {
    const Handler handler = state().handler;
    if (!state().record.initialised || !handler) {
        log("WARNING: OneSignal: notification dropped, the plug-in is not initialised");
        return false;
    }
    guarded("notification handler", [&] { handler(message, additionalData, isActive); });
    return true;
}

void reset() {
    state() = State{};
}

} // namespace platform::onesignal
