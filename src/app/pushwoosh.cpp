#include "app/pushwoosh.h"

#include "app/build_settings.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/push.h"
#include "platform/wallclock.h"
#include "tovik/utf8.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace app::pushwoosh {

namespace {

using Json = nlohmann::json;
using Action = std::function<void(const platform::http::Outcome&)>;

// The sender of the Google push service's instance-ID messages, which carry no notification.
constexpr const char* instanceIdSender = "google.com/iid";
constexpr int iosDeviceType = 1;
constexpr int androidDeviceType = 3;

struct State {
    std::string applicationCode;
    std::string baseUrl; // empty: the build setting
    int listenerId = 0;
    std::vector<SentRequest> sent;
};

State& state() {
    static State s;
    return s;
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

void sendRequest(const std::string& method, const Json& members, Action onSuccess = {},
                 Action onFailure = {}) {
    const Json body = {{"request", members}};
    const std::string url = baseUrl() + "json/1.3/" + method;
    state().sent.push_back({method, body});
    log("Sending request " + tovik::dumpJson(masked(body)) + " to " + url);
    const platform::http::Headers headers = {{"Content-Type", "application/json"},
                                             {"Accept-Language", "en-US"}};
    platform::http::post(
        url, headers, tovik::dumpJson(body), [=](const platform::http::Outcome& outcome) {
            if (outcome.isError) {
                if (onFailure) {
                    onFailure(outcome);
                }
                platform::http::Outcome shown = outcome;
                shown.body = answerForLog(outcome.body);
                log(url + " request failed: " + tovik::dumpJson(shown.toJson()));
                return;
            }
            if (onSuccess) {
                onSuccess(outcome);
            }
            log(url + " Response: " + tovik::dumpJson(Json(answerForLog(outcome.body))));
        });
}

Json deviceMembers() {
    return {{"application", state().applicationCode}, {"hwid", platform::currentDevice().deviceId}};
}

void registerDevice(const std::string& token) {
    Json members = deviceMembers();
    members["push_token"] = token;
    members["language"] = platform::currentDevice().language;
    members["timezone"] = platform::standardUtcOffset(platform::now());
    members["device_type"] = isAndroid() ? androidDeviceType : iosDeviceType;
    sendRequest(
        "registerDevice", members,
        [](const auto&) { platform::events::dispatch("pushwoosh-registration-success"); },
        [](const auto&) { platform::events::dispatch("pushwoosh-registration-fail"); });
}

// The notification's hash: iOS custom data "pw"."p", the Android bundle's "p", else none.
std::string hashOf(const Json& event) {
    const Json::json_pointer at(isIos() ? "/custom/pw/p" : "/bundle/p");
    if (!(isIos() || isAndroid()) || !event.contains(at) || !event.at(at).is_string()) {
        return {};
    }
    return event.at(at).get<std::string>();
}

void reportNotification(const Json& event) {
    const std::string hash = hashOf(event);
    if (hash.empty()) {
        log("Error! Missing hash in push payload");
        return;
    }
    Json members = deviceMembers();
    members["hash"] = hash;
    sendRequest("messageDeliveryEvent", members);
    sendRequest("pushStat", members);
}

void onNotification(const Json& event) {
    log("onNotification: " + tovik::dumpJson(masked(event)));
    const std::string type = event.is_object() ? event.value("type", "") : "";
    if (type == "remoteRegistration") {
        registerDevice(event.value("token", ""));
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
    reportNotification(event);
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
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255 || (parts == 0 && part != "127")) {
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
    if (host.empty() || !std::all_of(port.begin(), port.end(), ::isdigit)) {
        return false;
    }
    if (scheme == "https") {
        return true;
    }
    return scheme == "http" && isLoopbackHost(host);
}

bool setBaseUrl(const std::string& address) {
    if (!isAcceptableBaseUrl(address)) {
        log("Refusing service address " + address + ": only https, or http on this machine");
        return false;
    }
    state().baseUrl = address.back() == '/' ? address : address + "/";
    return true;
}

std::string baseUrl() {
    if (!state().baseUrl.empty()) {
        return state().baseUrl;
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

void registerForPushNotifications(const std::string& applicationCode,
                                  const nlohmann::json& launchArguments) {
    state().applicationCode = applicationCode;
    log("Using service at " + baseUrl());
    sendRequest("applicationOpen", deviceMembers());
    if (launchArguments.is_object() && launchArguments.contains("notification")) {
        log("Application was launched from a cold start in response to push notification");
        onNotification(launchArguments["notification"]);
    }
    if (state().listenerId) {
        platform::push::removeListener(state().listenerId);
    }
    state().listenerId = platform::push::addListener(onNotification);
    if (isIos()) {
        platform::push::registerForRemoteNotifications();
    }
}

const std::vector<SentRequest>& sentRequests() {
    return state().sent;
}

void reset() {
    if (state().listenerId) {
        platform::push::removeListener(state().listenerId);
    }
    state() = State{};
}

} // namespace app::pushwoosh
