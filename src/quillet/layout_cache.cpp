#include "quillet/layout_cache.h"

#include "platform/log.h"
#include "platform/md4.h"
#include "quillet/element_walk.h"
#include "quillet/line_layout.h"
#include "quillet/stored_layout.h"
#include "tovik/files.h"

#include <cmath>
#include <sqlite3.h>
#include <unordered_map>

namespace quillet {

using nlohmann::json;

namespace {

sqlite3* database = nullptr;

constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS caches (id TEXT PRIMARY KEY, cache TEXT, baseline TEXT );";

constexpr const char* createWidthsTable =
    "CREATE TABLE IF NOT EXISTS widths (font TEXT, size REAL, words TEXT, "
    "PRIMARY KEY (font, size));";

std::string fileStoreFolder(const std::string& cacheDir) {
    return cacheDir + "/quillet";
}
std::string fileStoreName(const std::string& key, const std::string& cacheDir) {
    return fileStoreFolder(cacheDir) + "/" + key + ".json";
}

json placeholderEntry() {
    return json{{"text", ""}, {"width", ""}};
}

// Layouts read from the open database, decoded: a stored row never changes, so a later call
// with the same key replays without reading and decoding it again. Forgotten when the database
// closes or is cleared.
constexpr size_t decodedKept = 256;
std::unordered_map<std::string, ReplayLayout>& decodedRows() {
    static std::unordered_map<std::string, ReplayLayout> rows;
    return rows;
}

std::optional<ReplayLayout> lookUpDatabase(const std::string& key) {
    if (!openDatabase()) {
        return std::nullopt;
    }
    if (auto it = decodedRows().find(key); it != decodedRows().end()) {
        return it->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT cache, baseline FROM caches WHERE id = ?;", -1,
                           &statement, nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    std::optional<ReplayLayout> layout;
    sqlite3_bind_text(statement, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        auto column = [statement](int i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            return text ? std::string(reinterpret_cast<const char*>(text),
                                      size_t(sqlite3_column_bytes(statement, i)))
                        : std::string();
        };
        layout = readStoredLayout(column(0), column(1));
    }
    sqlite3_finalize(statement);
    if (layout) {
        if (decodedRows().size() >= decodedKept) {
            decodedRows().clear();
        }
        decodedRows().emplace(key, *layout);
    }
    return layout;
}

std::optional<ReplayLayout> lookUpFile(const std::string& key, const std::string& cacheDir) {
    const std::string name = fileStoreName(key, cacheDir);
    if (!tovik::fileExists(name, tovik::BaseDirectory::caches)) {
        return std::nullopt;
    }
    json table = tovik::loadTable(name, tovik::BaseDirectory::caches);
    if (!table.is_object() || !table.contains("wrapCache") || !table.contains("baselineCache")) {
        return std::nullopt;
    }
    return readStoredLayout(table["wrapCache"], table["baselineCache"]);
}

void storeDatabase(const std::string& key, const StoredLayout& layout) {
    if (!openDatabase()) {
        return;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database,
                           "INSERT OR IGNORE INTO caches (id, cache, baseline) VALUES (?, ?, ?);",
                           -1, &statement, nullptr) != SQLITE_OK) {
        return;
    }
    const std::string cache = layout.wrapCache.dump();
    const std::string baseline = layout.baselineCache.dump();
    sqlite3_bind_text(statement, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, cache.c_str(), int(cache.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 3, baseline.c_str(), int(baseline.size()), SQLITE_TRANSIENT);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

void storeFile(const std::string& key, const StoredLayout& layout, const std::string& cacheDir) {
    tovik::mkdirTree(fileStoreFolder(cacheDir), tovik::BaseDirectory::caches);
    json table{{"wrapCache", layout.wrapCache}, {"baselineCache", layout.baselineCache}};
    tovik::saveTable(table, fileStoreName(key, cacheDir), tovik::BaseDirectory::caches);
}

} // namespace

std::string cacheKey(double width, const std::string& text) {
    return platform::md4Hex(formatNumber(width) + text);
}

std::optional<ReplayLayout> lookUpLayout(const std::string& key, bool useDatabase,
                                         const std::string& cacheDir) {
    if (useDatabase) {
        return lookUpDatabase(key);
    }
    if (!cacheDir.empty()) {
        return lookUpFile(key, cacheDir);
    }
    return std::nullopt;
}

void storeLayout(const std::string& key, const StoredLayout& layout, bool useDatabase,
                 const std::string& cacheDir) {
    if (useDatabase) {
        storeDatabase(key, layout);
    } else if (!cacheDir.empty()) {
        storeFile(key, layout, cacheDir);
    }
}

LayoutCache recordingCache() {
    LayoutCache cache;
    cache.wrapCache = json::array({placeholderEntry()});
    return cache;
}

LayoutCache replayCache(ReplayLayout layout, AscentCache& ascents) {
    LayoutCache cache;
    cache.replaying = true;
    cache.runs = std::move(layout.runs);
    ascents = std::move(layout.ascents);
    return cache;
}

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

std::string databasePath() {
    auto path = platform::pathForFile("textcache.db", tovik::BaseDirectory::caches);
    return path ? *path : std::string();
}

bool openDatabase() {
    if (database) {
        return true;
    }
    const std::string path = databasePath();
    if (path.empty()) {
        return false;
    }
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK) {
        platform::log("WARNING: quillet: cannot open the layout cache " + path);
        sqlite3_close(database);
        database = nullptr;
        return false;
    }
    sqlite3_exec(database, createTable, nullptr, nullptr, nullptr);
    return true;
}

std::string loadLearnedWidths(const std::string& font, double size) {
    std::string widths;
    sqlite3_stmt* statement = nullptr;
    if (!openDatabase() ||
        sqlite3_prepare_v2(database, "SELECT words FROM widths WHERE font = ? AND size = ?;", -1,
                           &statement, nullptr) != SQLITE_OK) {
        return widths;
    }
    sqlite3_bind_text(statement, 1, font.c_str(), int(font.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(statement, 2, size);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(statement, 0)) {
            widths.assign(reinterpret_cast<const char*>(text),
                          size_t(sqlite3_column_bytes(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    return widths;
}

void storeLearnedWidths(const std::string& font, double size, const std::string& widths) {
    sqlite3_stmt* statement = nullptr;
    // The table is made with the first widths learned, so a cache without them has one table.
    if (!openDatabase() ||
        sqlite3_exec(database, createWidthsTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(database,
                           "INSERT OR REPLACE INTO widths (font, size, words) VALUES (?, ?, ?);",
                           -1, &statement, nullptr) != SQLITE_OK) {
        return;
    }
    sqlite3_bind_text(statement, 1, font.c_str(), int(font.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(statement, 2, size);
    sqlite3_bind_text(statement, 3, widths.c_str(), int(widths.size()), SQLITE_TRANSIENT);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

void forgetDecodedLayouts() {
    decodedRows().clear();
}

void closeDatabase() {
    forgetDecodedLayouts();
    if (database) {
        sqlite3_close(database);
        database = nullptr;
    }
}

bool isReplay(const Call& call) {
    return call.cache && call.cache->replaying;
}

void startRun(Call& call) {
    if (!call.cache) {
        return;
    }
    call.cache->currentRun = json{{"text", json::array()}, {"item", json::array()}};
}

void recordPlacedLine(Call& call, const PlacedLine& line) {
    if (!call.cache || call.cache->replaying) {
        return;
    }
    const Settings& s = call.s;
    const Paragraph& p = *call.paragraph;
    json& run = call.cache->currentRun;
    run["text"].push_back(line.text);
    run["item"].push_back(
        json{{"text", line.text},
             {"index", run["item"].size() + 1},
             {"width", s.width},
             {"x", line.x},
             {"y", line.y},
             {"font", s.font},
             {"fontSize", s.size},
             {"textAlignment", s.textAlignment},
             {"color", json::array({s.color[0], s.color[1], s.color[2], s.color[3]})},
             {"lineHeight", s.lineHeight},
             {"lineY", call.lineY},
             {"currentLineHeight", p.currentLineHeight},
             {"currentSpaceBefore", line.isFirstLine ? s.spaceBefore : 0.0},
             {"currentLeftIndent", p.renderTextFromMargin ? s.leftIndent : 0.0},
             {"currentFirstLineIndent", s.currentFirstLineIndent},
             {"leftIndent", s.leftIndent},
             {"rightIndent", s.rightIndent},
             {"currentXOffset", s.currentXOffset},
             {"renderTextFromMargin", p.renderTextFromMargin},
             {"isFirstLine", line.isFirstLine},
             {"elementOnFirstLine", line.elementOnFirstLine},
             {"currentRenderedLineIndex", p.lineIndex},
             {"objectWidth", line.objectWidth}});
}

void storeRun(Call& call, int number) {
    if (!call.cache || call.cache->replaying) {
        return;
    }
    json& runs = call.cache->wrapCache;
    while (runs.size() < size_t(number)) {
        runs.push_back(placeholderEntry());
    }
    runs[size_t(number) - 1] = std::move(call.cache->currentRun);
    call.cache->currentRun = json();
}

void replayRun(Call& call, int number) {
    if (call.testing) {
        platform::log("********** Rendering from cache.");
    }
    const auto& runs = call.cache->runs;
    if (number < 1 || size_t(number) > runs.size()) {
        return;
    }
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    for (const StoredLine& line : runs[size_t(number) - 1].lines) {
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
        s.currentXOffset = 0;
        const auto& c = line.color;
        auto piece = makeTextPiece(call, line.text, line.font, line.fontSize,
                                   Color{c[0], c[1], c[2], c[3]}, line.objectWidth);
        LayoutNode* textObject = piece->children.front().get();
        LayoutNode* placed =
            placeOnLine(call, std::move(piece), call.lineX, call.lineY, s.textAlignment, line.text);
        if (call.link) {
            finishLinkPiece(call, placed, textObject, line.text);
        }
    }
}

} // namespace quillet
