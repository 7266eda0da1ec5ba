/*
 * Turns the command-line words shared by the app commands into process settings: device, starting
 * moment, folders and push service. The flags are first gathered as plain strings in
 * SessionOptions, and their values are checked only when a later step applies them. An empty
 * string there counts as a flag not given, so the step uses a default or leaves the current
 * setting alone. The prepare and apply steps return false with a message in `error`, and what they
 * had already set by then stays set.
 */
#include "cli/session.h"

#include "app/push_script.h"
#include "app/pushwoosh.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/temporary_folder.h"
#include "platform/wallclock.h"
#include "tovik/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace cli {

int parseSessionFlag(int argc, char** argv, int i, SessionOptions& options) {
    struct Flag {
        const char* name;
        std::string SessionOptions::*field;
    };
    // A new session flag needs a row here, a string field in SessionOptions and a line in
    // sessionFlagsHelp().
    static const Flag flags[] = {
        {"--device", &SessionOptions::device},
        {"--now", &SessionOptions::now},
        {"--documents", &SessionOptions::documents},
        {"--caches", &SessionOptions::caches},
        {"--resources", &SessionOptions::resources},
        {"--push-base", &SessionOptions::pushBase},
        {"--push-token-file", &SessionOptions::pushTokenFile},
    };
    const std::string arg = argv[i];
    for (const Flag& flag : flags) {
        const std::string name = flag.name;
        if (arg == name) {
            // Only a missing word counts as a missing value: in `--device --now` the second word
            // is taken as the device name.
            if (i + 1 >= argc) {
                return -1;
            }
            options.*flag.field = argv[i + 1];
            return 2;
        }
        // The "=" belongs to the prefix, so `--nowhere` does not match `--now`. For
        // `--now=2018-02-10T09:00` the value starts at 6, past the five characters of the name and
        // the sign.
        if (arg.rfind(name + "=", 0) == 0) {
            options.*flag.field = arg.substr(name.size() + 1);
            return 1;
        }
    }
    return 0;
}

bool parseArguments(int argc, char** argv, SessionOptions& options,
                    const std::function<int(const std::string& arg, const char* next)>& other) {
    for (int i = 0; i < argc; ++i) {
        int used = parseSessionFlag(argc, argv, i, options);
        if (used == 0) {
            used = other(argv[i], i + 1 < argc ? argv[i + 1] : nullptr);
        }
        // Stops on -1 (a session flag without its value) and on 0 (a word `other` does not take);
        // with 0 the step below would also keep the loop on the same word forever.
        if (used <= 0) {
            return false;
        }
        // The loop header adds one more: `--device NAME` uses 2 and moves one here,
        // `--device=NAME` uses 1 and moves none.
        i += used - 1;
    }
    return true;
}

const char* sessionFlagsHelp() {
    return "  --device NAME      device profile: android-16x9 (default), android-5x3, iphone-3x2,\n"
           "                     iphone-16x9, ipad-4x3, desktop\n"
           "  --now MOMENT       the local time to start at, YYYY-MM-DDTHH:MM[:SS]\n"
           "  --documents DIR    the documents folder (saved data, language choice)\n"
           "  --caches DIR       the caches folder (layout cache, masks)\n"
           "  --resources DIR    the resources folder (content, pictures, fonts); default:\n"
           "                     $LENTCAL_RESOURCES, else ../share/lentcal beside the\n"
           "                     executable, else the source tree's\n"
           "  --push-base URL    the push service's address (https, or http on this machine)\n"
           "  --push-token-file FILE\n"
           "                     the push service's device API token for this run\n";
}

// YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS, nothing before or after.
bool parseMoment(const std::string& text, double& seconds) {
    // 16 characters without seconds, 19 with them; the fixed lengths let every field be read at a
    // fixed position.
    if (text.size() != 16 && text.size() != 19) {
        return false;
    }
    const std::pair<size_t, char> separators[] = {
        {4, '-'}, {7, '-'}, {10, 'T'}, {13, ':'}, {16, ':'}};
    for (const auto& [at, c] : separators) {
        // In the 16-character form, position 16 is past the end, so no colon is asked for there.
        if (at < text.size() && text[at] != c) {
            return false;
        }
    }
    // A field that is no digits reads as -1, which the ranges below refuse.
    const auto field = [&text](size_t at) { return tovik::digitsAt(text, at, 2).value_or(-1); };
    platform::LocalDate date;
    date.year = tovik::digitsAt(text, 0, 4).value_or(-1);
    date.month = field(5);
    date.day = field(8);
    date.hour = field(11);
    date.minute = field(14);
    date.second = text.size() == 19 ? field(17) : 0;
    if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 ||
        date.hour < 0 || date.hour > 23 || date.minute < 0 || date.minute > 59 || date.second < 0 ||
        date.second > 59) {
        return false;
    }
    // `seconds` is written only here, so a refused text leaves the caller's value unchanged.
    seconds = platform::secondsFromLocal(date);
    return true;
}

// Members are destroyed in reverse order of declaration: folders_ goes first, then the temporary
// folder the session's paths may lie in.
SessionFolders::~SessionFolders() = default;

bool SessionFolders::prepare(const SessionOptions& options, bool temporaryByDefault,
                             std::string& error) {
    std::string documents = options.documents;
    std::string caches = options.caches;
    // One temporary folder serves whichever of the two was not given: with only --documents set,
    // just the caches go into it. Without temporaryByDefault a missing path stays empty, and the
    // loop below leaves that base directory alone.
    if (temporaryByDefault && (documents.empty() || caches.empty())) {
        temporary_ = std::make_unique<platform::TemporaryFolder>("lentcal-session");
        if (!temporary_->ok()) {
            error = temporary_->error();
            return false;
        }
        if (documents.empty()) {
            documents = temporary_->path() + "/documents";
        }
        if (caches.empty()) {
            caches = temporary_->path() + "/caches";
        }
    }
    const std::pair<platform::BaseDirectory, std::string> roots[] = {
        {platform::BaseDirectory::documents, documents},
        {platform::BaseDirectory::caches, caches},
    };
    for (const auto& [root, path] : roots) {
        if (path.empty()) {
            continue;
        }
        // The folder is made before it becomes a base directory. The documents come first, so when
        // the caches fail, the documents base is already changed.
        if (!platform::makeDirectories(path)) {
            error = "cannot make the folder " + path;
            return false;
        }
        platform::setBaseDirectory(root, path);
    }
    return true;
}

bool applySessionOptions(const SessionOptions& options, bool fixNow, std::optional<double>& moment,
                         platform::DeviceInfo& device, std::string& error) {
    const std::string profile =
        options.device.empty() ? platform::defaultDeviceProfile : options.device;
    const std::optional<platform::DeviceInfo> found = platform::deviceProfile(profile);
    if (!found) {
        error = "unknown device '" + profile + "'";
        return false;
    }
    device = *found;
    // The assignment above replaced the whole struct, so the language in use has to be put back
    // afterwards.
    device.language = platform::currentDevice().language;
    if (!options.now.empty()) {
        double seconds = 0;
        if (!parseMoment(options.now, seconds)) {
            error = "malformed moment '" + options.now + "' (YYYY-MM-DDTHH:MM[:SS])";
            return false;
        }
        moment = seconds;
    } else if (fixNow) {
        // With neither --now nor `fixNow`, `moment` keeps what the caller passed in.
        moment = platform::systemNow();
    }
    if (!options.resources.empty()) {
        // This folder is only read from the option, not made: a missing one is an error, unlike
        // the documents and caches.
        if (!platform::isDirectory(options.resources)) {
            error = "no resources folder " + options.resources;
            return false;
        }
        platform::setBaseDirectory(platform::BaseDirectory::resources, options.resources);
    }
    // Logged after the override, so the line names the folder in effect.
    platform::log("resources: " + platform::baseDirectory(platform::BaseDirectory::resources) +
                  " (" + platform::resourcesOrigin() + ")");
    return true;
}

bool applyPushBase(const SessionOptions& options, bool standInByDefault,
                   app::pushwoosh::Service& service, std::string& error) {
    if (!options.pushTokenFile.empty()) {
        const platform::FileContent file = platform::readWholeFile(options.pushTokenFile);
        const std::string token = tovik::trim(file.content);
        if (!file.ok) {
            error = "cannot read the push token file: " + file.error;
            return false;
        }
        // The message names the file but not its content, which keeps the token out of the output.
        // An accepted token stays in `service` even if the address below is refused.
        if (!app::pushwoosh::setApiToken(service, token)) {
            error = "the push token file " + options.pushTokenFile +
                    " holds no token (one line of printable characters)";
            return false;
        }
    }
    if (options.pushBase.empty() && !standInByDefault) {
        return true;
    }
    if (!app::usePushBase(service, options.pushBase)) {
        error = "refused push service address '" + options.pushBase + "'";
        return false;
    }
    return true;
}

} // namespace cli
