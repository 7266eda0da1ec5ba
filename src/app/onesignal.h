// OneSignal set-up: initialises the platform's OneSignal plug-in with the app's identifiers and
// shows an alert for the notifications it hands over.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {
class SystemPages;
}

namespace app {

class AppContext;

namespace onesignal {
// Initialises the plug-in of the app's runtime for its device (iOS devices get no project
// number); the alerts go to that runtime's system pages.
void load(AppContext& app);
} // namespace onesignal

// The plug-in's received-notification handler: shows its alert on `pages`.
void DidReceiveRemoteNotification(platform::SystemPages& pages, const std::string& message,
                                  const std::optional<nlohmann::json>& additionalData,
                                  bool isActive);

} // namespace app
