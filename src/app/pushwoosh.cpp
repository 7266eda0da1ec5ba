#include "app/pushwoosh.h"

#include "app/app_context.h"
#include "app/build_settings.h"
#include "app/device_identifier.h"
#include "app/global.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/push.h"
#include "platform/runtime.h"
#include "platform/wallclock.h"
#include "tovik/text.h"
#include "tovik/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>

namespace app::pushwoosh {

namespace {

using Json = nlohmann::json;
using Done = std::function<void(bool succeeded)>;

// The sender of the Google push service's instance-ID messages, which carry no notification.
constexpr const char* instanceIdSender = "google.com/iid";
constexpr int iosDeviceType = 1;
constexpr int androidDeviceType = 3;
// A failed registration is sent again this long after each failure, then left to the next start.
constexpr double retryDelaysMs[] = {60'000, 300'000, 1'800'000};

// Stamps that never repeat in the process: answers and retries of an earlier start (or of a
// token since replaced) carry an old one and are let go.
std::uint64_t nextStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

// The app a callback (an answer, a retry, a push event) belongs to, as long as it lives.
struct AppRef {
    explicit AppRef(AppContext& context) : app(&context), alive(context.lifetime()) {}
    AppContext* app;
    std::weak_ptr<const void> alive;
};

// Whether `start` is still the app's: answers and retries of an earlier run (or of an app that
// has gone) are let go.
bool isCurrentStart(const AppRef& ref, std::uint64_t start) {
    return !ref.alive.expired() && ref.app->pushClient.start == start;
}

void log(const std::string& line) {
    platform::log("[Pushwoosh] " + line);
}

bool isAndroid() {
    return platform::currentDevice().platformName == "Android";
}
bool isIos() {
    return platform::currentDevice().platformName == "iPhone OS";
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// An answer as the log shows it: the first 2 KB, cut between characters, with the size said
// when there is more.
std::string answerForLog(const std::string& body) {
    constexpr size_t shown = 2048;
    if (body.size() <= shown) {
        return body;
    }
    size_t cut = shown;
    while (cut > shown - 3 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return body.substr(0, cut) + "... (" + std::to_string(body.size()) + " bytes)";
}

// The same JSON with every push token masked, for the log.
Json masked(Json value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if ((key == "push_token" || key == "token") && member.is_string()) {
                member = maskToken(member.get<std::string>());
            } else {
                member = masked(member);
            }
        }
    }
    return value;
}

// One printable line without spaces: a token that could not end or split a header.
bool isHeaderSafe(const std::string& token) {
    return !token.empty() && std::all_of(token.begin(), token.end(),
                                         [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

platform::http::Headers requestHeaders(const AppContext& app) {
    platform::http::Headers headers = {{"Content-Type", "application/json"},
                                       {"Accept-Language", languageCode(app.settings.language)}};
    const std::string token = apiToken(app.pushService);
    if (!token.empty()) {
        headers.emplace_back("Authorization", "Token " + token);
    }
    return headers;
}

std::string describe(const Json& member) {
    return member.is_null() ? "none" : answerForLog(tovik::dumpJson(member));
}

// Why an outcome is a failure, or nothing when it is a success: an answer with a 2xx status
// whose body is not JSON carrying a "status_code" other than 200.
std::optional<std::string> failureOf(const platform::http::Outcome& outcome) {
    if (outcome.isError) {
        return "no answer (" + outcome.error + ")";
    }
    const Json answer = Json::parse(outcome.body, nullptr, false);
    Json code;
    Json message;
    if (answer.is_object()) {
        code = answer.value("status_code", Json());
        message = answer.value("status_message", Json());
    }
    const bool serviceOk = code.is_null() || code == 200 || code == "200";
    if (outcome.status >= 200 && outcome.status < 300 && serviceOk) {
        return std::nullopt;
    }
    return "HTTP " + std::to_string(outcome.status) + ", status_code " + describe(code) +
           ", status_message " + describe(message);
}

// Logs the outcome; tells `done` whether it is a success unless the app has started again since.
void answered(const std::string& method, const std::string& url, const AppRef& ref,
              std::uint64_t start, const Done& done, const platform::http::Outcome& outcome) {
    if (outcome.isError) {
        platform::http::Outcome shown = outcome;
        shown.body = answerForLog(outcome.body);
        log(url + " request failed: " + tovik::dumpJson(shown.toJson()));
    } else {
        log(url + " Response: " + tovik::dumpJson(Json(answerForLog(outcome.body))));
    }
    const std::optional<std::string> failure = failureOf(outcome);
    if (failure) {
        log(method + " failed: " + *failure);
    }
    if (done && isCurrentStart(ref, start)) {
        done(!failure);
    }
}

void sendRequest(AppContext& app, const std::string& method, const Json& members, Done done = {}) {
    const Json body = {{"request", members}};
    const std::string url = baseUrl(app.pushService) + "json/1.3/" + method;
    app.pushClient.sent.push_back({method, body});
    log("Sending request " + tovik::dumpJson(masked(body)) + " to " + url);
    const std::uint64_t start = app.pushClient.start;
    const AppRef ref(app);
    platform::http::post(url, requestHeaders(app), tovik::dumpJson(body),
                         [=](const platform::http::Outcome& outcome) {
                             answered(method, url, ref, start, done, outcome);
                         });
}

const std::string& hwid(Client& c) {
    if (c.hwid.empty()) {
        c.hwid = deviceIdentifier();
    }
    return c.hwid;
}

Json deviceMembers(Client& c) {
    return {{"application", c.applicationCode}, {"hwid", hwid(c)}};
}

void registrationDone(AppContext& app, bool succeeded);

// Sends the latest token; the answer decides what follows (registrationDone).
void sendRegistration(AppContext& app) {
    Registration& r = app.pushClient.registration;
    r.inFlight = true;
    Json members = deviceMembers(app.pushClient);
    members["push_token"] = r.token;
    members["language"] = languageCode(app.settings.language);
    members["timezone"] = platform::utcOffset(app.wallClock());
    members["device_type"] = isAndroid() ? androidDeviceType : iosDeviceType;
    AppContext* context = &app; // the answer comes only while the start is current
    sendRequest(app, "registerDevice", members,
                [context](bool succeeded) { registrationDone(*context, succeeded); });
}

void retryWhenDue(platform::Motion& motion, const AppRef& ref, std::uint64_t start,
                  std::uint64_t stamp, double due) {
    auto hook = std::make_shared<platform::FrameHookId>(0);
    *hook = motion.addFrameHook([&motion, hook, ref, start, stamp, due](double nowMs) {
        if (!isCurrentStart(ref, start) || ref.app->pushClient.registration.retry != stamp) {
            motion.removeFrameHook(*hook);
            return;
        }
        if (nowMs < due) {
            return;
        }
        motion.removeFrameHook(*hook);
        ref.app->pushClient.registration.retry = 0;
        log("Trying registerDevice again");
        sendRegistration(*ref.app);
    });
}

// On the app's clock, so that the simulator's and scripted sessions' time moves it.
void scheduleRetry(AppContext& app) {
    Registration& r = app.pushClient.registration;
    if (r.retries >= std::size(retryDelaysMs) || !app.runtime) {
        log("registerDevice is not tried again before the next start");
        return;
    }
    const double delay = retryDelaysMs[r.retries++];
    log("registerDevice will be tried again in " + std::to_string(int(delay / 60'000)) + " min");
    platform::Motion& motion = app.runtime->motion();
    r.retry = nextStamp();
    retryWhenDue(motion, AppRef(app), app.pushClient.start, r.retry, motion.now() + delay);
}

void registrationDone(AppContext& app, bool succeeded) {
    Registration& r = app.pushClient.registration;
    r.inFlight = false;
    r.failed = !succeeded;
    platform::events::dispatch(succeeded ? "pushwoosh-registration-success"
                                         : "pushwoosh-registration-fail");
    if (r.again) {
        r.again = false;
        sendRegistration(app);
        return;
    }
    if (succeeded) {
        r.retries = 0;
        return;
    }
    scheduleRetry(app);
}

void registerDevice(AppContext& app, const std::string& token) {
    if (!isAndroid() && !isIos()) {
        // The service's desktop device types stand for its own desktop push channels, which
        // this build has none of; as a phone type the record would point at no phone.
        log("Not registering " + platform::currentDevice().platformName +
            " with the service: this desktop has no push channel of the service");
        return;
    }
    Registration& r = app.pushClient.registration;
    r.token = token;
    r.retries = 0;
    r.retry = 0; // a waiting retry of an older token is let go
    if (r.inFlight) {
        r.again = true;
        return;
    }
    sendRegistration(app);
}

// The notification's hash: iOS custom data "pw"."p", the Android bundle's "p", else none.
std::string hashOf(const Json& event) {
    const Json::json_pointer at(isIos() ? "/custom/pw/p" : "/bundle/p");
    if (!(isIos() || isAndroid()) || !event.contains(at) || !event.at(at).is_string()) {
        return {};
    }
    return event.at(at).get<std::string>();
}

void reportNotification(AppContext& app, const Json& event) {
    const std::string hash = hashOf(event);
    if (hash.empty()) {
        log("Error! Missing hash in push payload");
        return;
    }
    Json members = deviceMembers(app.pushClient);
    members["hash"] = hash;
    sendRequest(app, "messageDeliveryEvent", members);
    sendRequest(app, "pushStat", members);
}

void onNotification(AppContext& app, const Json& event) {
    log("onNotification: " + tovik::dumpJson(masked(event)));
    const std::string type = event.is_object() ? event.value("type", "") : "";
    if (type == "remoteRegistration") {
        registerDevice(app, event.value("token", ""));
        return;
    }
    if (type != "remote") {
        return;
    }
    const Json::json_pointer from("/bundle/from");
    if (event.contains(from) && event.at(from) == instanceIdSender) {
        log("Warning! GCM registration token may be invalid. Try reregister with GCM.");
        return;
    }
    reportNotification(app, event);
    platform::events::dispatch("pushwoosh-notification", {{"data", event}});
}

// "localhost", "[::1]" or a dotted IPv4 address in 127.0.0.0/8; a name that merely begins with
// "127." is not one.
bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        const size_t end = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, end - at);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), tovik::isAsciiDigit) || std::stoi(part) > 255 ||
            (parts == 0 && part != "127")) {
            return false;
        }
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

} // namespace

bool isAcceptableBaseUrl(const std::string& address) {
    // Parsers disagree on odd characters and on user names before the host, so an address that
    // has any is refused rather than read one way here and another by the HTTP layer.
    const bool odd = std::any_of(address.begin(), address.end(), [](unsigned char c) {
        return c <= ' ' || c >= 0x7f || c == '\\' || c == '@';
    });
    const size_t schemeEnd = address.find("://");
    if (odd || schemeEnd == std::string::npos) {
        return false;
    }
    const std::string scheme = lower(address.substr(0, schemeEnd));
    std::string authority = lower(address.substr(schemeEnd + 3));
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The port follows the last ':' unless that ':' is inside an IPv6 address in brackets.
    const size_t colon = authority.rfind(':');
    const bool hasPort =
        colon != std::string::npos && authority.find(']', colon) == std::string::npos;
    const std::string host = hasPort ? authority.substr(0, colon) : authority;
    const std::string port = hasPort ? authority.substr(colon + 1) : "";
    if (host.empty() || !std::all_of(port.begin(), port.end(), tovik::isAsciiDigit)) {
        return false;
    }
    if (scheme == "https") {
        return true;
    }
    return scheme == "http" && isLoopbackHost(host);
}

bool setBaseUrl(Service& service, const std::string& address) {
    if (!isAcceptableBaseUrl(address)) {
        log("Refusing service address " + address + ": only https, or http on this machine");
        return false;
    }
    service.baseUrl = address.back() == '/' ? address : address + "/";
    return true;
}

std::string baseUrl(const Service& service) {
    if (!service.baseUrl.empty()) {
        return service.baseUrl;
    }
    std::string configured = buildSetting("/push/pushwooshBaseUrl");
    if (!isAcceptableBaseUrl(configured)) {
        // Requests then fail at the network level, so the token never travels in clear.
        log("Refusing service address " + configured + ": only https, or http on this machine");
        return {};
    }
    if (configured.back() != '/') {
        configured += '/';
    }
    return configured;
}

std::string maskToken(const std::string& token) {
    constexpr size_t shown = 4;
    if (token.size() <= shown) {
        return std::string(token.size(), '*');
    }
    return std::string(token.size() - shown, '*') + token.substr(token.size() - shown);
}

void registerForPushNotifications(AppContext& app, const std::string& applicationCode,
                                  const nlohmann::json& launchArguments) {
    Client& c = app.pushClient;
    c.applicationCode = applicationCode;
    c.hwid = deviceIdentifier();
    log("Using service at " + baseUrl(app.pushService));
    const std::string token = apiToken(app.pushService);
    log(token.empty() ? "No device API token: requests carry no Authorization header"
                      : "Using device API token " + maskToken(token));
    sendRequest(app, "applicationOpen", deviceMembers(c));
    if (launchArguments.is_object() && launchArguments.contains("notification")) {
        log("Application was launched from a cold start in response to push notification");
        onNotification(app, launchArguments["notification"]);
    }
    platform::push::Events& push = app.runtime->push();
    if (c.listenerId) {
        push.removeListener(c.listenerId);
    }
    // The listener goes with the client (Client::stop), before the context does.
    AppContext* context = &app;
    c.listenerId =
        push.addListener([context](const Json& event) { onNotification(*context, event); });
    if (isIos()) {
        push.registerForRemoteNotifications();
    }
}

bool setApiToken(Service& service, const std::string& token) {
    if (!isHeaderSafe(token)) {
        log("Refusing the device API token: it must be one line of printable characters");
        return false;
    }
    service.apiToken = token;
    return true;
}

std::string apiToken(const Service& service) {
    if (service.apiToken) {
        return *service.apiToken;
    }
    const std::string configured = buildSetting("/push/pushwooshApiToken");
    if (!configured.empty() && !isHeaderSafe(configured)) {
        log("Refusing the device API token of the build: it must be one line of printable "
            "characters");
        return {};
    }
    return configured;
}

bool registrationFailed(const AppContext& app) {
    return app.pushClient.registration.failed;
}

bool registerAgain(AppContext& app) {
    const std::string token = app.pushClient.registration.token;
    if (token.empty()) {
        log("No push token to register again");
        return false;
    }
    log("Registering again at the reader's request");
    registerDevice(app, token);
    return true;
}

Client::Client() : start(nextStamp()) {}

Client::~Client() {
    stop();
}

void Client::stop() {
    if (listenerId) {
        platform::push::removeListener(listenerId);
        listenerId = 0;
    }
    start = nextStamp();
}

} // namespace app::pushwoosh
