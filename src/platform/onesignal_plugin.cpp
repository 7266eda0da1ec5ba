/*
 * Keeps the identifiers and the handler given at initialisation and passes notifications to that
 * handler. The free functions do the same on the plug-in of the current runtime.
 */
#include "platform/onesignal_plugin.h"

#include "platform/guard.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace platform::onesignal {

void Plugin::init(const std::string& appId, const std::string& googleProjectNumber,
                  Handler handler) {
    // A second call replaces the record and the handler.
    record_ = {true, appId, googleProjectNumber};
    handler_ = std::move(handler);
}

bool Plugin::deliver(const std::string& message,
                     const std::optional<nlohmann::json>& additionalData, bool isActive) {
    // A copy, so that a handler which calls init() does not replace the function being run.
    const Handler handler = handler_;
    if (!record_.initialised || !handler) {
        log("WARNING: OneSignal: notification dropped, the plug-in is not initialised");
        return false;
    }
    // The result tells that the notification was handed over, not how the handler fared.
    guarded("notification handler", [&] { handler(message, additionalData, isActive); });
    return true;
}

void init(const std::string& appId, const std::string& googleProjectNumber, Handler handler) {
    runtime().oneSignal().init(appId, googleProjectNumber, std::move(handler));
}

const InitRecord& initRecord() {
    return runtime().oneSignal().initRecord();
}

bool deliver(const std::string& message, const std::optional<nlohmann::json>& additionalData,
             bool isActive) {
    return runtime().oneSignal().deliver(message, additionalData, isActive);
}

} // namespace platform::onesignal
