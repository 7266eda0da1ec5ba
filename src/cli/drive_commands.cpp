/*
 * Holds the table of words a drive script may use and checks script lines against it. checkLine
 * finds the line's row through commandFor, then tests in turn that set-up words come before any
 * action, that the number and form of the arguments fit, and whatever the row's own check demands;
 * an empty text means the line is good. The caller keeps the actionsStarted flag from line to
 * line, so lines must be checked in script order with the flag false at first. The push rows share
 * one run function, which hands the line to the app's push script.
 */
#include "cli/drive_commands.h"

#include "app/push_script.h"
#include "cli/drive_session.h"
#include "cli/drive_words.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

namespace cli::drive {

namespace {

// The upper count for rows that end in free text, where each word of the text counts as an
// argument.
constexpr std::size_t any = textFollows;
// Below the largest 32-bit int, 2147483647, so a number that passes still fits once it is made
// whole.
constexpr double maxScriptNumber = 1e9;

// clang-format off
const Command commands[] = {
    // name                         setup  arity       usage / check / run
    {"device",                      true,  {1, 1, 0},   "device takes one argument", nullptr, setOption},
    {"now",                         true,  {1, 1, 0},   "now takes one argument", checkNow, setOption},
    {"documents",                   true,  {1, 1, 0},   "documents takes one argument", nullptr, setOption},
    {"caches",                      true,  {1, 1, 0},   "caches takes one argument", nullptr, setOption},
    {"push-base",                   true,  {1, 1, 0},   "push-base takes one argument", nullptr, setOption},
    {"launch-notification",         true,  {1, any, 0}, "launch-notification needs a JSON object", checkLaunchNotification, setLaunchNotification},
    {"file",                        true,  {1, any, 0}, "file documents/NAME TEXT", checkFile, seedFile},
    {"seed",                        true,  {1, 1, 0},   "seed takes one argument", checkSeed, setSeed},

    {"wait",                        false, {1, 1, 1},   nullptr, nullptr, wait},
    {"settle",                      false, {0, 0, 0},   nullptr, nullptr, settle},
    {"tap",                         false, {2, 2, 2},   nullptr, nullptr, tap},
    {"drag",                        false, {4, 6, 6},   nullptr, nullptr, drag},
    {"touch",                       false, {3, 3, 0},   nullptr, checkTouch, touch},
    {"tap-name",                    false, {1, any, 0}, nullptr, nullptr, tapName},
    {"press-accessible",            false, {1, any, 0}, nullptr, nullptr, pressAccessible},
    {"key",                         false, {1, 1, 0},   nullptr, nullptr, key},
    {"type",                        false, {1, any, 0}, nullptr, nullptr, type},
    {"alert-button",                false, {1, 1, 1},   nullptr, nullptr, alertButton},
    {"shot",                        false, {1, 1, 0},   nullptr, nullptr, shot},
    {"dump",                        false, {1, 1, 0},   nullptr, nullptr, dump},
    {"restart",                     false, {0, 0, 0},   nullptr, nullptr, restart},
    {"deliver-reminder",            false, {0, 0, 0},   nullptr, nullptr, deliverReminder},
    {"push-registration",           false, {1, any, 0}, nullptr, nullptr, push},
    {"push-remote",                 false, {1, any, 0}, nullptr, checkPushRemote, push},
    {"push-onesignal",              false, {1, any, 0}, nullptr, nullptr, push},
    {"push-service",                false, {1, 1, 0},   nullptr, checkPushService, push},

    {"expect scene",                false, {1, 1, 0},   nullptr, nullptr, expectScene},
    {"expect history",              false, {0, 1, 0},   nullptr, nullptr, expectHistory},
    {"expect log",                  false, {1, any, 0}, nullptr, nullptr, expectLog},
    {"expect no-log",               false, {1, any, 0}, nullptr, nullptr, expectLog},
    {"expect opened",               false, {1, any, 0}, nullptr, nullptr, expectOpened},
    {"expect share",                false, {2, any, 0}, nullptr, checkShare, expectShare},
    {"expect share-link",           false, {1, 1, 0},   nullptr, checkShareLink, expectShare},
    {"expect alert",                false, {1, any, 0}, nullptr, nullptr, expectAlert},
    {"expect no-alert",             false, {0, 0, 0},   nullptr, nullptr, expectAlert},
    {"expect file",                 false, {1, any, 0}, nullptr, checkExpectedFile, expectFile},
    {"expect no-file",              false, {1, 1, 0},   nullptr, checkExpectedFile, expectFile},
    {"expect text",                 false, {1, any, 0}, nullptr, nullptr, expectText},
    {"expect no-text",              false, {1, any, 0}, nullptr, nullptr, expectText},
    {"expect text-contains",        false, {1, any, 0}, nullptr, nullptr, expectText},
    {"expect no-text-contains",     false, {1, any, 0}, nullptr, nullptr, expectText},
    {"expect accessible",           false, {2, any, 0}, "expect accessible ROLE NAME", checkAccessible, expectAccessible},
    {"expect pixel",                false, {5, 6, 6},   nullptr, nullptr, expectPixel},
    {"expect setting",              false, {2, 2, 0},   "expect setting NAME VALUE", checkSetting, expectSetting},
    {"expect reminders",            false, {1, 2, 1},   "expect reminders N [FIRST-MOMENT]", checkReminders, expectReminders},
    {"expect request",              false, {1, any, 0}, nullptr, nullptr, push},
    {"expect requests",             false, {1, 1, 0},   nullptr, nullptr, push},
};
// clang-format on

std::string checkArity(const Command& command, const std::vector<std::string>& args) {
    // The three numbers are the least and the most arguments, and how many from the front must be
    // numbers. {1, 2, 1} on "expect reminders" asks for a numeric count and lets a moment follow
    // that is not tested as a number here.
    const Arity& arity = command.arity;
    if (args.size() < arity.min || args.size() > arity.max) {
        return command.usage ? command.usage : "wrong number of arguments";
    }
    // The smaller of the two counts keeps the loop inside the arguments given: "drag" allows 6
    // numbers, but with 4 given only those 4 are read.
    for (size_t i = 0; i < std::min(arity.numeric, args.size()); ++i) {
        if (!isNumber(args[i])) {
            return "not a number: " + args[i];
        }
        // Counts, buttons and times become whole numbers, which must hold them.
        if (!(std::fabs(number(args[i])) <= maxScriptNumber)) {
            // The comparison is written negated so that a NaN, for which <= is false, would be
            // refused as well; exactly 1e9 passes.
            return "out of range (at most 1e9 either way): " + args[i];
        }
    }
    return {};
}

} // namespace

const Command* commandFor(const ScriptLine& line) {
    // Expectations are looked up by two words: "expect scene X" has "scene" as its first argument
    // and matches the row "expect scene". A bare "expect" has no second word and no row.
    const bool expectation = line.command == "expect";
    if (expectation && line.args.empty()) {
        return nullptr;
    }
    const std::string name = expectation ? "expect " + line.args[0] : line.command;
    for (const Command& command : commands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

std::string checkLine(const ScriptLine& line, bool& actionsStarted) {
    const Command* command = commandFor(line);
    if (!command) {
        if (line.command != "expect") {
            // An unknown command counts as an action, so a set-up line after it is reported as out
            // of order too. An unknown expectation leaves the flag as it was.
            actionsStarted = true;
            return "unknown command '" + line.command + "'";
        }
        return line.args.empty() ? "expect what?" : "unknown expectation '" + line.args[0] + "'";
    }
    // Tested before the flag is updated below, so it tells only of the lines before this one.
    if (command->setup && actionsStarted) {
        return line.command + " must come before the first action";
    }
    // Once true, the flag stays true. The expectation rows are not set-up rows, so an expectation
    // also ends the set-up part of the script.
    actionsStarted = actionsStarted || !command->setup;
    const bool expectation = line.command == "expect";
    // Leaves out the word that names the expectation, since the table does not count it: "expect
    // setting NAME VALUE" has three arguments on the line but is checked against a count of 2.
    const std::vector<std::string> args(line.args.begin() + (expectation ? 1 : 0), line.args.end());
    const std::string why = checkArity(*command, args);
    // The row's check runs only after the counts have passed, so it may index the arguments the
    // row requires. It gets the whole line, where an expectation's own word is still args[0].
    if (!why.empty() || !command->check) {
        return why;
    }
    return command->check(line);
}

// Runs the push words and the two request expectations; for the latter the command handed on is
// just "expect".
Failure push(Driver& driver, const ScriptLine& line) {
    const app::PushStep step = app::runPushCommand(driver.app(), line.command, line.rest);
    // A word the push script does not handle fails the step, so it cannot pass unnoticed.
    if (!step.handled) {
        return "not a command of this session";
    }
    // No value means success; a Failure carries the message.
    return step.ok ? std::nullopt : Failure(step.message);
}

std::string checkPushRemote(const ScriptLine& line) {
    // Parsed without exceptions. An array or a bare number is valid JSON but is refused too,
    // because the payload must be an object.
    const auto payload = nlohmann::json::parse(line.rest, nullptr, false);
    return payload.is_discarded() || !payload.is_object() ? "push-remote needs a JSON object" : "";
}

std::string checkPushService(const ScriptLine& line) {
    // Reading the first argument relies on the row's count of exactly one, which checkLine has
    // tested by then.
    const std::string& answer = line.args[0];
    return answer == "refuse" || answer == "accept" ? "" : "push-service refuse|accept";
}

} // namespace cli::drive
