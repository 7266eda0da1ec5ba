// The platform's remote-notification events: a push token (registration) and notifications,
// fired by the device, or by the hosts' menu and scripted sessions.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::push {

// Events are JSON objects:
//   {"type": "remoteRegistration", "token": TOKEN}
//   {"type": "remote", ...payload}  iOS: "alert", "custom": {...}; Android: "alert",
//                                   "bundle": {"p": ..., "from": ...}
using Listener = std::function<void(const nlohmann::json& event)>;

int addListener(Listener listener);
void removeListener(int id);
void removeAllListeners();

// Hosts and tests fire these; each listener gets the event at once.
void deliverRegistration(const std::string& token);
void deliverRemote(const nlohmann::json& payload);
void deliver(const nlohmann::json& event);
// The remote event of a payload: the payload with "type": "remote".
nlohmann::json remoteEvent(const nlohmann::json& payload);

// A notification payload in the current device's form (iOS custom data or Android bundle),
// carrying the alert text and the service's hash; the hosts' "simulate" menu sends it.
nlohmann::json samplePayload(const std::string& alert, const std::string& hash);

// The iOS notification plug-in's request for permission and a token (recorded).
void registerForRemoteNotifications();
int registrationRequests();

// The arguments the app was launched with: {"notification": EVENT} when the user started it
// by opening a notification, otherwise null. Set by the hosts before the app starts.
void setLaunchArguments(const nlohmann::json& arguments);
const nlohmann::json& launchArguments();

void reset(); // listeners, requests and launch arguments (tests)

} // namespace platform::push
