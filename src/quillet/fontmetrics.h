// Font metrics: measured vertical sizes and widest advance per font, read once from shipped files.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quillet {

// The raw numbers of one line of the metrics file (in units of the sampled size), and the
// derived values per unit of font size.
struct FontMetricsRecord {
    double sampledFontSize = 0;
    double characterWidth = 0;
    double characterHeight = 0;
    double ascender = 0;
    double descender = 0;
    double textWidth = 0;
    double textHeight = 0;
    double maxHorizontalAdvance = 0;
    double originX = 0;
    double originY = 0;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    double ascent = 0;
    double descent = 0;
    double baseline = 0;
    double capheight = 0;
    double maxCharWidth = 0;
};

// What fonts without a line of their own get: Baskerville measured at 72.
FontMetricsRecord fallbackFontMetrics();

class FontMetrics {
  public:
    static constexpr const char* defaultMetricsFile = "scripts/quillet/fontmetrics.txt";
    static constexpr const char* defaultVariationsFile = "scripts/quillet/fontvariations.txt";

    // Reads both files from the app's resources.
    static FontMetrics load();
    // Reads both files from full paths; unreadable files give no fonts or no variations.
    static FontMetrics load(const std::string& metricsPath, const std::string& variationsPath);

    // The record for the font, or (with a warning) a fresh copy of the fallback record.
    FontMetricsRecord getMetrics(const std::string& fontName) const;
    FontMetricsRecord getMetrics(const char* fontName) const {
        return getMetrics(std::string(fontName));
    }
    // For font values that arrive untyped: anything but a text also gets the "not a name" warning.
    FontMetricsRecord getMetrics(const nlohmann::json& fontValue) const;

    std::map<std::string, FontMetricsRecord> metrics;
    // Family base name + "-Bold", "-Italic" or "-BoldItalic" to a font name; absent when the file
    // could not be read.
    std::optional<std::map<std::string, std::string>> variations;
};

} // namespace quillet
