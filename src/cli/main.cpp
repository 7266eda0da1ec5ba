// Entry point of the lentcal executable: dispatches to the registered subcommands.
#include "cli/command.h"
#include "tovik/utf8.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace cli {

// A local static is built on first use, so a command that registers before main starts finds the
// map ready, whichever source file is initialised first.
std::map<std::string, Command>& commands() {
    static std::map<std::string, Command> all;
    return all;
}

// The constant result lets the call stand as an initialiser. A second command of the same name
// replaces the first.
bool registerCommand(const std::string& name, const std::string& summary, CommandFn run) {
    commands()[name] = Command{summary, run};
    return true;
}

// An empty name reads standard input, as when layout is given no FILE. If a file cannot be opened,
// bytes is left as it was.
bool readInput(const std::string& name, std::string& bytes) {
    if (name.empty() || name == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        bytes = all.str();
        return true;
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

} // namespace cli

static int usage(FILE* out) {
    std::fprintf(out, "usage: lentcal [COMMAND] [OPTIONS]\n\ncommands:\n");
    for (const auto& [name, command] : cli::commands()) {
        std::fprintf(out, "  %-14s %s\n", name.empty() ? "(none)" : name.c_str(),
                     command.summary.c_str());
    }
    // Usage that was asked for counts as success; on standard error it answers a mistake and gives
    // 2.
    return out == stderr ? 2 : 0;
}

// Runs a command; whatever it throws ends it with a line on standard error and exit code 2.
static int run(const std::string& name, const cli::Command& command, int argc, char** argv) {
    try {
        return command.run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lentcal: %s: %s\n", name.c_str(), tovik::validUtf8(e.what()).c_str());
    } catch (...) {
        std::fprintf(stderr, "lentcal: %s: an exception that is not a std::exception\n",
                     name.c_str());
    }
    return 2;
}

int main(int argc, char** argv) {
    const auto& all = cli::commands();
    if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        return usage(stdout);
    }
    // A first argument that is an option belongs to the default command.
    if (argc > 1 && argv[1][0] != '-') {
        auto it = all.find(argv[1]);
        if (it == all.end()) {
            std::fprintf(stderr, "lentcal: unknown command '%s'\n", argv[1]);
            return usage(stderr);
        }
        // Drops the program and command names, so a command's own arguments start at index 0.
        return run(it->first, it->second, argc - 2, argv + 2);
    }
    auto app = all.find("");
    if (app == all.end()) {
        return usage(stdout);
    }
    // Only the program name is dropped, so a leading option reaches the default command. "window"
    // serves just as its name in error lines.
    return run("window", app->second, argc - 1, argv + 1);
}
