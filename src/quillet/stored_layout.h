// A stored layout read back for replay: the runs' placed lines as records, read from the JSON
// text in one pass without building a document, and checked as they are read.
#pragma once

#include "quillet/layout_call.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quillet {

// The members of a stored line record that a replay reads.
struct StoredLine {
    std::string text, font, textAlignment;
    double x = 0, fontSize = 0, lineHeight = 0, lineY = 0, currentLineHeight = 0,
           currentFirstLineIndent = 0, leftIndent = 0, rightIndent = 0, currentWidth = 0;
    std::array<double, 4> color{};
    bool renderTextFromMargin = false, isFirstLine = false, elementOnFirstLine = false;
    int currentRenderedLineIndex = 0;
    std::optional<double> objectWidth;
};

// A run's entry; the placeholder of an empty layout has no lines.
struct StoredRun {
    std::vector<StoredLine> lines;
};

struct KeptReplay;

struct ReplayLayout {
    std::vector<StoredRun> runs; // at index run number - 1
    AscentCache ascents;
    // The block that the last replay of this layout made, kept with the layout while it stays
    // decoded (see layout_cache.h).
    mutable std::shared_ptr<const KeptReplay> kept;
};

// Reads the JSON texts of `wrapCache` and `baselineCache`; nothing when either is not a
// well-formed stored layout (bad JSON, a missing member, a wrong type, an absurd number).
std::optional<ReplayLayout> readStoredLayout(const std::string& wrapCache,
                                             const std::string& baselineCache);
// The same from decoded values (the file store).
std::optional<ReplayLayout> readStoredLayout(const nlohmann::json& wrapCache,
                                             const nlohmann::json& baselineCache);

} // namespace quillet
