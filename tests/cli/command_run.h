// Runs the lentcal executable with arguments through the shell and collects its output.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct CommandResult {
    int status = -1; // the exit code, -1 when the command did not exit normally
    std::string out; // standard output
};

// Runs a shell command line; `{lentcal}` stands for the executable's path wherever it appears.
inline CommandResult runShell(std::string line) {
    const std::string marker = "{lentcal}";
    for (size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at)) {
        line.replace(at, marker.size(), LENTCAL_BINARY);
    }
    CommandResult result;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        result.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// `args` follow the executable's path on a shell command line (quote what needs it); the
// command runs in `workingFolder` when one is given.
inline CommandResult runLentcal(const std::string& args,
                                const std::filesystem::path& workingFolder = {}) {
    const std::string cd = workingFolder.empty() ? "" : "cd '" + workingFolder.string() + "' && ";
    return runShell(cd + "{lentcal} " + args);
}

// `--device` for every device profile, for commands that take one or more.
inline const std::string everyDevice = " --device android-16x9 --device android-5x3"
                                       " --device iphone-3x2 --device iphone-16x9"
                                       " --device ipad-4x3 --device desktop";
