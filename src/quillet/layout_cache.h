// The layout cache: each run's placed lines stored by width and text (in the SQLite database
// "textcache.db" or as JSON files), and placed again on a later call without measuring.
#pragma once

#include "quillet/layout_call.h"
#include "quillet/quillet.h"
#include "quillet/stored_layout.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quillet {

// A call's cache: what it records while laying out, or what it replays.
struct LayoutCache {
    bool replaying = false;
    nlohmann::json wrapCache;  // recorded: one entry per run, at index run number - 1
    nlohmann::json currentRun; // the entry being recorded
    std::shared_ptr<const std::vector<StoredRun>> runs; // what a replay places
};

struct StoredLayout {
    nlohmann::json wrapCache;
    nlohmann::json baselineCache;
};

// The version of the engine's layout: raised whenever a change makes the engine place any text
// differently, so that layouts stored by an earlier engine are never replayed.
constexpr int kLayoutVersion = 3;

// MD4 hex of the layout version ("v3:"), the width (whole numbers without a point, else 14
// significant digits) and the caller's text.
std::string cacheKey(double width, const std::string& text, int version = kLayoutVersion);

// The stored layout under the key: from the database when useDatabase, else from the file
// store of cacheDir. A row or file that is not a well-formed layout is a miss.
std::shared_ptr<const ReplayLayout> lookUpLayout(const std::string& key, bool useDatabase,
                                                 const std::string& cacheDir);
void storeLayout(const std::string& key, const StoredLayout& layout, bool useDatabase,
                 const std::string& cacheDir);

// A replay's finished block with what it was made from besides the stored lines: the call's
// other options (see replayInputs) and the style sheet. A later call with the same key and the
// same inputs gets a copy of it, without parsing and walking the text again.
struct KeptReplay {
    std::string inputs;
    std::optional<tovik::TextStyles> styles;
    Block block;
};
// A copy of the block kept with `layout`, when it was made from these inputs and styles.
std::optional<Block> keptReplay(const ReplayLayout& layout, const std::string& inputs,
                                const tovik::TextStyles* styles);
// Keeps a copy of `block` with `layout`, in place of what was kept before.
void keepReplay(const ReplayLayout& layout, std::string inputs, const tovik::TextStyles* styles,
                const Block& block);

// A fresh recording, or the replay of a stored layout.
LayoutCache recordingCache();
LayoutCache replayCache(std::shared_ptr<const ReplayLayout> layout, AscentCache& ascents);
// The call's ascent cache as stored JSON.
nlohmann::json baselineJson(const AscentCache& ascents);

// The words' widths learned in a font and size (see WordWidths), as one text; empty when none.
std::string loadLearnedWidths(const std::string& font, double size);
void storeLearnedWidths(const std::string& font, double size, const std::string& widths);

// The database: opened (and its tables made) on first need, closed at exit.
bool openDatabase();
void closeDatabase();
// Forgets the layouts decoded from the database (it is being cleared).
void forgetDecodedLayouts();
std::string databasePath();

// Hooks of the line layout; they do nothing when the call does not cache.
struct PlacedLine {
    std::string text;
    double x = 0, y = 0;
    double objectWidth = 0; // of the text object, so a replay need not measure it
    bool isFirstLine = false, elementOnFirstLine = false;
};
bool isReplay(const Call& call);
void startRun(Call& call);
void recordPlacedLine(Call& call, const PlacedLine& line);
void storeRun(Call& call, int number);
// The line layout moved the last line that run `number` placed (or, with `split`, the end of
// its text) to the line being filled: the record takes its new place and text, or, split, the
// record keeps `keptText` with its width and a copy holds the moved part.
void recordMovedLine(Call& call, int number, const PlacedLine& line, bool split,
                     const std::string& keptText = {}, double keptWidth = 0);
// The last line run `number` placed now lies at `lineY`, where a later piece of its line put it.
void recordLineY(Call& call, int number, double lineY);
// The last line run `number` placed now shows `text`, `width` wide.
void recordShownText(Call& call, int number, const std::string& text, double width);
void replayRun(Call& call, int number);

} // namespace quillet
