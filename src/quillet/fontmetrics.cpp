/*
 * Loads measured font numbers and font variations from two tables and answers lookups by font
 * name. Each metrics line is read into a record, checked, and completed with ratios per unit of
 * font size before it is stored. A lookup returns a copy, and a name without an entry gets the
 * fallback record and a logged warning, so the caller has usable numbers either way.
 */
#include "quillet/fontmetrics.h"

#include "platform/files.h"
#include "platform/log.h"
#include "tovik/files.h"
#include "tovik/text.h"
#include "tovik/utf8.h"

#include <charconv>
#include <vector>

namespace quillet {

namespace {

constexpr size_t fieldCount = 14;

// The whole trimmed text must be a number: "12" passes, while "12px" stops from_chars before the
// end and gives nothing, as does empty text.
std::optional<double> number(const std::string& text) {
    const std::string t = tovik::trim(text);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) {
        return std::nullopt;
    }
    return value;
}

// Divides by sampledFontSize, so that must be set and not 0 beforehand. With the fallback's 72, a
// descender of -18 gives a descent of -0.25, the sign being kept.
void derive(FontMetricsRecord& r) {
    r.ascent = r.ascender / r.sampledFontSize;
    r.descent = r.descender / r.sampledFontSize;
    r.baseline = r.descent;
    r.capheight = (r.y2 - r.y1) / r.sampledFontSize;
    r.maxCharWidth = r.maxHorizontalAdvance / r.sampledFontSize;
}

// The last 14 numbers of a line; nothing when the ones the layout relies on are missing.
std::optional<FontMetricsRecord> readRecord(const std::string& value) {
    std::vector<std::string> parts = tovik::split(value, ",");
    if (parts.size() < fieldCount) {
        return std::nullopt;
    }
    std::vector<std::optional<double>> n;
    // Counts from the end, so extra leading fields are ignored: with 16 parts, reading starts at
    // index 2.
    for (size_t i = parts.size() - fieldCount; i < parts.size(); ++i) {
        n.push_back(number(parts[i]));
    }
    // These indexes follow the field order below: size, ascender, descender, text height, widest
    // advance, y1 and y2. A field outside this list may be unreadable and then becomes 0.
    for (size_t required : {0, 3, 4, 6, 7, 11, 13}) {
        if (!n[required]) {
            return std::nullopt;
        }
    }
    // A size of 0 would make derive divide by zero. The dereference is valid because index 0 was
    // required above.
    if (*n[0] == 0) {
        return std::nullopt;
    }
    auto at = [&n](size_t i) { return n[i].value_or(0); };
    FontMetricsRecord r;
    r.sampledFontSize = at(0);
    r.characterWidth = at(1);
    r.characterHeight = at(2);
    r.ascender = at(3);
    r.descender = at(4);
    r.textWidth = at(5);
    r.textHeight = at(6);
    r.maxHorizontalAdvance = at(7);
    r.originX = at(8);
    r.originY = at(9);
    r.x1 = at(10);
    r.y1 = at(11);
    r.x2 = at(12);
    r.y2 = at(13);
    derive(r);
    return r;
}

} // namespace

FontMetricsRecord fallbackFontMetrics() {
    FontMetricsRecord r;
    r.sampledFontSize = 72;
    r.characterWidth = 72;
    r.characterHeight = 72;
    r.ascender = 64;
    r.descender = -18;
    r.textWidth = 50.953125;
    r.textHeight = 81;
    r.maxHorizontalAdvance = 84;
    r.originX = 49;
    r.originY = 0;
    r.x1 = -2.953125;
    r.y1 = 0.609375;
    r.x2 = 47.109375;
    r.y2 = 49;
    derive(r);
    return r;
}

FontMetrics FontMetrics::load() {
    auto path = [](const char* name) {
        return platform::pathForFile(name, platform::BaseDirectory::resources).value_or("");
    };
    return load(path(defaultMetricsFile), path(defaultVariationsFile));
}

FontMetrics FontMetrics::load(const std::string& metricsPath, const std::string& variationsPath) {
    FontMetrics fonts;
    if (auto table = tovik::loadTableFromFile(metricsPath, "\n")) {
        for (const auto& [name, value] : *table) {
            if (auto record = readRecord(value)) {
                fonts.metrics[name] = *record;
                continue;
            }
            platform::log("WARNING: fontmetrics: skipping the line of '" + name +
                          "', it needs 14 numbers and a font size that is not 0.");
        }
    }
    // When this table fails to load, variations stays unset, which callers can tell from a table
    // that loaded empty.
    if (auto table = tovik::loadTableFromFile(variationsPath, "\n")) {
        fonts.variations = std::move(*table);
    }
    return fonts;
}

FontMetricsRecord FontMetrics::getMetrics(const std::string& fontName) const {
    auto it = metrics.find(fontName);
    if (it != metrics.end()) {
        return it->second;
    }
    platform::log("WARNING: fontmetrics doesn't have info about the font, '" + fontName +
                  "', using Baskerville settings.");
    return fallbackFontMetrics();
}

FontMetricsRecord FontMetrics::getMetrics(const nlohmann::json& fontValue) const {
    if (fontValue.is_string()) {
        return getMetrics(fontValue.get<std::string>());
    }
    platform::log("WARNING: fontmetrics doesn't have info about the font, '" +
                  tovik::dumpJson(fontValue) + "', using Baskerville settings.");
    platform::log(
        "WARNING: fontmetrics was sent a font value that was not a name, probably a .user value.");
    return fallbackFontMetrics();
}

} // namespace quillet
