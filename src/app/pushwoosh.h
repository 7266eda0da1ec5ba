// The app's client for the Pushwoosh service: tells it the app was opened, registers the push
// token (again after 1, 5 and 30 minutes on the app's clock when the service refused it),
// reports delivered and opened notifications, and turns the platform's notification events
// into the app events "pushwoosh-registration-success", "pushwoosh-registration-fail" and
// "pushwoosh-notification".
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {
class AppContext;
}

namespace app::pushwoosh {

// Called once at start-up by the notification routing. Launch arguments of the form
// {"notification": EVENT} are handled first, as a notification that opened the app.
// The client is `app`'s (AppContext::pushClient), talking to its service (pushService) in its
// language.
void registerForPushNotifications(AppContext& app, const std::string& applicationCode,
                                  const nlohmann::json& launchArguments = nullptr);

// True when the last registration of this run was refused or failed (none sent: false).
bool registrationFailed(const AppContext& app);
// Registers the latest token again at once, as at start (the reader's "Try again"); the
// failure alert may show again. False when there is no token to register.
bool registerAgain(AppContext& app);

// The service's address and the device API token given for a session (--push-base,
// --push-token-file) instead of the build settings. The app keeps one across its restarts and
// hands a copy to the context of each start; a fresh context has the build settings.
struct Service {
    std::string baseUrl;                 // empty: the build setting
    std::optional<std::string> apiToken; // none: the build setting
};

// The service's base address: the build setting, or the one given. Only https is accepted, and
// plain http for loopback hosts (tests, the simulator's stand-in); false (logged, address
// unchanged) otherwise.
bool setBaseUrl(Service& service, const std::string& address);
std::string baseUrl(const Service& service);
bool isAcceptableBaseUrl(const std::string& address);

// The device API token sent as "Authorization: Token ..." on every request: the build setting
// pushwooshApiToken, or the one given. Empty: no such header. Only one line of printable
// characters is taken; false (logged, token unchanged) otherwise.
bool setApiToken(Service& service, const std::string& token);
std::string apiToken(const Service& service);

// A push token as it may appear in logs: every character but the last four replaced by "*".
std::string maskToken(const std::string& token);

// Every request sent since start, in order: method and body as sent.
struct SentRequest {
    std::string method;
    nlohmann::json body;
};

// The registration of the platform's push token with the service.
struct Registration {
    std::string token;       // the platform's latest push token
    bool inFlight = false;   // a "registerDevice" request awaits its answer
    bool again = false;      // a newer token came meanwhile: send it once the answer is in
    size_t retries = 0;      // retries scheduled for the current token
    std::uint64_t retry = 0; // stamp of the retry waiting on the app's clock (0: none)
    bool failed = false;     // the last answer was a failure
};

// The client's state for one run of the app (its AppContext holds it, beside the run's Service).
struct Client {
    Client();
    ~Client(); // stops listening
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    // Stops listening; answers and retries still on their way are let go.
    void stop();

    std::string applicationCode;
    std::string hwid; // read or made at registration
    int listenerId = 0;
    std::vector<SentRequest> sent;
    Registration registration;
    std::uint64_t start; // never the same twice in the process
};

} // namespace app::pushwoosh
