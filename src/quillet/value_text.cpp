/*
 * Turns option texts into numbers, names and colours, and numbers back into text. Number texts are
 * checked character by character before the C library converts them, while percentages, reference
 * point names and colour tables go through tovik and have their results fitted to this namespace's
 * types. The functions share no state and need no order of calls; a text that fails as a number or
 * colour gives an empty optional.
 */
#include "quillet/value_text.h"

#include "tovik/display_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quillet {

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && isWhiteSpace(text[start])) {
        ++start;
    }
    while (end > start && isWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(start, end - start);
}

// The result points into the caller's text, so it must not outlive it.
static std::string_view trimView(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && isWhiteSpace(text[start])) {
        ++start;
    }
    size_t end = text.size();
    while (end > start && isWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(start, end - start);
}

static bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<double> toNumber(std::string_view text) {
    std::string_view t = trimView(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        ++i;
    }
    size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        ++i, ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            ++i, ++digits;
        }
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '-' || t[j] == '+')) {
            ++j;
        }
        size_t expDigits = 0;
        while (j < t.size() && isDigit(t[j])) {
            ++j, ++expDigits;
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
        i = j;
    }
    if (i != t.size()) {
        return std::nullopt;
    }
    // The copy supplies the terminating null that strtod needs and a view lacks.
    double value = std::strtod(std::string(t).c_str(), nullptr);
    // An exponent too large for a double, as in "1e999", gives infinity here.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatNumber(double value) {
    // Whole numbers skip "%.14g", which would turn 100000000000001 into "1e+14".
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        // Negative zero equals its floor and would print its sign.
        return std::string(buffer) == "-0" ? "0" : buffer;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

std::optional<double> applyPercent(std::string_view value, double total, bool exact) {
    return tovik::applyPercent(std::string(value), total, exact);
}

std::string fixCapsForReferencePoint(std::string_view name) {
    return tovik::fixCapsForReferencePoint(std::string(name)).value_or(std::string());
}

std::optional<Color> colorFromString(std::string_view text) {
    if (std::count(text.begin(), text.end(), ',') < 2) {
        return std::nullopt;
    }
    auto table = tovik::stringToColorTable(std::string(text));
    // All four entries are read below, so a shorter table is refused.
    if (!table || table->size() < 4) {
        return std::nullopt;
    }
    return Color{(*table)[0], (*table)[1], (*table)[2], (*table)[3]};
}

Color displayColor(const Color& color) {
    Color out;
    for (size_t i = 0; i < 4; ++i) {
        // Components are cut off, not rescaled: 255 becomes 1, as does 1.5.
        out[i] = std::clamp(color[i], 0.0, 1.0);
    }
    return out;
}

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes outside A to Z stay unchanged, so UTF-8 sequences survive.
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace quillet
