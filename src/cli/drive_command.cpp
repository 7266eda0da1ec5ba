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
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const int used = cli::parseSessionFlag(argc, argv, i, run.options);
        if (used < 0) {
            return usage();
        }
        if (used > 0) {
            i += used - 1;
        } else if (arg == "--shots" && i + 1 < argc) {
            run.shotsDir = argv[++i];
        } else if (arg.rfind("--shots=", 0) == 0) {
            run.shotsDir = arg.substr(8);
        } else if (arg[0] != '-' && scriptPath.empty()) {
            scriptPath = arg;
        } else {
            return usage();
        }
    }
    if (scriptPath.empty()) {
        return usage();
    }
    const platform::FileContent text = platform::readWholeFile(scriptPath);
    if (!text.ok) {
        std::fprintf(stderr, "lentcal drive: %s\n", text.error.c_str());
        return cli::sessionMalformed;
    }
    cli::Script script;
    std::string error;
    if (!cli::parseScript(text.content, script, error)) {
        std::fprintf(stderr, "lentcal drive: %s: %s\n", scriptPath.c_str(), error.c_str());
        return cli::sessionMalformed;
    }
    return cli::runSession(script, run);
}

} // namespace

LENTCAL_COMMAND(drive, "drive",
                "run a scripted session headless (exit 0 passed, 1 failed, 2 malformed)", drive);
