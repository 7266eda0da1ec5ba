// The app's client for the Pushwoosh service: tells it the app was opened, registers the push
// token, reports delivered and opened notifications, and turns the platform's notification
// events into the app events "pushwoosh-registration-success", "pushwoosh-registration-fail"
// and "pushwoosh-notification".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app::pushwoosh {

// Called once at start-up by the notification routing. Launch arguments of the form
// {"notification": EVENT} are handled first, as a notification that opened the app.
void registerForPushNotifications(const std::string& applicationCode,
                                  const nlohmann::json& launchArguments = nullptr);

// The service's base address: the build setting, or another one given by --push-base.
// Only https is accepted, and plain http for loopback hosts (tests, the simulator's stand-in);
// false (logged, address unchanged) otherwise.
bool setBaseUrl(const std::string& address);
std::string baseUrl();
bool isAcceptableBaseUrl(const std::string& address);

// A push token as it may appear in logs: every character but the last four replaced by "*".
std::string maskToken(const std::string& token);

// Every request sent since start (or reset), in order: method and body as sent.
struct SentRequest {
    std::string method;
    nlohmann::json body;
};
const std::vector<SentRequest>& sentRequests();

// Stops listening and forgets the application code, the base address and the records (tests).
void reset();

} // namespace app::pushwoosh
