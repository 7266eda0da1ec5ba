// The commands of a scripted session in one table: each with its arguments, the checks made when
// the script is read, and what it does when it runs. The commands live in files by what they do.
#pragma once

#include "cli/drive_script.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace cli::drive {

class Driver;

// What a line found when it did not hold; none when it did.
using Failure = std::optional<std::string>;

// The words after the command (for an expectation, after its kind).
struct Arity {
    std::size_t min;
    std::size_t max;     // SIZE_MAX: a text follows
    std::size_t numeric; // how many leading arguments must be numbers
};
constexpr std::size_t textFollows = SIZE_MAX;

struct Command {
    const char* name; // "tap"; an expectation is named "expect KIND"
    bool setup;       // a set-up line: before the first action, applied before the app starts
    Arity arity;
    const char* usage; // said when the counts do not match; null: "wrong number of arguments"
    std::string (*check)(const ScriptLine&); // what the counts cannot check; null: nothing
    Failure (*run)(Driver&, const ScriptLine&);
};

// The command of a line (for "expect", of its kind), or null.
const Command* commandFor(const ScriptLine& line);
// Checks a line as the script is read; `actionsStarted` turns true at the first action.
// Returns why the line is malformed, or "".
std::string checkLine(const ScriptLine& line, bool& actionsStarted);

// drive_setup.cpp: the session's device, moment, folders, files, push service and seed.
Failure setOption(Driver& d, const ScriptLine& line); // device, now, documents, caches, push-base
Failure setLaunchNotification(Driver& d, const ScriptLine& line);
Failure seedFile(Driver& d, const ScriptLine& line);
Failure setSeed(Driver& d, const ScriptLine& line);
std::string checkNow(const ScriptLine& line);
std::string checkLaunchNotification(const ScriptLine& line);
std::string checkFile(const ScriptLine& line);
std::string checkSeed(const ScriptLine& line);

// drive_input.cpp: the clock, touches, keys, typing, alerts, restarts and pictures of the frame.
Failure wait(Driver& d, const ScriptLine& line);
Failure settle(Driver& d, const ScriptLine& line);
Failure tap(Driver& d, const ScriptLine& line);
Failure drag(Driver& d, const ScriptLine& line);
Failure touch(Driver& d, const ScriptLine& line);
Failure tapName(Driver& d, const ScriptLine& line);
Failure pressAccessible(Driver& d, const ScriptLine& line);
Failure key(Driver& d, const ScriptLine& line);
Failure type(Driver& d, const ScriptLine& line);
Failure alertButton(Driver& d, const ScriptLine& line);
Failure shot(Driver& d, const ScriptLine& line);
Failure dump(Driver& d, const ScriptLine& line);
Failure restart(Driver& d, const ScriptLine& line);
Failure deliverReminder(Driver& d, const ScriptLine& line);
std::string checkTouch(const ScriptLine& line);

// drive_expect.cpp: what the screen, the history, the log, the system and the files hold.
Failure expectScene(Driver& d, const ScriptLine& line);
Failure expectHistory(Driver& d, const ScriptLine& line);
Failure expectLog(Driver& d, const ScriptLine& line);
Failure expectOpened(Driver& d, const ScriptLine& line);
Failure expectShare(Driver& d, const ScriptLine& line);
Failure expectAlert(Driver& d, const ScriptLine& line);
Failure expectFile(Driver& d, const ScriptLine& line);
Failure expectText(Driver& d, const ScriptLine& line);
Failure expectPixel(Driver& d, const ScriptLine& line);
Failure expectSetting(Driver& d, const ScriptLine& line);
Failure expectReminders(Driver& d, const ScriptLine& line);
std::string checkSetting(const ScriptLine& line);
std::string checkReminders(const ScriptLine& line);
Failure expectAccessible(Driver& d, const ScriptLine& line);
std::string checkAccessible(const ScriptLine& line);
std::string checkExpectedFile(const ScriptLine& line);
std::string checkShare(const ScriptLine& line);
std::string checkShareLink(const ScriptLine& line);

// Push events and the requests they send, run by the app's push script.
Failure push(Driver& d, const ScriptLine& line);
std::string checkPushRemote(const ScriptLine& line);
std::string checkPushService(const ScriptLine& line);

} // namespace cli::drive
