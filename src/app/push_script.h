// The push commands of scripted sessions (lentcal drive): simulated push
// events and expectations on the requests sent to the push service.
#pragma once

#include "app/pushwoosh.h"

#include <nlohmann/json.hpp>
#include <string>

namespace app {

class AppContext;

struct PushStep {
    bool handled = false; // the command is one of ours
    bool ok = true;
    std::string message; // why it failed
};

// Runs one script command with the rest of its line:
//   push-registration TOKEN          the platform's registration event
//   push-remote JSON                 a remote notification payload in the device's form
//   push-onesignal MESSAGE [JSON]    a OneSignal notification (MESSAGE a word or "quoted")
//   push-service refuse|accept       the stand-in service answers 503 from now on, or again
//                                    as the service does (sessions on the stand-in only)
//   expect request METHOD [JSON]     a request of that method was sent whose "request" member
//                                    holds the given members (recursively)
//   expect requests M1,M2,...        the methods sent so far, in order
// `command` is the first word; for "expect", `rest` starts with "request" or "requests". The
// requests and the service are `app`'s.
PushStep runPushCommand(const AppContext& app, const std::string& command, const std::string& rest);

// The launch arguments of an app the user started by opening this notification (a payload in the
// device's form), for its runtime.
nlohmann::json launchNotification(const nlohmann::json& payload);

// The push service address of a session: the given --push-base (https, or http on this
// machine), or a stand-in on this machine so that nothing leaves it, set in `service`. False when
// refused.
bool usePushBase(pushwoosh::Service& service, const std::string& pushBase);

} // namespace app
