// Routing of push notifications: listens to the push client's app events, opens today's day
// screen when a notification arrives, tells the user when registration failed, and starts
// registration with the Pushwoosh service.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace app::notifications {

// Installs the three listeners, then registers with the push client, handing on the launch
// arguments: a notification that started the app opens today's day too, once the scene manager
// is ready (sceneManagerReady). Loading again (a host's restart) replaces the earlier start.
void load(const nlohmann::json& launchArguments = nullptr);

// Start-up calls this once the first screen has been asked for; a notification that came before
// is routed now.
void sceneManagerReady();

// The day a notification opens: today's day number, or 1 outside the calendar.
int dayToOpen();

// How routing reaches the rest of the app: today's day number (none outside the calendar) and
// opening the day screen on a day. By default getTodayDayNo and the scene manager's slide to
// "scene_calendar_single"; tests bind their own (an empty function restores the default).
using TodayDayNo = std::function<std::optional<int>()>;
using OpenDayScreen = std::function<void(int dayNo)>;
void setRouting(TodayDayNo today, OpenDayScreen open);

void reset(); // listeners, the pending notification and the alert flag (tests)

} // namespace app::notifications
