// OneSignal set-up: initialises the platform's OneSignal plug-in with the app's identifiers and
// shows an alert for the notifications it hands over.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

namespace onesignal {
// Initialises the plug-in for the current device (iOS devices get no project number).
void load();
} // namespace onesignal

// The plug-in's received-notification handler.
void DidReceiveRemoteNotification(const std::string& message,
                                  const std::optional<nlohmann::json>& additionalData,
                                  bool isActive);

} // namespace app
