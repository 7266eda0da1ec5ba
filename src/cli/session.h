// What the app commands share: the session flags (device, moment, folders, push service) and
// applying them to the process before the app starts.
#pragma once

#include "app/pushwoosh.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cli {

struct SessionOptions {
    std::string device; // profile name; empty: the default profile
    std::string now;    // YYYY-MM-DDTHH:MM[:SS] local time; empty: the real time
    std::string documents;
    std::string caches;
    std::string resources;
    std::string pushBase;
    std::string pushTokenFile; // the push service's device API token for this run
};

// Reads a session flag at argv[i] ("--device NAME" or "--device=NAME"...). Returns the number
// of arguments used: 0 when argv[i] is not a session flag, -1 when its value is missing.
int parseSessionFlag(int argc, char** argv, int i, SessionOptions& options);
// Reads a command's arguments: the session flags into `options`, any other through `other`,
// given the argument and the one after it (null at the end); `other` returns how many it used,
// 0 for one it does not take. False when an argument is unknown or a value is missing.
bool parseArguments(int argc, char** argv, SessionOptions& options,
                    const std::function<int(const std::string& arg, const char* next)>& other);

// The usage lines of the session flags.
const char* sessionFlagsHelp();

// A local moment "YYYY-MM-DDTHH:MM[:SS]" as absolute seconds; false when malformed.
bool parseMoment(const std::string& text, double& seconds);

// Folders of a session: the given ones, or fresh ones in a temporary folder that is removed
// when the session ends.
class SessionFolders {
  public:
    SessionFolders() = default;
    ~SessionFolders();
    SessionFolders(const SessionFolders&) = delete;
    SessionFolders& operator=(const SessionFolders&) = delete;
    // Makes missing folders; false (with `error`) when one cannot be made.
    bool prepare(const SessionOptions& options, bool temporaryByDefault, std::string& error);

  private:
    std::unique_ptr<platform::TemporaryFolder> temporary_;
    // The session's folders (the resources folder given included) while it runs: a session run
    // inside another program leaves that program's folders as they were.
    platform::BaseFolders folders_;
};

// Finds the device profile (into `device`, with the interface language in use), sets the
// resources folder, and reads the moment the host's wall clock starts at into `moment`; false
// (with `error`) on an unknown device or a malformed moment. The device is the caller's to hand
// to its host. `fixNow` fixes the moment to the real time when none is given, so that a virtual
// clock moves it.
bool applySessionOptions(const SessionOptions& options, bool fixNow, std::optional<double>& moment,
                         platform::DeviceInfo& device, std::string& error);

// Points the push client at --push-base; without one, a headless session uses a stand-in on
// this machine (nothing leaves it) and the window app the configured service. Takes the device
// API token from --push-token-file. Both go into `service`, the app's for every start. False when
// the address is refused or the token file cannot be read or holds no token.
bool applyPushBase(const SessionOptions& options, bool standInByDefault,
                   app::pushwoosh::Service& service, std::string& error);

} // namespace cli
