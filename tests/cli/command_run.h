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

// `args` follow the executable's path on a shell command line (quote what needs it).
inline CommandResult runLentcal(const std::string& args) {
    CommandResult result;
    FILE* pipe = popen((std::string(LENTCAL_BINARY) + " " + args).c_str(), "r");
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
