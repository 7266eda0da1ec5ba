#include "app/onesignal.h"

#include "app/build_settings.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/onesignal_plugin.h"
#include "platform/system_ui.h"
#include "tovik/utf8.h"

namespace app {

namespace {

bool isIosDevice() {
    const std::string& model = platform::currentDevice().model;
    return model == "iPad" || model == "iPhone" || model == "iPod";
}

std::string text(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : tovik::dumpJson(value);
}

} // namespace

void onesignal::load() {
    const std::string appId = buildSetting("/push/oneSignalAppId");
    const std::string projectNumber =
        isIosDevice() ? std::string(12, '#') : buildSetting("/push/googleProjectNumber");
    platform::onesignal::init(appId, projectNumber, DidReceiveRemoteNotification);
    platform::log("[OneSignal] simulated: nothing is sent to the OneSignal service from this "
                  "build; its notifications come from the Push menu and scripted sessions");
}

void DidReceiveRemoteNotification(const std::string& message,
                                  const std::optional<nlohmann::json>& additionalData, bool) {
    if (!additionalData || additionalData->is_null()) {
        platform::showAlert("OneSignal Message", message, {"OK"});
        return;
    }
    if (!additionalData->is_object()) {
        return;
    }
    if (additionalData->contains("discount")) {
        platform::showAlert("Discount!", message, {"OK"});
        return;
    }
    if (additionalData->contains("actionSelected")) {
        platform::showAlert("Button Pressed!",
                            "ButtonID:" + text(additionalData->at("actionSelected")), {"OK"});
    }
}

} // namespace app
