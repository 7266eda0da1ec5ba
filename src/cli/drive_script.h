// Scripted sessions: the script format of `lentcal drive` and `lentcal shot --script`, and the
// headless session that runs one from start-up on a virtual clock.
#pragma once

#include "cli/session.h"

#include <string>
#include <vector>

namespace cli {

struct ScriptLine {
    int number = 0;
    std::string text;    // the line as written, comment removed
    std::string command; // first word ("expect" keeps its second word in `args`)
    std::vector<std::string> args;
    std::string rest; // everything after the command word, trimmed
};

struct Script {
    std::vector<ScriptLine> setup;   // device, now, documents, caches, file, push-base,
                                     // launch-notification, seed
    std::vector<ScriptLine> actions; // the rest, in order
};

// Parses and checks a whole script; false with "line N: why" in `error` when malformed.
bool parseScript(const std::string& text, Script& script, std::string& error);

// Reads and parses a script file; false after printing why ("lentcal COMMAND: ...").
bool loadScript(const std::string& path, const char* command, Script& script);

// Exit codes of a session.
constexpr int sessionPassed = 0;
constexpr int sessionFailed = 1;
constexpr int sessionMalformed = 2;

struct SessionRun {
    SessionOptions options;
    std::string shotsDir; // where relative shot and dump files go; empty: the working folder
    // Rendered after the script when not empty (lentcal shot), relative to the working folder.
    std::string finalShot;
    bool settleBeforeFinalShot = true;
    double finalShotScale = 2; // pixels per content unit
    // With no final shot: render the frame after the script all the same, and keep it in memory
    // (the start-up benchmark's end point).
    bool renderWithoutSaving = false;
};

// Runs the script's set-up over the options, starts the app headless, runs the actions and
// prints the first failure. Returns one of the exit codes above.
int runSession(const Script& script, const SessionRun& run);

} // namespace cli
