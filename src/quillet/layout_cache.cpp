#include "quillet/layout_cache.h"

#include "platform/log.h"
#include "platform/md4.h"
#include "quillet/element_walk.h"
#include "quillet/line_layout.h"
#include "tovik/files.h"

#include <cmath>
#include <sqlite3.h>

namespace quillet {

using nlohmann::json;

namespace {

sqlite3* database = nullptr;

constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS caches (id TEXT PRIMARY KEY, cache TEXT, baseline TEXT );";

std::string fileStoreFolder(const std::string& cacheDir) {
    return cacheDir + "/quillet";
}
std::string fileStoreName(const std::string& key, const std::string& cacheDir) {
    return fileStoreFolder(cacheDir) + "/" + key + ".json";
}

json placeholderEntry() {
    return json{{"text", ""}, {"width", ""}};
}

// Numbers read back are finite; sizes and line numbers also have to make sense to lay out.
bool isNumber(const json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

bool isInRange(const json& value, double low, double high) {
    return isNumber(value) && value.get<double>() >= low && value.get<double>() <= high;
}

bool isLineNumber(const json& value) {
    return value.is_number_integer() && isInRange(value, 0, 1e9);
}

bool isWellFormedLine(const json& item) {
    if (!item.is_object()) {
        return false;
    }
    for (const char* name :
         {"x", "fontSize", "lineHeight", "lineY", "currentLineHeight", "currentFirstLineIndent",
          "leftIndent", "rightIndent", "currentRenderedLineIndex"}) {
        auto it = item.find(name);
        if (it == item.end() || !isNumber(*it)) {
            return false;
        }
    }
    for (const char* name : {"text", "font", "textAlignment"}) {
        auto it = item.find(name);
        if (it == item.end() || !it->is_string()) {
            return false;
        }
    }
    for (const char* name : {"renderTextFromMargin", "isFirstLine", "elementOnFirstLine"}) {
        auto it = item.find(name);
        if (it == item.end() || !it->is_boolean()) {
            return false;
        }
    }
    if (auto width = item.find("objectWidth"); width != item.end() && !isInRange(*width, 0, 1e9)) {
        return false;
    }
    if (!isInRange(item.at("fontSize"), 0.01, 10000) ||
        !isLineNumber(item.at("currentRenderedLineIndex"))) {
        return false;
    }
    auto color = item.find("color");
    if (color == item.end() || !color->is_array() || color->size() != 4) {
        return false;
    }
    for (const json& component : *color) {
        if (!isNumber(component)) {
            return false;
        }
    }
    return true;
}

bool isWellFormedRun(const json& entry) {
    if (!entry.is_object()) {
        return false;
    }
    auto text = entry.find("text");
    auto items = entry.find("item");
    if (text == entry.end()) {
        return false;
    }
    if (text->is_string()) {
        return items == entry.end(); // the placeholder of an empty layout
    }
    if (!text->is_array() || items == entry.end() || !items->is_array() ||
        items->size() != text->size()) {
        return false;
    }
    for (size_t i = 0; i < text->size(); ++i) {
        if (!(*text)[i].is_string() || !isWellFormedLine((*items)[i])) {
            return false;
        }
    }
    return true;
}

std::optional<StoredLayout> fromTexts(const std::string& cache, const std::string& baseline) {
    StoredLayout layout;
    layout.wrapCache = json::parse(cache, nullptr, false);
    layout.baselineCache = json::parse(baseline, nullptr, false);
    if (!isWellFormed(layout)) {
        return std::nullopt;
    }
    return layout;
}

std::optional<StoredLayout> lookUpDatabase(const std::string& key) {
    if (!openDatabase()) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT cache, baseline FROM caches WHERE id = ?;", -1,
                           &statement, nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    std::optional<StoredLayout> layout;
    sqlite3_bind_text(statement, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        auto column = [statement](int i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            return text ? std::string(reinterpret_cast<const char*>(text),
                                      size_t(sqlite3_column_bytes(statement, i)))
                        : std::string();
        };
        layout = fromTexts(column(0), column(1));
    }
    sqlite3_finalize(statement);
    return layout;
}

std::optional<StoredLayout> lookUpFile(const std::string& key, const std::string& cacheDir) {
    const std::string name = fileStoreName(key, cacheDir);
    if (!tovik::fileExists(name, tovik::BaseDirectory::caches)) {
        return std::nullopt;
    }
    json table = tovik::loadTable(name, tovik::BaseDirectory::caches);
    if (!table.is_object() || !table.contains("wrapCache") || !table.contains("baselineCache")) {
        return std::nullopt;
    }
    StoredLayout layout{table["wrapCache"], table["baselineCache"]};
    if (!isWellFormed(layout)) {
        return std::nullopt;
    }
    return layout;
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

bool isWellFormed(const StoredLayout& layout) {
    if (!layout.wrapCache.is_array() || !layout.baselineCache.is_object()) {
        return false;
    }
    for (const json& entry : layout.wrapCache) {
        if (!isWellFormedRun(entry)) {
            return false;
        }
    }
    for (const auto& [font, sizes] : layout.baselineCache.items()) {
        if (!sizes.is_object()) {
            return false;
        }
        for (const auto& [size, numbers] : sizes.items()) {
            if (!numbers.is_array() || numbers.size() != 3) {
                return false;
            }
            for (const json& number : numbers) {
                if (!isNumber(number)) {
                    return false;
                }
            }
        }
    }
    return true;
}

std::optional<StoredLayout> lookUpLayout(const std::string& key, bool useDatabase,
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

LayoutCache replayCache(StoredLayout layout, AscentCache& ascents) {
    LayoutCache cache;
    cache.replaying = true;
    cache.wrapCache = std::move(layout.wrapCache);
    for (const auto& [font, sizes] : layout.baselineCache.items()) {
        for (const auto& [sizeText, numbers] : sizes.items()) {
            if (auto size = toNumber(sizeText)) {
                ascents[font][*size] = {numbers[0].get<double>(), numbers[1].get<double>(),
                                        numbers[2].get<double>()};
            }
        }
    }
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

void closeDatabase() {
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
    const json& runs = call.cache->wrapCache;
    if (size_t(number) > runs.size() || !runs[size_t(number) - 1]["text"].is_array()) {
        return;
    }
    const json& entry = runs[size_t(number) - 1];
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    for (const json& item : entry["item"]) {
        s.isFirstLine = item["isFirstLine"].get<bool>();
        s.elementOnFirstLine = item["elementOnFirstLine"].get<bool>();
        s.lineHeight = item["lineHeight"].get<double>();
        p.lineIndex = item["currentRenderedLineIndex"].get<int>();
        call.lineY = item["lineY"].get<double>();
        call.lineX = item["x"].get<double>();
        s.textAlignment = item["textAlignment"].get<std::string>();
        p.renderTextFromMargin = item["renderTextFromMargin"].get<bool>();
        p.currentLineHeight = item["currentLineHeight"].get<double>();
        s.currentFirstLineIndent = item["currentFirstLineIndent"].get<double>();
        s.leftIndent = item["leftIndent"].get<double>();
        s.rightIndent = item["rightIndent"].get<double>();
        s.currentXOffset = 0;
        const json& c = item["color"];
        const std::string text = item["text"].get<std::string>();
        auto width = item.find("objectWidth");
        auto piece = makeTextPiece(
            call, text, item["font"].get<std::string>(), item["fontSize"].get<double>(),
            Color{c[0].get<double>(), c[1].get<double>(), c[2].get<double>(), c[3].get<double>()},
            width == item.end() ? std::nullopt : std::optional<double>(width->get<double>()));
        LayoutNode* textObject = piece->children.front().get();
        LayoutNode* placed =
            placeOnLine(call, std::move(piece), call.lineX, call.lineY, s.textAlignment, text);
        if (call.link) {
            finishLinkPiece(call, placed, textObject, text);
        }
    }
}

} // namespace quillet
