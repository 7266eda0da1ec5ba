// Routing of push notifications: listens to the push client's app events, opens today's day
// screen when a notification arrives, tells the user when registration failed, and starts
// registration with the Pushwoosh service.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace app {
class AppContext;
}

namespace app::notifications {

// How routing reaches the rest of the app: today's day number (none outside the calendar) and
// opening the day screen on a day. By default getTodayDayNo and the scene manager's slide to
// "scene_calendar_single"; tests bind their own (an empty function restores the default).
using TodayDayNo = std::function<std::optional<int>()>;
using OpenDayScreen = std::function<void(int dayNo)>;

// The routing state of one run of the app (its AppContext holds it): the listeners it installed,
// which go with it, and what it waits for.
struct Routing {
    Routing() = default;
    ~Routing(); // removes the listeners
    Routing(const Routing&) = delete;
    Routing& operator=(const Routing&) = delete;
    // Removes the listeners and forgets the pending notification and the alert; the bindings stay.
    void clear();

    std::vector<int> listeners;
    bool sceneManagerReady = false;
    bool notificationPending = false;
    bool failureShown = false;
    TodayDayNo today;
    OpenDayScreen open;
};

// Installs the three listeners, then registers with the push client, handing on the launch
// arguments: a notification that started the app opens today's day too, once the scene manager
// is ready (sceneManagerReady). Loading again (a host's restart) replaces the earlier start.
void load(AppContext& app, const nlohmann::json& launchArguments = nullptr);

// Start-up calls this once the first screen has been asked for; a notification that came before
// is routed now.
void sceneManagerReady(AppContext& app);

// Opens day N's page as a notification opens today's (through the bound opener when set).
void openDay(AppContext& app, int dayNo);

// The day a notification opens: today's day number, or 1 outside the calendar.
int dayToOpen(const AppContext& app);

// The reader's "Try again": registers once more, and a failure shows its alert again.
bool retryRegistration(AppContext& app);

void setRouting(AppContext& app, TodayDayNo today, OpenDayScreen open);

} // namespace app::notifications
