// lentcal shot [OPTIONS] [--script FILE] [--first-frame] -o OUT.png: renders one screen, after
// start-up and an optional script, at twice the content size.
#include "cli/command.h"
#include "cli/drive_script.h"
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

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

int shot(int argc, char** argv) {
    cli::SessionRun run;
    std::string scriptPath;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const int used = cli::parseSessionFlag(argc, argv, i, run.options);
        if (used < 0) {
            return usage();
        }
        if (used > 0) {
            i += used - 1;
        } else if ((arg == "-o" || arg == "--output") && i + 1 < argc) {
            run.finalShot = argv[++i];
        } else if (arg == "--scale" && i + 1 < argc) {
            run.finalShotScale = std::atof(argv[++i]);
            if (run.finalShotScale <= 0 || run.finalShotScale > 8) {
                return usage();
            }
        } else if (arg == "--script" && i + 1 < argc) {
            scriptPath = argv[++i];
        } else if (arg == "--first-frame") {
            run.settleBeforeFinalShot = false;
            run.renderWithoutSaving = true;
        } else {
            return usage();
        }
    }
    if (run.finalShot.empty() && !run.renderWithoutSaving) {
        return usage();
    }
    cli::Script script;
    if (!scriptPath.empty()) {
        const platform::FileContent text = platform::readWholeFile(scriptPath);
        std::string error;
        if (!text.ok) {
            std::fprintf(stderr, "lentcal shot: %s\n", text.error.c_str());
            return cli::sessionMalformed;
        }
        if (!cli::parseScript(text.content, script, error)) {
            std::fprintf(stderr, "lentcal shot: %s: %s\n", scriptPath.c_str(), error.c_str());
            return cli::sessionMalformed;
        }
    }
    return cli::runSession(script, run);
}

} // namespace

LENTCAL_COMMAND(shot, "shot", "render one screen to PNG after an optional script", shot);
