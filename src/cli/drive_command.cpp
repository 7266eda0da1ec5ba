// lentcal drive SCRIPT [--shots DIR] [session flags]: runs a scripted session headless from
// start-up; exits 0 when every expectation holds, 1 at the first that fails, 2 on a malformed
// script.
#include "cli/command.h"
#include "cli/drive_script.h"
#include "platform/files.h"

#include <cstdio>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: lentcal drive SCRIPT [--shots DIR] [OPTIONS]\n%s",
                 cli::sessionFlagsHelp());
    return cli::sessionMalformed;
}

int drive(int argc, char** argv) {
    cli::SessionRun run;
    std::string scriptPath;
    const bool parsed =
        cli::parseArguments(argc, argv, run.options, [&](const std::string& arg, const char* next) {
            if (arg == "--shots" && next) {
                run.shotsDir = platform::absolutePath(next);
                return 2;
            }
            if (arg.rfind("--shots=", 0) == 0) {
                run.shotsDir = platform::absolutePath(arg.substr(8));
                return 1;
            }
            if (arg[0] != '-' && scriptPath.empty()) {
                scriptPath = arg;
                return 1;
            }
            return 0;
        });
    if (!parsed || scriptPath.empty()) {
        return usage();
    }
    cli::Script script;
    if (!cli::loadScript(scriptPath, "drive", script)) {
        return cli::sessionMalformed;
    }
    return cli::runSession(script, run);
}

} // namespace

LENTCAL_COMMAND(drive, "drive",
                "run a scripted session headless (exit 0 passed, 1 failed, 2 malformed)", drive);
