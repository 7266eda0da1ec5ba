// Feeds arbitrary bytes to the stored-layout reader, as a cache row would hold them: the
// wrapCache text, a NUL byte, then the baselineCache text.
#include "quillet/stored_layout.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string wrap = bytes.substr(0, split);
    const std::string baseline = split == std::string::npos ? "{}" : bytes.substr(split + 1);
    auto layout = quillet::readStoredLayout(wrap, baseline);
    if (!layout) {
        return 0;
    }
    // What the reader accepts is JSON, and every line it hands on can be laid out.
    if (!nlohmann::json::accept(wrap) || !nlohmann::json::accept(baseline)) {
        std::abort();
    }
    for (const auto& run : layout->runs) {
        for (const auto& line : run.lines) {
            if (!(line.fontSize >= 0.01 && line.fontSize <= 10000) ||
                line.currentRenderedLineIndex < 0 ||
                (line.objectWidth && !(*line.objectWidth >= 0))) {
                std::abort();
            }
        }
    }
    return 0;
}
