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

struct InitRecord {
    bool initialised = false;
    std::string appId;
    std::string googleProjectNumber;
};

// The plug-in of one runtime (the runtime owns it): what it was initialised with, and its handler.
class Plugin {
  public:
    void init(const std::string& appId, const std::string& googleProjectNumber, Handler handler);
    const InitRecord& initRecord() const { return record_; }
    // Hands a notification to the handler; false (logged) when the plug-in was not initialised.
    bool deliver(const std::string& message, const std::optional<nlohmann::json>& additionalData,
                 bool isActive = true);

  private:
    InitRecord record_;
    Handler handler_;
};

// Shorthands on the running host's runtime().oneSignal().
void init(const std::string& appId, const std::string& googleProjectNumber, Handler handler);
const InitRecord& initRecord();
bool deliver(const std::string& message, const std::optional<nlohmann::json>& additionalData,
             bool isActive = true);

} // namespace platform::onesignal
