/*
 * Stores finished text layouts under a hashed key and replays them, so that the same text need not
 * be laid out twice. A layout lives either in an SQLite table or in one JSON file per key. While
 * recording, startRun opens a run, recordPlacedLine adds its lines, the later record functions
 * correct the run's last line, and storeRun files the run under its number. Replaying sets the
 * call's state from each stored line and places the text again. The same database also holds
 * learned word widths per font and size.
 */
#include "quillet/layout_cache.h"

#include "platform/files.h"
#include "platform/log.h"
#include "platform/md4.h"
#include "quillet/element_walk.h"
#include "quillet/line_layout.h"
#include "quillet/sqlite_library.h"
#include "quillet/stored_layout.h"
#include "tovik/files.h"
#include "tovik/utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

namespace quillet {

using nlohmann::json;

namespace {

// Null while no database is open. The connection, the call table and the decoded rows are shared
// by all functions here without a lock. Code that uses the connection must first have openDatabase
// return true.
sqlite3* database = nullptr;
// SQLite's calls, loaded with the first open (set while a database is open).
const SqliteCalls* lite = nullptr;
// The database file that failed to open, or to take the table, since the last close: it is not
// tried again on every layout.
std::string failedPath;

constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS caches (id TEXT PRIMARY KEY, cache TEXT, baseline TEXT );";
constexpr const char* selectLayout = "SELECT cache, baseline FROM caches WHERE id = ?;";
// The first row stored for a key wins and is not overwritten, which is what lets decoded rows be
// reused without reading them again.
constexpr const char* insertLayout =
    "INSERT OR IGNORE INTO caches (id, cache, baseline) VALUES (?, ?, ?);";

// Without a connection there is no specific message to ask for, so the general text of the error
// code is logged instead.
void logFailure(const std::string& sql, sqlite3* db, int code) {
    const std::string message = db ? lite->errmsg(db) : lite->errstr(code);
    platform::log("WARNING: quillet: layout cache: \"" + sql + "\" failed: " + message);
}

// One prepared statement of the open database; every failure is logged with its statement and
// SQLite's message.
class Statement {
  public:
    // A failed prepare leaves the statement null, so callers check prepared() before they bind or
    // step. Finalizing a null statement, as the destructor then does, is a no-op in SQLite.
    explicit Statement(const char* sql) : sql_(sql) {
        const int code = lite->prepare_v2(database, sql, -1, &statement_, nullptr);
        if (code != SQLITE_OK) {
            logFailure(sql_, database, code);
            lite->finalize(statement_);
            statement_ = nullptr;
        }
    }
    ~Statement() {
        // The result repeats the last step's, which has been logged already.
        lite->finalize(statement_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as a freshly dumped
    // JSON string may be passed. Parameters count from 1, whereas column() counts from 0.
    bool bind(int index, const std::string& text) {
        const int code =
            lite->bind_text(statement_, index, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        if (code != SQLITE_OK) {
            logFailure(sql_, database, code);
            return false;
        }
        return true;
    }
    bool bind(int index, double number) {
        const int code = lite->bind_double(statement_, index, number);
        if (code != SQLITE_OK) {
            logFailure(sql_, database, code);
            return false;
        }
        return true;
    }
    // SQLITE_ROW or SQLITE_DONE; any other outcome is logged and given back as it is.
    int step() {
        const int code = lite->step(statement_);
        if (code != SQLITE_ROW && code != SQLITE_DONE) {
            logFailure(sql_, database, code);
        }
        return code;
    }
    std::string column(int i) const {
        // The text is fetched before its length, because SQLite may convert the value in the first
        // call and the byte count must be that of the converted text. A NULL column reads as an
        // empty string.
        const unsigned char* text = lite->column_text(statement_, i);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  size_t(lite->column_bytes(statement_, i)))
                    : std::string();
    }

  private:
    std::string sql_;
    sqlite3_stmt* statement_ = nullptr;
};

constexpr const char* createWidthsTable =
    "CREATE TABLE IF NOT EXISTS widths (font TEXT, size REAL, words TEXT, "
    "PRIMARY KEY (font, size));";
constexpr const char* selectWidths = "SELECT words FROM widths WHERE font = ? AND size = ?;";
// Unlike a layout row, a widths row is replaced, so the latest text stored for a font and size
// wins.
constexpr const char* insertWidths =
    "INSERT OR REPLACE INTO widths (font, size, words) VALUES (?, ?, ?);";

std::string fileStoreFolder(const std::string& cacheDir) {
    return cacheDir + "/quillet";
}
std::string fileStoreName(const std::string& key, const std::string& cacheDir) {
    return fileStoreFolder(cacheDir) + "/" + key + ".json";
}

// Fills the slot of a run that has not been stored. It has no "item" list, which is how
// recordedRun tells it from a recorded run.
json placeholderEntry() {
    return json{{"text", ""}, {"width", ""}};
}

// Layouts read from the open database, decoded: a stored row never changes, so a later call
// with the same key replays without reading and decoding it again. Forgotten when the database
// closes or is cleared.
constexpr size_t decodedKept = 256;
std::unordered_map<std::string, std::shared_ptr<const ReplayLayout>>& decodedRows() {
    static std::unordered_map<std::string, std::shared_ptr<const ReplayLayout>> rows;
    return rows;
}

std::shared_ptr<const ReplayLayout> shared(std::optional<ReplayLayout> layout) {
    return layout ? std::make_shared<const ReplayLayout>(std::move(*layout)) : nullptr;
}

std::shared_ptr<const ReplayLayout> lookUpDatabase(const std::string& key) {
    if (!openDatabase()) {
        return nullptr;
    }
    // A hit skips SQLite altogether, but it still requires a database that is open or can be
    // opened now.
    if (auto it = decodedRows().find(key); it != decodedRows().end()) {
        return it->second;
    }
    Statement select(selectLayout);
    if (!select.prepared() || !select.bind(1, key) || select.step() != SQLITE_ROW) {
        return nullptr;
    }
    auto layout = shared(readStoredLayout(select.column(0), select.column(1)));
    if (layout) {
        // At 256 entries the whole map is dropped rather than one entry chosen. Layouts still in
        // use survive, since their holders share ownership.
        if (decodedRows().size() >= decodedKept) {
            decodedRows().clear();
        }
        decodedRows().emplace(key, layout);
    }
    return layout;
}

// File layouts are not kept decoded here, so each hit loads and decodes the file again. A file
// that lacks either part counts as a miss.
std::shared_ptr<const ReplayLayout> lookUpFile(const std::string& key,
                                               const std::string& cacheDir) {
    const std::string name = fileStoreName(key, cacheDir);
    if (!tovik::fileExists(name, tovik::BaseDirectory::caches)) {
        return nullptr;
    }
    json table = tovik::loadTable(name, tovik::BaseDirectory::caches);
    if (!table.is_object() || !table.contains("wrapCache") || !table.contains("baselineCache")) {
        return nullptr;
    }
    return shared(readStoredLayout(table["wrapCache"], table["baselineCache"]));
}

// A layout that cannot be stored is only logged and the caller is not told, so it must not rely on
// finding the row later.
void storeDatabase(const std::string& key, const StoredLayout& layout) {
    if (!openDatabase()) {
        return;
    }
    Statement insert(insertLayout);
    if (insert.prepared() && insert.bind(1, key) &&
        insert.bind(2, tovik::dumpJson(layout.wrapCache)) &&
        insert.bind(3, tovik::dumpJson(layout.baselineCache))) {
        insert.step();
    }
}

void storeFile(const std::string& key, const StoredLayout& layout, const std::string& cacheDir) {
    tovik::mkdirTree(fileStoreFolder(cacheDir), tovik::BaseDirectory::caches);
    json table{{"wrapCache", layout.wrapCache}, {"baselineCache", layout.baselineCache}};
    tovik::saveTable(table, fileStoreName(key, cacheDir), tovik::BaseDirectory::caches);
}

} // namespace

// The version is part of the hashed text, so raising it makes layouts stored under the old number
// unreachable without deleting them.
std::string cacheKey(double width, const std::string& text, int version) {
    // Keys made before the version was part of them start with a digit or a minus sign.
    return platform::md4Hex("v" + std::to_string(version) + ":" + formatNumber(width) + text);
}

// The two stores are alternatives, not a chain: with the database chosen, a miss does not fall
// back to files. With neither a database nor a folder, the result is always null.
std::shared_ptr<const ReplayLayout> lookUpLayout(const std::string& key, bool useDatabase,
                                                 const std::string& cacheDir) {
    if (useDatabase) {
        return lookUpDatabase(key);
    }
    if (!cacheDir.empty()) {
        return lookUpFile(key, cacheDir);
    }
    return nullptr;
}

// Takes the same choice of store as lookUpLayout. Both must be called with the same values, or a
// stored layout will not be found.
void storeLayout(const std::string& key, const StoredLayout& layout, bool useDatabase,
                 const std::string& cacheDir) {
    if (useDatabase) {
        storeDatabase(key, layout);
    } else if (!cacheDir.empty()) {
        storeFile(key, layout, cacheDir);
    }
}

namespace {

// Copying a block alone would share its layout tree through the pointer. The deep copy separates
// the two, so changes to a tree in use do not reach the kept one.
Block copyOf(const Block& block) {
    Block copy = block;
    copy.layout = block.layout ? std::shared_ptr<LayoutNode>(copyTree(*block.layout)) : nullptr;
    return copy;
}

} // namespace

std::optional<Block> keptReplay(const ReplayLayout& layout, const std::string& inputs,
                                const tovik::TextStyles* styles) {
    const KeptReplay* kept = layout.kept.get();
    // The check that styles are present on both sides or on neither comes first, because the
    // comparison after it dereferences the kept styles.
    if (!kept || kept->inputs != inputs || kept->styles.has_value() != (styles != nullptr) ||
        (styles && *kept->styles != *styles)) {
        return std::nullopt;
    }
    return copyOf(kept->block);
}

// A layout holds one kept result, so a call with other inputs replaces the earlier one. The block
// is copied on the way in here and again on the way out in keptReplay.
void keepReplay(const ReplayLayout& layout, std::string inputs, const tovik::TextStyles* styles,
                const Block& block) {
    auto kept = std::make_shared<KeptReplay>();
    kept->inputs = std::move(inputs);
    if (styles) {
        kept->styles = *styles;
    }
    kept->block = copyOf(block);
    // A block from keptReplay therefore comes back with a null handler, and a caller that needs
    // one has to set it.
    kept->block.handler = nullptr;
    layout.kept = std::move(kept);
}

LayoutCache recordingCache() {
    LayoutCache cache;
    cache.wrapCache = json::array({placeholderEntry()});
    return cache;
}

// `layout` must not be null, so a failed lookup has to be handled before this call. The caller's
// ascents are overwritten with the stored ones.
LayoutCache replayCache(std::shared_ptr<const ReplayLayout> layout, AscentCache& ascents) {
    LayoutCache cache;
    cache.replaying = true;
    ascents = layout->ascents;
    // This pointer refers to the runs but shares ownership of the whole layout, so they stay alive
    // even if the decoded rows are cleared during the replay.
    cache.runs = std::shared_ptr<const std::vector<StoredRun>>(layout, &layout->runs);
    return cache;
}

// The shape is font, then size, then an array of three numbers. Sizes go through formatNumber
// because JSON object keys must be strings.
json baselineJson(const AscentCache& ascents) {
    json out = json::object();
    for (const auto& [font, sizes] : ascents) {
        json& bySize = out[font] = json::object();
        for (const auto& [size, numbers] : sizes) {
            bySize[formatNumber(size)] = json::array({numbers[0], numbers[1], numbers[2]});
        }
    }
    return out;
}

namespace {

// The table of a database file made just now, written with the connection's rollback journal
// kept in memory and its syncs to disk off, then both as they were: what a crash can spoil there
// is the empty file.
int makeTableUnsynced() {
    // The callback copies the value of the answer row into `value`. If the query fails or gives no
    // row, the string stays empty, and the loop below then leaves that setting alone.
    auto pragma = [](const char* name) {
        std::string value;
        lite->exec(
            database, (std::string("PRAGMA ") + name + ";").c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &value, nullptr);
        return value;
    };
    // Both settings must be read before the next statement changes them, or the loop would restore
    // the temporary values.
    const std::string journal = pragma("journal_mode"), synchronous = pragma("synchronous");
    lite->exec(database, "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;", nullptr,
               nullptr, nullptr);
    const int code = lite->exec(database, createTable, nullptr, nullptr, nullptr);
    for (const auto& [name, value] :
         {std::pair{"journal_mode", journal}, std::pair{"synchronous", synchronous}}) {
        // Only the values SQLite gave back are set again.
        if (!value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c));
            })) {
            lite->exec(database, (std::string("PRAGMA ") + name + " = " + value + ";").c_str(),
                       nullptr, nullptr, nullptr);
        }
    }
    return code;
}

} // namespace

// An empty string means that the platform gave no path, which openDatabase treats as no cache,
// without logging.
std::string databasePath() {
    auto path = platform::pathForFile("textcache.db", tovik::BaseDirectory::caches);
    return path ? *path : std::string();
}

// Opens on demand, so callers simply ask before each use, and an open database costs one test. A
// path that failed is skipped until closeDatabase, but a different path is still tried.
bool openDatabase() {
    if (database) {
        return true;
    }
    const std::string path = databasePath();
    if (path.empty() || path == failedPath) {
        return false;
    }
    std::string error;
    lite = sqliteCalls(error);
    if (!lite) {
        platform::log("WARNING: quillet: cannot open the layout cache " + path + ": " + error);
        failedPath = path;
        return false;
    }
    // A file made now holds nothing to lose: its table is written without waiting for the disk.
    const bool made = !platform::fileExists(path);
    // Opening creates a missing file, so whether the file is new had to be settled before this
    // call.
    const int opened = lite->open(path.c_str(), &database);
    // SQLite usually hands back a connection even when opening fails. It supplies the message here
    // and still has to be closed, so this branch falls through to the shared cleanup below.
    if (opened != SQLITE_OK) {
        platform::log("WARNING: quillet: cannot open the layout cache " + path + ": " +
                      (database ? lite->errmsg(database) : lite->errstr(opened)));
    } else if (const int code = made ? makeTableUnsynced()
                                     : lite->exec(database, createTable, nullptr, nullptr, nullptr);
               code != SQLITE_OK) {
        logFailure(createTable, database, code);
    } else {
        return true;
    }
    // Laid out without the cache from here on; the file is left as it is.
    lite->close(database);
    database = nullptr;
    failedPath = path;
    return false;
}

// An empty result covers no database, no table, no row and a failed read alike. The size is
// matched as an exact number, so it must be the value the widths were stored with.
std::string loadLearnedWidths(const std::string& font, double size) {
    if (!openDatabase()) {
        return {};
    }
    // No table yet is no widths learned yet, not a failure worth a log line.
    sqlite3_stmt* probe = nullptr;
    const bool hasTable =
        lite->prepare_v2(database, selectWidths, -1, &probe, nullptr) == SQLITE_OK;
    lite->finalize(probe);
    if (!hasTable) {
        return {};
    }
    Statement select(selectWidths);
    if (!select.prepared() || !select.bind(1, font) || !select.bind(2, size) ||
        select.step() != SQLITE_ROW) {
        return {};
    }
    return select.column(0);
}

// The text replaces the whole row, so the caller passes all widths known for this font and size,
// not just the new ones.
void storeLearnedWidths(const std::string& font, double size, const std::string& widths) {
    if (!openDatabase()) {
        return;
    }
    // The table is made with the first widths learned, so a cache without them has one table.
    if (const int made = lite->exec(database, createWidthsTable, nullptr, nullptr, nullptr);
        made != SQLITE_OK) {
        logFailure(createWidthsTable, database, made);
        return;
    }
    Statement insert(insertWidths);
    if (insert.prepared() && insert.bind(1, font) && insert.bind(2, size) &&
        insert.bind(3, widths)) {
        insert.step();
    }
}

// Layouts already handed out stay valid, because their holders share ownership with the map.
void forgetDecodedLayouts() {
    decodedRows().clear();
}

void closeDatabase() {
    forgetDecodedLayouts();
    // Cleared before the early return, since after a failed open there is no connection but there
    // is a path that should be tried again.
    failedPath.clear();
    if (!database) {
        return;
    }
    // A plain close is refused while statements are unfinished. close_v2 then takes the connection
    // over and frees it once the last of them is finalized.
    if (const int code = lite->close(database); code != SQLITE_OK) {
        logFailure("close", database, code);
        lite->close_v2(database);
    }
    database = nullptr;
}

bool isReplay(const Call& call) {
    return call.cache && call.cache->replaying;
}

// Drops whatever the current run held. A run reaches the cache only through storeRun.
void startRun(Call& call) {
    if (!call.cache) {
        return;
    }
    call.cache->currentRun = json{{"text", json::array()}, {"item", json::array()}};
}

namespace {

// Writes into a line's record where the line lies and what it shows, as the call's settings and
// paragraph have them now; `fromMargin` tells whether the line starts at the left indent.
void recordPlace(json& item, const Call& call, const PlacedLine& line, bool fromMargin) {
    const Settings& s = call.s;
    const Paragraph& p = *call.paragraph;
    item["text"] = line.text;
    item["objectWidth"] = line.objectWidth;
    item["x"] = line.x;
    item["y"] = line.y;
    item["lineY"] = call.lineY;
    item["textAlignment"] = s.textAlignment;
    item["currentLineHeight"] = p.currentLineHeight;
    // Two fields depend on where the line starts. Space before counts only on a first line, and a
    // line that does not start at the margin records a current left indent of 0 while "leftIndent"
    // below keeps the setting itself.
    item["currentSpaceBefore"] = line.isFirstLine ? s.spaceBefore : 0.0;
    item["currentLeftIndent"] = fromMargin ? s.leftIndent : 0.0;
    item["currentFirstLineIndent"] = s.currentFirstLineIndent;
    item["leftIndent"] = s.leftIndent;
    item["rightIndent"] = s.rightIndent;
    item["currentXOffset"] = s.currentXOffset;
    item["currentWidth"] = s.currentWidth;
    item["renderTextFromMargin"] = fromMargin;
    item["isFirstLine"] = line.isFirstLine;
    item["elementOnFirstLine"] = line.elementOnFirstLine;
    item["currentRenderedLineIndex"] = p.lineIndex;
}

} // namespace

void recordPlacedLine(Call& call, const PlacedLine& line) {
    if (!call.cache || call.cache->replaying) {
        return;
    }
    const Settings& s = call.s;
    json& run = call.cache->currentRun;
    run["text"].push_back(line.text);
    // The index counts from 1 and is taken before the item is added, so the third line gets 2 + 1
    // = 3. The "text" and "item" lists grow together, one entry per line.
    json item{{"index", run["item"].size() + 1},
              {"width", s.width},
              {"font", s.font},
              {"fontSize", s.size},
              {"color", json::array({s.color[0], s.color[1], s.color[2], s.color[3]})},
              {"lineHeight", s.lineHeight}};
    recordPlace(item, call, line, call.paragraph->renderTextFromMargin);
    run["item"].push_back(std::move(item));
}

namespace {

// The entry of run `number` in the call's recording; nothing when it records none.
json* recordedRun(Call& call, int number) {
    // The run numbered `runCount` is still in `currentRun`, and other numbers are looked up in the
    // stored list. With a count of 3, run 2 is wrapCache[1] and run 3 is the current one.
    if (!call.cache || call.cache->replaying || number < 1 ||
        (number != call.runCount && size_t(number) > call.cache->wrapCache.size())) {
        return nullptr;
    }
    json& run = number == call.runCount ? call.cache->currentRun
                                        : call.cache->wrapCache[size_t(number) - 1];
    // A run without lines is refused, so callers may use back() freely. After storeRun the current
    // run is null, not an object, and is refused as well.
    if (!run.is_object() || !run.contains("item") || run["item"].empty()) {
        return nullptr;
    }
    return &run;
}

} // namespace

// Corrects only the last line of the run, for when its y becomes known or changes after it was
// recorded.
void recordLineY(Call& call, int number, double lineY) {
    if (json* run = recordedRun(call, number)) {
        (*run)["item"].back()["lineY"] = lineY;
    }
}

// The text is kept in two places, the line's record and the run's text list, and both are changed
// so that they agree.
void recordShownText(Call& call, int number, const std::string& text, double width) {
    if (json* run = recordedRun(call, number)) {
        (*run)["item"].back()["text"] = text;
        (*run)["item"].back()["objectWidth"] = width;
        (*run)["text"].back() = text;
    }
}

// Records that the end of a run was moved after being placed. If only part of the last line moved,
// that line keeps `keptText` and the moved part becomes a new line after it. If all of it moved,
// its record is rewritten in place.
void recordMovedLine(Call& call, int number, const PlacedLine& line, bool split,
                     const std::string& keptText, double keptWidth) {
    json* found = recordedRun(call, number);
    if (!found) {
        return;
    }
    json& run = *found;
    json& items = run["item"];
    // Copied before the kept part is changed, so the moved line inherits the font, colour and
    // sizes of the line it came from.
    json moved = items.back();
    if (split) {
        // Must run before the push below, because it rewrites the last text. For "ab cd" split
        // after "ab", the list goes from ["ab cd"] to ["ab"] and then to ["ab", "cd"].
        recordShownText(call, number, keptText, keptWidth);
        run["text"].push_back(line.text);
    } else {
        run["text"].back() = line.text;
    }
    // Its font, size, colour, line height and width stay as its run had them; a moved line does
    // not start at the margin.
    recordPlace(moved, call, line, false);
    if (split) {
        // The original item is still the last one here, so with one line in the run the moved part
        // gets index 2.
        moved["index"] = items.size() + 1;
        items.push_back(std::move(moved));
    } else {
        items.back() = std::move(moved);
    }
}

// Pads the list so that a run sits at its number minus one even if earlier runs were not stored.
// With one entry and run 3, it grows to three, fills the last slot and leaves run 2 a placeholder.
// Numbers start at 1.
void storeRun(Call& call, int number) {
    if (!call.cache || call.cache->replaying) {
        return;
    }
    json& runs = call.cache->wrapCache;
    while (runs.size() < size_t(number)) {
        runs.push_back(placeholderEntry());
    }
    runs[size_t(number) - 1] = std::move(call.cache->currentRun);
    // Set to null explicitly, so that a late correction to this run finds no record instead of a
    // moved-from value.
    call.cache->currentRun = json();
}

// A number outside the stored runs places nothing. The settings and paragraph are changed for
// good, not restored, so what follows starts from the state of the last line replayed.
void replayRun(Call& call, int number) {
    if (call.testing) {
        platform::log("********** Rendering from cache.");
    }
    const auto& runs = *call.cache->runs;
    if (number < 1 || size_t(number) > runs.size()) {
        return;
    }
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    for (const StoredLine& line : runs[size_t(number) - 1].lines) {
        // The state is set before the piece is built and placed, since both calls below receive
        // the call and must see it as it was for this line.
        s.isFirstLine = line.isFirstLine;
        s.elementOnFirstLine = line.elementOnFirstLine;
        s.lineHeight = line.lineHeight;
        p.lineIndex = line.currentRenderedLineIndex;
        call.lineY = line.lineY;
        call.lineX = line.x;
        s.textAlignment = line.textAlignment;
        p.renderTextFromMargin = line.renderTextFromMargin;
        p.currentLineHeight = line.currentLineHeight;
        s.currentFirstLineIndent = line.currentFirstLineIndent;
        s.leftIndent = line.leftIndent;
        s.rightIndent = line.rightIndent;
        s.currentWidth = line.currentWidth; // what the line is aligned in
        s.currentXOffset = 0;
        const auto& c = line.color;
        auto piece = makeTextPiece(call, line.text, line.font, line.fontSize,
                                   Color{c[0], c[1], c[2], c[3]}, line.objectWidth);
        // Taken before the piece is moved into placeOnLine, because afterwards `piece` is empty
        // and the text node could no longer be reached through it.
        LayoutNode* textObject = piece->children.front().get();
        LayoutNode* placed =
            placeOnLine(call, std::move(piece), call.lineX, call.lineY, s.textAlignment);
        if (call.link) {
            finishLinkPiece(call, placed, textObject, line.text);
        }
    }
}

} // namespace quillet
