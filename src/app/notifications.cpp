/*
 * Turns the push client's events into a visit to today's page or an alert about failed
 * registration. A notification opens the page at once when the scenes are ready; otherwise it
 * leaves a flag that sceneManagerReady picks up. The state lies in the context's Routing, and load
 * clears it, so load has to run before sceneManagerReady.
 */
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

// Without a runtime the request is logged and dropped, not kept for later. With reduced motion
// sceneOptions turns the slide into a 100 ms cross-fade.
void openDayScreen(const AppContext& app, int dayNo) {
    if (!app.runtime) {
        platform::log("WARNING: notifications: no scenes to open day " + std::to_string(dayNo));
        return;
    }
    platform::SceneOptions options = sceneOptions(app, "slideLeft", 500, {{"dayNo", dayNo}});
    app.runtime->scenes().gotoScene("scene_calendar_single", options);
}

void openToday(AppContext& app) {
    openDay(app, dayToOpen(app));
}

void onNotification(AppContext& app) {
    if (!app.notificationRouting.sceneManagerReady) {
        // A flag and not a count: three notifications before the scenes are ready open today's
        // page once.
        app.notificationRouting.notificationPending = true;
        return;
    }
    openToday(app);
}

void onRegistrationFail(AppContext& app) {
    Routing& routing = app.notificationRouting;
    // Repeated failures show one alert, until retryRegistration or Routing::clear resets the flag.
    if (routing.failureShown) {
        return;
    }
    routing.failureShown = true;
    platform::showAlert("Notification Registration Failed",
                        "An Error Contacting the Server has Occurred. Please try again later "
                        "from the application settings.",
                        {"OK"});
}

} // namespace

void openDay(AppContext& app, int dayNo) {
    if (app.notificationRouting.open) {
        app.notificationRouting.open(dayNo);
        return;
    }
    openDayScreen(app, dayNo);
}

int dayToOpen(const AppContext& app) {
    const Routing& routing = app.notificationRouting;
    // A bound function replaces getTodayDayNo altogether: when it returns no day, the result is 1
    // and the default is not tried.
    const std::optional<int> today = routing.today ? routing.today() : getTodayDayNo(app.settings);
    return today.value_or(1);
}

bool retryRegistration(AppContext& app) {
    // Reset before registering, so that a failure reported during the call itself already shows
    // its alert.
    app.notificationRouting.failureShown = false;
    return pushwoosh::registerAgain(app);
}

void setRouting(AppContext& app, TodayDayNo today, OpenDayScreen open) {
    app.notificationRouting.today = std::move(today);
    app.notificationRouting.open = std::move(open);
}

void load(AppContext& app, const nlohmann::json& launchArguments) {
    Routing& routing = app.notificationRouting;
    routing
        .clear(); // a host's restart starts again: one set of listeners, the alert again possible
    auto& listeners = routing.listeners;
    // The listeners go with the routing (Routing::clear, ~Routing), before the context does.
    AppContext* context = &app;
    listeners.push_back(platform::events::addListener(
        "pushwoosh-notification", [context](const nlohmann::json&) { onNotification(*context); }));
    listeners.push_back(
        platform::events::addListener("pushwoosh-registration-success", [](const nlohmann::json&) {
            platform::log("Registered on Pushwoosh");
        }));
    listeners.push_back(platform::events::addListener(
        "pushwoosh-registration-fail",
        [context](const nlohmann::json&) { onRegistrationFail(*context); }));
    // Comes after the listeners, so that an event raised during registration finds them in place.
    pushwoosh::registerForPushNotifications(app, buildSetting("/push/pushwooshApplicationCode"),
                                            launchArguments);
}

void sceneManagerReady(AppContext& app) {
    Routing& routing = app.notificationRouting;
    routing.sceneManagerReady = true;
    if (routing.notificationPending) {
        // Lowered before opening, so a second call does not open the page again for the same
        // notification.
        routing.notificationPending = false;
        openToday(app);
    }
}

Routing::~Routing() {
    clear();
}

void Routing::clear() {
    for (int id : listeners) {
        platform::events::removeListener(id);
    }
    // Emptying the list keeps the destructor from removing the same ids again after an explicit
    // clear.
    listeners.clear();
    sceneManagerReady = false;
    notificationPending = false;
    failureShown = false;
}

} // namespace app::notifications
