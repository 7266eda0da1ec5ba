// Set-up lines: the session's device, moment, folders, documents files, push service, launch
// notification and random seed, taken before the app starts.
#include "app/push_script.h"
#include "cli/drive_commands.h"
#include "cli/drive_session.h"
#include "cli/drive_words.h"

#include <nlohmann/json.hpp>

namespace cli::drive {

// The command word picks the member to write: "push-base" sets options.pushBase. A later line for
// the same option replaces the earlier value.
Failure setOption(Driver& d, const ScriptLine& line) {
    static const std::pair<const char*, std::string SessionOptions::*> fields[] = {
        {"device", &SessionOptions::device},       {"now", &SessionOptions::now},
        {"documents", &SessionOptions::documents}, {"caches", &SessionOptions::caches},
        {"push-base", &SessionOptions::pushBase},
    };
    for (const auto& [name, field] : fields) {
        if (line.command == name) {
            d.options.*field = line.args[0];
            return std::nullopt;
        }
    }
    return "not a session option: " + line.command;
}

Failure setLaunchNotification(Driver& d, const ScriptLine& line) {
    // This parse throws on malformed JSON, so it relies on checkLaunchNotification having accepted
    // the line.
    d.launchArguments = app::launchNotification(nlohmann::json::parse(line.rest));
    return std::nullopt;
}

Failure seedFile(Driver& d, const ScriptLine& line) {
    // The optional is dereferenced untested, so the name must have passed checkFile. Escapes are
    // decoded after the trimming, so a "\n" written at the end of the text survives.
    d.files.emplace_back(*documentsName(line.args[0]), unescaped(afterWords(line.rest, 1)));
    return std::nullopt;
}

Failure setSeed(Driver& d, const ScriptLine& line) {
    // checkSeed's range makes this cast lossless; stoul would throw on a word that is not a
    // number.
    d.seed = static_cast<std::uint32_t>(std::stoul(line.args[0]));
    return std::nullopt;
}

std::string checkNow(const ScriptLine& line) {
    double seconds = 0;
    return parseMoment(line.args[0], seconds) ? "" : "malformed moment (YYYY-MM-DDTHH:MM[:SS])";
}

std::string checkLaunchNotification(const ScriptLine& line) {
    // With exceptions off, bad JSON gives a discarded value, which is no object and so is refused
    // like an array or a number.
    const auto payload = nlohmann::json::parse(line.rest, nullptr, false);
    return payload.is_object() ? "" : "launch-notification needs a JSON object";
}

std::string checkFile(const ScriptLine& line) {
    return documentsName(line.args[0]) ? "" : "file documents/NAME TEXT";
}

std::string checkSeed(const ScriptLine& line) {
    const std::string& n = line.args[0];
    const bool digits =
        !n.empty() && n.size() <= 10 && n.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoull(n) > 0xFFFFFFFFull) {
        return "seed N takes a whole number from 0 to 4294967295";
    }
    return {};
}

} // namespace cli::drive
