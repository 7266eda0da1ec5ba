// The app's client for the Pushwoosh service: tells it the app was opened, registers the push
// token (again after 1, 5 and 30 minutes on the app's clock when the service refused it),
// reports delivered and opened notifications, and turns the platform's notification events
// into the app events "pushwoosh-registration-success", "pushwoosh-registration-fail" and
// "pushwoosh-notification".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app::pushwoosh {

// Called once at start-up by the notification routing. Launch arguments of the form
// {"notification": EVENT} are handled first, as a notification that opened the app.
void registerForPushNotifications(const std::string& applicationCode,
                                  const nlohmann::json& launchArguments = nullptr);

// True when the last registration of this run was refused or failed (none sent: false).
bool registrationFailed();
// Registers the latest token again at once, as at start (the reader's "Try again"); the
// failure alert may show again. False when there is no token to register.
bool registerAgain();

// The service's base address: the build setting, or another one given by --push-base.
// Only https is accepted, and plain http for loopback hosts (tests, the simulator's stand-in);
// false (logged, address unchanged) otherwise.
bool setBaseUrl(const std::string& address);
std::string baseUrl();
bool isAcceptableBaseUrl(const std::string& address);

// The device API token sent as "Authorization: Token ..." on every request: the build setting
// pushwooshApiToken, or another one for this run (--push-token-file). Empty: no such header.
// Only one line of printable characters is taken; false (logged, token unchanged) otherwise.
bool setApiToken(const std::string& token);
std::string apiToken();

// A push token as it may appear in logs: every character but the last four replaced by "*".
std::string maskToken(const std::string& token);

// Every request sent since start (or reset), in order: method and body as sent.
struct SentRequest {
    std::string method;
    nlohmann::json body;
};
const std::vector<SentRequest>& sentRequests();

// Stops listening and forgets the application code, the base address, the API token, the
// registration and its retries, and the records (tests).
void reset();
// The same before the app starts again, keeping the address and API token of the session.
void stopForRestart();

} // namespace app::pushwoosh
