/*
 * Turns the texts that describe sizes, colours and positions into plain numbers. toNumber reads a
 * single number, applyPercent adds percentages to it, and both stringToColorTable and scaledWidth
 * send their pieces through applyPercent. Unreadable text comes back as an empty optional, and
 * those two then put in their own fallback: the scale's maximum for a colour component, the
 * current width for a size. Only constant tables outlive a call.
 */
#include "tovik/display_values.h"

#include "tovik/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace tovik {

namespace {

// A whole text read as a decimal number, white space around it allowed.
std::optional<double> toNumber(const std::string& text) {
    const std::string t = trim(text);
    if (t.empty()) {
        return std::nullopt;
    }
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    double value = 0;
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
    // The number must use up the whole text, so "12px" is refused. from_chars also reads "inf" and
    // "nan", which the last test turns away.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string formatNumber(double n) {
    char buffer[32];
    // This format drops trailing zeros, so 100.0 becomes "100" and 12.5 stays "12.5".
    std::snprintf(buffer, sizeof buffer, "%.14g", n);
    return buffer;
}

} // namespace

std::optional<double> applyPercent(const std::optional<std::string>& value,
                                   std::optional<double> total, bool exact) {
    if (!value) {
        return total;
    }
    const std::string text = trim(*value);
    // A lone "%" is too short to be a percentage and ends up as unreadable in toNumber.
    if (text.size() < 2 || text.back() != '%') {
        return toNumber(text);
    }
    auto p = toNumber(text.substr(0, text.size() - 1));
    if (!p) {
        return std::nullopt;
    }
    // A percentage of a missing total is 0, not an empty result.
    const double whole = total.value_or(0);
    double result = *p / 100 * whole;
    // "33%" of 320 is 105.6 and becomes 106. A total of 1 is left unrounded, or "50%" on the 0..1
    // colour scale would turn into 1.
    if (!exact && whole > 1) {
        result = std::floor(result + 0.5);
    }
    return result;
}

// A plain number is already the result, so total and exact play no part.
std::optional<double> applyPercent(double value, std::optional<double>, bool) {
    return value;
}

// The text is not trimmed here, so "50 %" and "50% " are no percentages for this test, although
// applyPercent reads both.
bool isPercent(const std::optional<std::string>& value) {
    return value && value->size() >= 2 && value->back() == '%' &&
           isDigit((*value)[value->size() - 2]);
}

std::optional<std::string> fixCapsForReferencePoint(const std::optional<std::string>& name) {
    if (!name) {
        return std::nullopt;
    }
    std::string result = *name;
    for (const char* word : {"top", "bottom", "left", "right", "center"}) {
        const std::string lower = word;
        std::string upper = lower;
        upper[0] = char(upper[0] - 'a' + 'A');
        // The search is case-sensitive and resumes behind each replacement, so words already
        // capitalised are left alone.
        for (size_t at = result.find(lower); at != std::string::npos;
             at = result.find(lower, at + upper.size())) {
            result.replace(at, lower.size(), upper);
        }
    }
    return result;
}

Anchor anchorForReferencePoint(const std::optional<std::string>& name, Anchor current) {
    static const std::map<std::string, Anchor> points = {
        {"TopLeft", {0, 0}},      {"TopCenter", {0.5, 0}},    {"TopRight", {1, 0}},
        {"CenterLeft", {0, 0.5}}, {"Center", {0.5, 0.5}},     {"CenterRight", {1, 0.5}},
        {"BottomLeft", {0, 1}},   {"BottomCenter", {0.5, 1}}, {"BottomRight", {1, 1}},
    };
    if (!name) {
        return Anchor{};
    }
    const std::string suffix = "ReferencePoint";
    std::string key = *name;
    // "TopLeftReferencePoint" is looked up as "TopLeft"; a name that is nothing but the suffix is
    // not cut.
    if (key.size() > suffix.size() &&
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
        key.erase(key.size() - suffix.size());
    }
    if (auto it = points.find(key); it != points.end()) {
        return it->second;
    }
    if (*name == "Left" || *name == "Right") {
        return Anchor{*name == "Left" ? 0.0 : 1.0, current.y};
    }
    if (*name == "Top" || *name == "Bottom") {
        return Anchor{current.x, *name == "Top" ? 0.0 : 1.0};
    }
    // An unknown name gives the centre, as a missing one does.
    return Anchor{};
}

std::optional<std::vector<double>> stringToColorTable(const std::string& text, bool divide,
                                                      bool unitScale) {
    if (trim(text).empty()) {
        return std::nullopt;
    }
    std::vector<std::string> pieces = split(text, ",");
    double sum = 0;
    for (size_t i = 0; i < 3 && i < pieces.size(); ++i) {
        // Pieces that are no plain number, percentages included, add 0 to the sum. "1,1,1" sums to
        // 3 and selects the 0..1 scale; "0,0,0" and "50%,50%,50%" sum to 0 and stay on 0..255.
        sum += toNumber(pieces[i]).value_or(0);
    }
    const double maximum = (unitScale || (sum > 0 && sum <= 3)) ? 1 : 255;
    auto component = [maximum](const std::string& piece) {
        return applyPercent(std::optional<std::string>(piece), maximum).value_or(maximum);
    };
    // Filled with the maximum first, so "255,0" yields 255, 0, 255, 255.
    std::vector<double> color(std::max<size_t>(pieces.size(), 4), maximum);
    for (size_t i = 0; i < pieces.size(); ++i) {
        color[i] = component(pieces[i]);
    }
    if (pieces.size() >= 4) {
        const std::string alpha = setCase("lowercase", pieces[3]);
        color[3] = alpha == "opaque" ? maximum : alpha == "transparent" ? 0 : component(pieces[3]);
    }
    if (divide) {
        // The list already holds four or more values, so this can only cut off extras.
        color.resize(4);
        for (size_t i = 0; i < 4; ++i) {
            color[i] /= 255;
        }
    }
    return color;
}

std::string maskFileName(double width, double height, const std::string& folder) {
    return folder + "/mask-" + formatNumber(width) + "-" + formatNumber(height) + ".jpg";
}

DeviceMetrics deviceMetricsFor(const std::string& model, double pixelWidth, double pixelHeight) {
    static const std::map<std::string, double> diagonals = {
        {"iPhone", 3.5},        {"iPad", 9.7},      {"iPod touch", 3.5}, {"Nexus One", 3.7},
        {"Nexus S", 4},         {"Droid", 3.7},     {"Droid X", 4.3},    {"Galaxy Tab", 7},
        {"Galaxy Tab X", 10.1}, {"Kindle Fire", 7}, {"Nook Color", 7},
    };
    DeviceMetrics metrics;
    metrics.model = model;
    if (auto it = diagonals.find(model); it != diagonals.end()) {
        metrics.inchesDiagonal = it->second;
    }
    metrics.pixelWidth = pixelWidth;
    metrics.pixelHeight = pixelHeight;
    // The pixel diagonal over the diagonal in inches: 640 x 960 on 3.5 inches gives about 330. A
    // model not in the table keeps the default diagonal of 4.
    metrics.ppi =
        std::sqrt(pixelWidth * pixelWidth + pixelHeight * pixelHeight) / metrics.inchesDiagonal;
    return metrics;
}

double scaledWidth(double w, double h, const std::optional<std::string>& width,
                   const std::optional<std::string>& height) {
    auto share = [w](const std::string& percent) {
        // Left unrounded because ScaleObjToSize divides the result by w to get a scale factor.
        return applyPercent(std::optional<std::string>(percent), w, true).value_or(w);
    };
    if (width && !height) {
        return isPercent(width) ? share(*width) : applyPercent(width, w).value_or(w);
    }
    if (height && !width) {
        if (isPercent(height)) {
            // Scaling is uniform, so a percentage of the height is the same share of the width.
            return share(*height);
        }
        auto asked = applyPercent(height, h);
        // Keeps the aspect ratio: for a 200 x 100 object, a height of "50" gives a width of 100.
        return (asked && h != 0) ? w * (*asked / h) : w;
    }
    // When both are given, the width decides and the height is ignored.
    if (width && height) {
        return applyPercent(width, w).value_or(w);
    }
    return w;
}

} // namespace tovik
