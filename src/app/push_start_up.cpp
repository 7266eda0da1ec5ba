/*
 * Connects the push modules to the app's start-up hooks and offers menu entries that simulate push
 * events. The hooks only store closures here, and the work happens when start-up calls them. The
 * menu entries go through the same runtime push and OneSignal objects as scripted commands.
 */
#include "app/push_start_up.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/notifications.h"
#include "app/onesignal.h"
#include "platform/device.h"
#include "platform/onesignal_plugin.h"
#include "platform/push.h"
#include "platform/runtime.h"

#include <utility>

namespace app {

// The closures keep a reference to `app`, so it must outlive any call of its hooks.
void installPushStartUp(AppContext& app) {
    StartUpHooks& hooks = app.startUpHooks;
    hooks.pushSetUp = [&app] { onesignal::load(app); };
    hooks.notificationRouting = [&app] {
        notifications::load(app, app.runtime->launchArguments());
    };
    // The capture moves the earlier hook out before the assignment, so the wrapper calls that hook
    // and not itself. Installing twice would nest the wrappers and call sceneManagerReady twice
    // for each opening.
    hooks.openHome = [&app, openHome = std::move(hooks.openHome)] {
        // The earlier hook may be unset, and calling an empty std::function throws.
        if (openHome) {
            openHome();
        }
        notifications::sceneManagerReady(app);
    };
}

void addPushMenu(platform::Runtime& runtime) {
    // The token derives from the device id, so repeated clicks deliver the same one while the id
    // is unchanged: "abc" gives "simulated-abc".
    runtime.addMenuEntry({"Push", "Registration (new token)", [&runtime] {
                              runtime.push().deliverRegistration("simulated-" +
                                                                 runtime.device().deviceId);
                          }});
    runtime.addMenuEntry(
        {"Push", "Pushwoosh reminder", [&runtime] {
             runtime.push().deliverRemote(platform::push::samplePayload(
                 "Today's page of the calendar is ready", "simulated-hash", runtime.device()));
         }});
    runtime.addMenuEntry(
        {"Push", "Deliver the next reminder", [&runtime] { runtime.reminders().deliverNext(); }});
    runtime.addMenuEntry({"Push", "OneSignal message", [&runtime] {
                              // Passes nullopt for the data, unlike the two entries below, which
                              // attach a JSON object.
                              runtime.oneSignal().deliver("A word for today", std::nullopt);
                          }});
    runtime.addMenuEntry({"Push", "OneSignal discount", [&runtime] {
                              runtime.oneSignal().deliver("Every gift counts double today",
                                                          nlohmann::json{{"discount", 2}});
                          }});
    runtime.addMenuEntry({"Push", "OneSignal button", [&runtime] {
                              runtime.oneSignal().deliver(
                                  "Choose a button", nlohmann::json{{"actionSelected", "id2"}});
                          }});
}

} // namespace app
