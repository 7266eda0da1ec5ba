// lentcal shot [OPTIONS] [--script FILE] [--first-frame] -o OUT.png: renders one screen, after
// start-up and an optional script, at twice the content size.
#include "cli/command.h"
#include "cli/drive_script.h"
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Returns the code for a malformed command, so a caller can print the help and leave in one
// statement.
int usage() {
    std::fprintf(
        stderr,
        "usage: lentcal shot [OPTIONS] [--script FILE] -o OUT.png\n"
        "  --script FILE      a drive script to run first\n"
        "  --scale N          pixels per content unit (default 2)\n"
        "  --first-frame      the first frame that shows the screen whole, without waiting\n"
        "                     for anything else (without -o: rendered and not saved)\n%s",
        cli::sessionFlagsHelp());
    return cli::sessionMalformed;
}

// Gathers every option into one SessionRun before anything is loaded or started; the result of
// runSession() becomes the command's own.
int shot(int argc, char** argv) {
    cli::SessionRun run;
    std::string scriptPath;
    const bool parsed =
        cli::parseArguments(argc, argv, run.options, [&](const std::string& arg, const char* next) {
            // As the last word, `-o` has a null `next`, falls through to the final 0 and ends in
            // the usage text.
            if ((arg == "-o" || arg == "--output") && next) {
                run.finalShot = platform::absolutePath(next);
                return 2;
            }
            if (arg == "--scale" && next) {
                run.finalShotScale = std::atof(next);
                // atof() gives 0 for text that is no number, so `--scale big` is refused just like
                // 0 or 9; 8 is still accepted.
                return run.finalShotScale > 0 && run.finalShotScale <= 8 ? 2 : 0;
            }
            if (arg == "--script" && next) {
                scriptPath = next;
                return 2;
            }
            if (arg == "--first-frame") {
                run.settleBeforeFinalShot = false;
                run.renderWithoutSaving = true;
                return 1;
            }
            return 0;
        });
    // An output path is required unless --first-frame was given.
    if (!parsed || (run.finalShot.empty() && !run.renderWithoutSaving)) {
        return usage();
    }
    cli::Script script;
    // Without --script the empty Script is run.
    if (!scriptPath.empty() && !cli::loadScript(scriptPath, "shot", script)) {
        return cli::sessionMalformed;
    }
    return cli::runSession(script, run);
}

} // namespace

LENTCAL_COMMAND(shot, "shot", "render one screen to PNG after an optional script", shot);
