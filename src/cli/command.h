// Subcommands of the lentcal executable: each .cpp in this folder registers one.
#pragma once

#include <map>
#include <string>

namespace cli {

// Runs a subcommand with the arguments after its name; returns the process exit code.
using CommandFn = int (*)(int argc, char** argv);

struct Command {
    std::string summary;
    CommandFn run = nullptr;
};

std::map<std::string, Command>& commands();

// The empty name is the command that runs when no subcommand is given (the window app).
bool registerCommand(const std::string& name, const std::string& summary, CommandFn run);

// Reads a whole file, or standard input for "-" or an empty name.
bool readInput(const std::string& name, std::string& bytes);

} // namespace cli

#define LENTCAL_COMMAND(ident, name, summary, fn)                                                  \
    static const bool ident##Registered = ::cli::registerCommand(name, summary, fn)
