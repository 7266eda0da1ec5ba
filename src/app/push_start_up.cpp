#include "app/push_start_up.h"

#include "app/global.h"
#include "app/notifications.h"
#include "app/onesignal.h"
#include "platform/device.h"
#include "platform/onesignal_plugin.h"
#include "platform/push.h"
#include "platform/runtime.h"

#include <utility>

namespace app {

void installPushStartUp(StartUpHooks& hooks) {
    hooks.pushSetUp = [] { onesignal::load(); };
    hooks.notificationRouting = [] { notifications::load(platform::push::launchArguments()); };
    hooks.openHome = [openHome = std::move(hooks.openHome)] {
        if (openHome) {
            openHome();
        }
        notifications::sceneManagerReady();
    };
}

void addPushMenu() {
    if (!platform::hasRuntime()) {
        return;
    }
    platform::Runtime& runtime = platform::runtime();
    runtime.addMenuEntry({"Push", "Registration (new token)", [] {
                              platform::push::deliverRegistration(
                                  "simulated-" + platform::currentDevice().deviceId);
                          }});
    runtime.addMenuEntry({"Push", "Pushwoosh reminder", [] {
                              platform::push::deliverRemote(platform::push::samplePayload(
                                  "Today's page of the calendar is ready", "simulated-hash"));
                          }});
    runtime.addMenuEntry({"Push", "Deliver the next reminder",
                          [] { platform::runtime().reminders().deliverNext(); }});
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
