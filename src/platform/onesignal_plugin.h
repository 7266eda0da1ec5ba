// The OneSignal push plug-in as the app sees it: initialised with the app's identifiers and a
// handler that receives each notification; hosts and tests hand notifications over.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform::onesignal {

// message text, additional data (a map, or nothing), whether the app was active
using Handler =
    std::function<void(const std::string& message,
                       const std::optional<nlohmann::json>& additionalData, bool isActive)>;

void init(const std::string& appId, const std::string& googleProjectNumber, Handler handler);

struct InitRecord {
    bool initialised = false;
    std::string appId;
    std::string googleProjectNumber;
};
const InitRecord& initRecord();

// Hands a notification to the handler; false (logged) when the plug-in was not initialised.
bool deliver(const std::string& message, const std::optional<nlohmann::json>& additionalData,
             bool isActive = true);

void reset(); // tests

} // namespace platform::onesignal
