/*
 * Starts the runtime's OneSignal plug-in and shows an alert for notifications it delivers. load
 * reads the identifiers from the build settings and gives the plug-in a handler, which passes each
 * message to DidReceiveRemoteNotification with the runtime's system pages.
 */
#include "app/onesignal.h"

#include "app/app_context.h"
#include "app/build_settings.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/onesignal_plugin.h"
#include "platform/runtime.h"
#include "platform/system_ui.h"
#include "tovik/utf8.h"

namespace app {

namespace {

bool isIosDevice(const platform::Runtime& runtime) {
    const std::string& model = runtime.device().model;
    return model == "iPad" || model == "iPhone" || model == "iPod";
}

// A string is shown as it is; other values, such as a number, go through dumpJson, because
// get<std::string> throws on them.
std::string text(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : tovik::dumpJson(value);
}

} // namespace

void onesignal::load(AppContext& app) {
    platform::Runtime& runtime = *app.runtime;
    const std::string appId = buildSetting("/push/oneSignalAppId");
    const std::string projectNumber =
        isIosDevice(runtime) ? std::string(12, '#') : buildSetting("/push/googleProjectNumber");
    // The plug-in is the runtime's, so its handler may keep the runtime's system pages.
    platform::SystemPages* pages = &runtime.systemPages();
    // The handler captures the pages and not `app`, so it holds no reference to a context that the
    // next start replaces.
    runtime.oneSignal().init(
        appId, projectNumber,
        [pages](const std::string& message, const std::optional<nlohmann::json>& additionalData,
                bool isActive) {
            DidReceiveRemoteNotification(*pages, message, additionalData, isActive);
        });
    platform::log("[OneSignal] simulated: nothing is sent to the OneSignal service from this "
                  "build; its notifications come from the Push menu and scripted sessions");
}

// The first match decides, so one notification shows at most one alert: data with both "discount"
// and "actionSelected" shows only the discount. Data that is not an object, or has neither key,
// shows nothing.
void DidReceiveRemoteNotification(platform::SystemPages& pages, const std::string& message,
                                  const std::optional<nlohmann::json>& additionalData, bool) {
    if (!additionalData || additionalData->is_null()) {
        pages.showAlert("OneSignal Message", message, {"OK"}, {});
        return;
    }
    if (!additionalData->is_object()) {
        return;
    }
    if (additionalData->contains("discount")) {
        pages.showAlert("Discount!", message, {"OK"}, {});
        return;
    }
    if (additionalData->contains("actionSelected")) {
        pages.showAlert("Button Pressed!", "ButtonID:" + text(additionalData->at("actionSelected")),
                        {"OK"}, {});
    }
}

} // namespace app
