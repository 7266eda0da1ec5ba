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

void installPushStartUp(AppContext& app) {
    StartUpHooks& hooks = app.startUpHooks;
    hooks.pushSetUp = [] { onesignal::load(); };
    hooks.notificationRouting = [&app] {
        notifications::load(app, platform::push::launchArguments());
    };
    hooks.openHome = [&app, openHome = std::move(hooks.openHome)] {
        if (openHome) {
            openHome();
        }
        notifications::sceneManagerReady(app);
    };
}

void addPushMenu(platform::Runtime& runtime) {
    runtime.addMenuEntry({"Push", "Registration (new token)", [] {
                              platform::push::deliverRegistration(
                                  "simulated-" + platform::currentDevice().deviceId);
                          }});
    runtime.addMenuEntry({"Push", "Pushwoosh reminder", [] {
                              platform::push::deliverRemote(platform::push::samplePayload(
                                  "Today's page of the calendar is ready", "simulated-hash"));
                          }});
    runtime.addMenuEntry(
        {"Push", "Deliver the next reminder", [&runtime] { runtime.reminders().deliverNext(); }});
    runtime.addMenuEntry({"Push", "OneSignal message",
                          [] { platform::onesignal::deliver("A word for today", std::nullopt); }});
    runtime.addMenuEntry({"Push", "OneSignal discount", [] {
                              platform::onesignal::deliver("Every gift counts double today",
                                                           nlohmann::json{{"discount", 2}});
                          }});
    runtime.addMenuEntry({"Push", "OneSignal button", [] {
                              platform::onesignal::deliver(
                                  "Choose a button", nlohmann::json{{"actionSelected", "id2"}});
                          }});
}

} // namespace app
