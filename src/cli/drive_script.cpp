/*
 * Turns the text of a script into checked set-up lines and actions, and runs them in a headless
 * session. Parsing checks each line as it is read and stops at the first malformed one, so a
 * session starts only from a script that passed whole. The driver first lets the set-up lines fill
 * in its options, files and seed, then prepares the folders, writes the files, creates the host
 * and starts the app. Only then do the actions run, up to the first failure, and the final picture
 * follows when all of them held. The result is an exit code that tells a session that could not be
 * set up from one that failed.
 */
#include "cli/drive_script.h"

#include "cli/drive_commands.h"
#include "cli/drive_session.h"
#include "cli/drive_words.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/http.h"
#include "tovik/utf8.h"

#include <cstdio>
#include <sstream>

namespace cli {

namespace drive {

Driver::~Driver() {
    // Requests still on their way would finish on Qt's network thread while the process
    // unloads its libraries: let them end first.
    platform::http::waitForPending(3000);
    // The host goes while the driver's other members still exist, among them the app it was
    // started with.
    host_.reset();
}

// An absolute path, or any path when no shots folder is set, is returned unchanged. Otherwise
// "a.png" with the folder "out" gives "out/a.png", and the folder is made on the way.
std::string Driver::inShots(const std::string& file) const {
    if (run_.shotsDir.empty() || (!file.empty() && file[0] == '/')) {
        return file;
    }
    platform::makeDirectories(run_.shotsDir);
    return run_.shotsDir + "/" + file;
}

int Driver::execute(const Script& script) {
    for (const ScriptLine& line : script.setup) {
        // The host does not exist yet, so a set-up command may only store values in the driver and
        // must not call host().
        commandFor(line)->run(*this, line);
    }
    std::string error;
    std::optional<double> moment;
    platform::DeviceInfo device;
    // Tried from left to right up to the first that fails, so `error` holds that one's reason. The
    // folders come first because the files below are written into them.
    if (!folders_.prepare(options, true, error) ||
        !applySessionOptions(options, true, moment, device, error) ||
        !applyPushBase(options, true, app_.pushService(), error)) {
        std::fprintf(stderr, "lentcal: %s\n", error.c_str());
        return sessionMalformed;
    }
    // Written before the app starts, so that it finds them at start-up. A name such as "a/b.txt"
    // needs its parent folder made first.
    for (const auto& [name, text] : files) {
        const auto path = platform::pathForFile(name, platform::BaseDirectory::documents);
        const size_t slash = path ? path->rfind('/') : std::string::npos;
        if (!path ||
            (slash != std::string::npos && !platform::makeDirectories(path->substr(0, slash))) ||
            !platform::writeWholeFile(*path, text, &error)) {
            std::fprintf(stderr, "lentcal: cannot write documents/%s: %s\n", name.c_str(),
                         error.c_str());
            return sessionMalformed;
        }
    }
    host_ = std::make_unique<platform::HeadlessHost>(device);
    // The moment, launch arguments and seed must all be in place before start, or the app would
    // begin without them.
    host_->runtime().setWallNow(moment);
    host_->runtime().setLaunchArguments(launchArguments);
    if (seed) {
        host_->seedRandom(*seed);
    }
    host_->start(app_);
    for (const ScriptLine& line : script.actions) {
        const Failure failure = commandFor(line)->run(*this, line);
        if (failure) {
            std::fprintf(stderr, "lentcal drive: line %d: %s\n  %s\n", line.number,
                         tovik::validUtf8(line.text).c_str(), tovik::validUtf8(*failure).c_str());
            // Keeps a picture of the frame as the failing line left it, when there is a folder for
            // it. The exit code is the same whether or not the picture can be written.
            if (!run_.shotsDir.empty()) {
                host_->renderPng(inShots("failure.png"));
            }
            return sessionFailed;
        }
    }
    return finish();
}

int Driver::finish() {
    if (!run_.settleBeforeFinalShot) {
        // The first frame that shows the screen whole: once the opening transition is over.
        for (int frames = 0; host_->runtime().scenes().inTransition() && frames < 120; ++frames) {
            host_->advance(platform::frameMs);
        }
    }
    if (run_.finalShot.empty() && run_.renderWithoutSaving) {
        const platform::Frame frame = host_->render(2);
        // The start-up benchmark stops its clock at this line.
        std::printf("first frame %dx%d\n", frame.width, frame.height);
        // Output to a pipe is buffered; the flush sends the line out now and not when the process
        // ends.
        std::fflush(stdout);
        host_->frameShown();
        return frame.width > 0 ? sessionPassed : sessionFailed;
    }
    if (!run_.finalShot.empty()) {
        if (run_.settleBeforeFinalShot) {
            host_->settle(10000);
        }
        if (!host_->renderPng(run_.finalShot, run_.finalShotScale)) {
            std::fprintf(stderr, "lentcal: cannot write %s\n", run_.finalShot.c_str());
            return sessionFailed;
        }
    }
    return sessionPassed;
}

} // namespace drive

// Blank and comment lines are counted too, so the numbers match the file as an editor shows it. On
// failure `script` still holds the lines before the malformed one.
bool parseScript(const std::string& text, Script& script, std::string& error) {
    std::istringstream in(text);
    bool actionsStarted = false;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string body = drive::trimmed(drive::withoutComment(raw));
        if (body.empty()) {
            continue;
        }
        ScriptLine line;
        line.number = number;
        line.text = body;
        const std::vector<std::string> w = drive::words(body);
        line.command = w[0];
        line.args.assign(w.begin() + 1, w.end());
        line.rest = drive::afterWords(body, 1);
        // Must come before the line is stored: the check turns actionsStarted true at the first
        // action, and that decides which list the same line goes into.
        const std::string why = drive::checkLine(line, actionsStarted);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + body + "\n  " + why;
            return false;
        }
        (actionsStarted ? script.actions : script.setup).push_back(line);
    }
    return true;
}

// `command` only names the subcommand in the messages.
bool loadScript(const std::string& path, const char* command, Script& script) {
    const platform::FileContent text = platform::readWholeFile(path);
    if (!text.ok) {
        std::fprintf(stderr, "lentcal %s: %s\n", command, tovik::validUtf8(text.error).c_str());
        return false;
    }
    std::string error;
    if (!parseScript(text.content, script, error)) {
        std::fprintf(stderr, "lentcal %s: %s: %s\n", command, tovik::validUtf8(path).c_str(),
                     tovik::validUtf8(error).c_str());
        return false;
    }
    return true;
}

int runSession(const Script& script, const SessionRun& run) {
    // Read while the session's folders and options are made ready.
    platform::readFontsAhead();
    // The driver is destroyed on return, so its wait for pending requests is over before the
    // caller gets the exit code.
    drive::Driver driver(run);
    return driver.execute(script);
}

} // namespace cli
