// The scripted-session loader on arbitrary bytes: it accepts or refuses the script with a reason,
// and what it accepts is in the shape the session relies on.
#include "cli/drive_script.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    cli::Script script;
    std::string error;
    if (!cli::parseScript(text, script, error)) {
        if (error.rfind("line ", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    int previous = 0;
    for (const auto* lines : {&script.setup, &script.actions}) {
        for (const cli::ScriptLine& line : *lines) {
            // Lines keep their order and number; each has a command word and no blank around it.
            if (line.number <= previous || line.command.empty() || line.text.empty() ||
                line.text.find(line.command) != 0) {
                std::abort();
            }
            if (line.command == "expect" && line.args.empty()) {
                std::abort();
            }
            previous = line.number;
        }
    }
    return 0;
}
