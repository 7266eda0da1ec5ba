#include "app/notifications.h"

#include "app/app_context.h"
#include "app/build_settings.h"
#include "app/content.h"
#include "app/navigation.h"
#include "app/pushwoosh.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/system_ui.h"

#include <vector>

namespace app::notifications {

namespace {

Routing& state() {
    return appContext().notificationRouting;
}

void openDayScreen(int dayNo) {
    if (!platform::hasRuntime()) {
        platform::log("WARNING: notifications: no scenes to open day " + std::to_string(dayNo));
        return;
    }
    platform::SceneOptions options = sceneOptions("slideLeft", 500, {{"dayNo", dayNo}});
    platform::runtime().scenes().gotoScene("scene_calendar_single", options);
}

void openToday() {
    openDay(dayToOpen());
}

void onNotification(const nlohmann::json&) {
    if (!state().sceneManagerReady) {
        state().notificationPending = true;
        return;
    }
    openToday();
}

void onRegistrationFail(const nlohmann::json&) {
    if (state().failureShown) {
        return;
    }
    state().failureShown = true;
    platform::showAlert("Notification Registration Failed",
                        "An Error Contacting the Server has Occurred. Please try again later "
                        "from the application settings.",
                        {"OK"});
}

} // namespace

void openDay(int dayNo) {
    if (state().open) {
        state().open(dayNo);
        return;
    }
    openDayScreen(dayNo);
}

int dayToOpen() {
    const std::optional<int> today = state().today ? state().today() : getTodayDayNo();
    return today.value_or(1);
}

bool retryRegistration() {
    state().failureShown = false;
    return pushwoosh::registerAgain();
}

void setRouting(TodayDayNo today, OpenDayScreen open) {
    state().today = std::move(today);
    state().open = std::move(open);
}

void load(const nlohmann::json& launchArguments) {
    state()
        .clear(); // a host's restart starts again: one set of listeners, the alert again possible
    auto& listeners = state().listeners;
    listeners.push_back(platform::events::addListener("pushwoosh-notification", onNotification));
    listeners.push_back(
        platform::events::addListener("pushwoosh-registration-success", [](const nlohmann::json&) {
            platform::log("Registered on Pushwoosh");
        }));
    listeners.push_back(
        platform::events::addListener("pushwoosh-registration-fail", onRegistrationFail));
    pushwoosh::registerForPushNotifications(buildSetting("/push/pushwooshApplicationCode"),
                                            launchArguments);
}

void sceneManagerReady() {
    state().sceneManagerReady = true;
    if (state().notificationPending) {
        state().notificationPending = false;
        openToday();
    }
}

Routing::~Routing() {
    clear();
}

void Routing::clear() {
    for (int id : listeners) {
        platform::events::removeListener(id);
    }
    listeners.clear();
    sceneManagerReady = false;
    notificationPending = false;
    failureShown = false;
}

} // namespace app::notifications
