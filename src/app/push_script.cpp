/*
 * Runs one push command of a scripted session and reports the outcome as a PushStep. Simulated
 * events go to the runtime's push and OneSignal objects, while expectations only read the requests
 * recorded in the app's push client. A request is recorded before it is posted, so an expectation
 * can see it while its answer is still pending. A default PushStep, with `handled` false, tells
 * the caller that the command is not a push command. The last two functions prepare a session: its
 * launch arguments and its service address.
 */
#include "app/push_script.h"

#include "app/app_context.h"
#include "app/pushwoosh.h"
#include "platform/http_stand_in.h"
#include "platform/onesignal_plugin.h"
#include "platform/push.h"
#include "platform/runtime.h"
#include "tovik/utf8.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace app {

namespace {

using Json = nlohmann::json;

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

PushStep failed(const std::string& message) {
    return {true, false, message};
}

// Parses without exceptions: malformed text gives a discarded value, returned here as nullopt. The
// text "null" is valid JSON, so it stays distinct from a failure.
std::optional<Json> parseJson(const std::string& text) {
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

// True when every member of `subset` is in `value` with the same value (objects recursively).
bool holds(const Json& value, const Json& subset) {
    // Anything but an object is compared whole: {"a":{"b":1}} is held by {"a":{"b":1,"c":2}}, but
    // {"a":[1]} is not held by {"a":[1,2]}.
    if (!subset.is_object()) {
        return value == subset;
    }
    if (!value.is_object()) {
        return false;
    }
    for (const auto& [key, member] : subset.items()) {
        // `contains` must come first, since `at` throws for a missing key.
        if (!value.contains(key) || !holds(value.at(key), member)) {
            return false;
        }
    }
    return true;
}

// Splits "MESSAGE [JSON]" where MESSAGE is one word or a JSON string in double quotes.
bool splitMessage(const std::string& rest, std::string& message, std::string& tail) {
    if (rest.empty() || rest[0] != '"') {
        const size_t end = rest.find_first_of(" \t");
        message = rest.substr(0, end);
        tail = end == std::string::npos ? "" : trimmed(rest.substr(end));
        // An unquoted message cannot be empty, but a quoted one can: "" passes through the loop
        // below.
        return !message.empty();
    }
    for (size_t i = 1; i < rest.size(); ++i) {
        // Steps over the escaped character, so that \" inside the message does not end it.
        if (rest[i] == '\\') {
            ++i;
        } else if (rest[i] == '"') {
            // Parsing the slice with both its quotes lets the JSON parser decode the escapes: "say
            // \"hi\"" {"x":1} gives the message say "hi" and the tail {"x":1}.
            const auto quoted = parseJson(rest.substr(0, i + 1));
            if (!quoted) {
                return false;
            }
            message = quoted->get<std::string>();
            tail = trimmed(rest.substr(i + 1));
            return true;
        }
    }
    return false;
}

PushStep oneSignal(platform::Runtime& runtime, const std::string& rest) {
    std::string message;
    std::string tail;
    if (!splitMessage(rest, message, tail)) {
        return failed("push-onesignal needs a MESSAGE (a word or \"quoted\")");
    }
    std::optional<Json> data;
    // Without a tail `data` stays nullopt, which differs from a tail of null, delivered as a JSON
    // null.
    if (!tail.empty()) {
        data = parseJson(tail);
        if (!data) {
            return failed("push-onesignal: not JSON: " + tail);
        }
    }
    if (!runtime.oneSignal().deliver(message, data, true)) {
        return failed("push-onesignal: the OneSignal plug-in was not initialised");
    }
    return {true, true, {}};
}

std::string sentMethods(const AppContext& app) {
    std::string methods;
    for (const auto& sent : app.pushClient.sent) {
        methods += (methods.empty() ? "" : ",") + sent.method;
    }
    return methods;
}

PushStep expectRequest(const AppContext& app, const std::string& rest) {
    const size_t end = rest.find_first_of(" \t");
    const std::string method = rest.substr(0, end);
    const std::string tail = end == std::string::npos ? "" : trimmed(rest.substr(end));
    // An empty object is held by every object, so without a JSON argument only the method decides.
    Json subset = Json::object();
    if (!tail.empty()) {
        const auto parsed = parseJson(tail);
        if (!parsed) {
            return failed("expect request: not JSON: " + tail);
        }
        subset = *parsed;
    }
    for (const auto& sent : app.pushClient.sent) {
        // Any request sent so far may match, not just the latest. A body without "request" yields
        // null, which holds no object.
        if (sent.method == method && holds(sent.body.value("request", Json()), subset)) {
            return {true, true, {}};
        }
    }
    return failed("expect request: no " + method + " request holding " + tovik::dumpJson(subset) +
                  " (sent: " + sentMethods(app) + ")");
}

PushStep standInService(const AppContext& app, const std::string& mode) {
    if (mode != "refuse" && mode != "accept") {
        return failed("push-service refuse|accept");
    }
    const std::string standIn = platform::http::standInAddress();
    const std::string talksTo = pushwoosh::baseUrl(app.pushService);
    // The empty check matters because baseUrl also returns an empty string when it refuses the
    // configured address, and the two would then compare equal.
    if (standIn.empty() || talksTo != standIn) {
        return failed("push-service: this session talks to " + talksTo + ", not to the stand-in");
    }
    platform::http::setStandInRefusing(mode == "refuse");
    return {true, true, {}};
}

PushStep expectRequests(const AppContext& app, const std::string& methods) {
    const std::string sent = sentMethods(app);
    // Compares text, so order, repeats and spacing count: "applicationOpen, registerDevice" fails
    // because of the space. An empty list passes only when nothing was sent.
    if (sent == methods) {
        return {true, true, {}};
    }
    return failed("expect requests: sent " + sent + ", expected " + methods);
}

} // namespace

PushStep runPushCommand(const AppContext& app, const std::string& command,
                        const std::string& rest) {
    // The helpers split at the first blank, so a leading one would give them an empty first word.
    const std::string args = trimmed(rest);
    if (command == "push-registration") {
        if (args.empty()) {
            return failed("push-registration needs a TOKEN");
        }
        app.runtime->push().deliverRegistration(args);
        return {true, true, {}};
    }
    if (command == "push-remote") {
        const auto payload = parseJson(args);
        if (!payload || !payload->is_object()) {
            return failed("push-remote needs a JSON object: " + args);
        }
        app.runtime->push().deliverRemote(*payload);
        return {true, true, {}};
    }
    if (command == "push-onesignal") {
        return oneSignal(*app.runtime, args);
    }
    if (command == "push-service") {
        return standInService(app, args);
    }
    if (command != "expect") {
        return {};
    }
    const size_t end = args.find_first_of(" \t");
    const std::string what = args.substr(0, end);
    const std::string tail = end == std::string::npos ? "" : trimmed(args.substr(end));
    if (what == "request") {
        return expectRequest(app, tail);
    }
    if (what == "requests") {
        return expectRequests(app, tail);
    }
    // An unknown subject of "expect" is reported as not handled rather than as a failed
    // expectation.
    return {};
}

// Wraps the event under the key that pushwoosh::registerForPushNotifications looks for in the
// launch arguments.
nlohmann::json launchNotification(const nlohmann::json& payload) {
    return {{"notification", platform::push::remoteEvent(payload)}};
}

bool usePushBase(pushwoosh::Service& service, const std::string& pushBase) {
    if (!pushBase.empty()) {
        return pushwoosh::setBaseUrl(service, pushBase);
    }
    const std::string standIn = platform::http::startStandIn();
    return !standIn.empty() && pushwoosh::setBaseUrl(service, standIn);
}

} // namespace app
