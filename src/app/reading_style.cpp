/*
 * Works out the sizes and colours a page shows from those of the light page. Sizes are multiplied
 * by the reader's scale in both themes, while colours change in the dark theme alone. There greys
 * become the body colour, and other colours are mixed with white by lightShade() until
 * contrastRatio() against the dark ground is high enough. styles() applies both rules to a copy of
 * a whole style sheet.
 */
#include "app/reading_style.h"

#include "app/palette.h"
#include "quillet/value_text.h"

#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// Undoes the sRGB encoding of a channel (0 to 1), because luminance is a weighted sum of linear
// light.
double linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1; alpha is ignored.
double luminance(platform::Color c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

bool isGrey(platform::Color c) {
    constexpr double tolerance = 0.02;
    return std::fabs(c.r - c.g) < tolerance && std::fabs(c.g - c.b) < tolerance;
}

// A number field of a style, or nothing when it is empty or not a number.
std::optional<double> numberField(const tovik::TextStyle& style, size_t index) {
    if (index >= style.size() || style[index].empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(style[index].c_str(), &end);
    // The whole field has to be a number: "12px" stops at the "p" and gives nothing.
    if (end == style[index].c_str() || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// Fields of a style after "set": font 1, size 2, line height 3, red 4, green 5, blue 6.
constexpr size_t sizeField = 2;
constexpr size_t lineHeightField = 3;
constexpr size_t redField = 4;

} // namespace

// The order of the colours does not matter. White and black give 1.05 / 0.05 = 21.
double contrastRatio(platform::Color a, platform::Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

platform::Color lightShade(platform::Color colour, platform::Color ground, double minimum) {
    constexpr double step = 0.05;
    // A light shade even where the colour itself would stand: it is a heading or a link on a
    // dark page, not a dark mark.
    double white = 0.35;
    platform::Color mixed;
    // Each pass adds 5 % more white, starting at 35 %: a channel of 0.6 first becomes 0.6 + 0.4 *
    // 0.35 = 0.74. Pure white ends the loop even when `minimum` is not reached.
    for (;; white += step) {
        const double k = std::min(1.0, white);
        mixed = {colour.r + (1 - colour.r) * k, colour.g + (1 - colour.g) * k,
                 colour.b + (1 - colour.b) * k, colour.a};
        if (k >= 1 || contrastRatio(mixed, ground) >= minimum) {
            return mixed;
        }
    }
}

platform::Color ReadingStyle::text(platform::Color light) const {
    if (!dark_) {
        return light;
    }
    if (isGrey(light)) {
        return {palette::darkBody.r, palette::darkBody.g, palette::darkBody.b, light.a};
    }
    return lightShade(light, palette::darkGround, palette::darkTextContrast);
}

platform::Color ReadingStyle::body(platform::Color light) const {
    if (!dark_) {
        return light;
    }
    return {palette::darkBody.r, palette::darkBody.g, palette::darkBody.b, light.a};
}

platform::Color ReadingStyle::ground(platform::Color light) const {
    // Unlike in text() and body(), the alpha of `light` is not carried over to the dark colour.
    return dark_ ? palette::darkGround : light;
}

std::vector<double> ReadingStyle::bodyOption(const std::vector<double>& light) const {
    // Fewer than three components hold no full colour to replace; an alpha after them stays as
    // given.
    if (!dark_ || light.size() < 3) {
        return light;
    }
    std::vector<double> shown = light;
    shown[0] = palette::darkBody.r;
    shown[1] = palette::darkBody.g;
    shown[2] = palette::darkBody.b;
    return shown;
}

tovik::TextStyles ReadingStyle::styles(const tovik::TextStyles& sheet) const {
    tovik::TextStyles shown = sheet;
    for (auto& [name, style] : shown) {
        for (size_t field : {sizeField, lineHeightField}) {
            // Fields that are empty or not a number stay untouched; at 150 % a size of 12 becomes
            // 18.
            if (const std::optional<double> value = numberField(style, field)) {
                style[field] = quillet::formatNumber(size(*value));
            }
        }
        if (!dark_) {
            continue;
        }
        const auto r = numberField(style, redField);
        const auto g = numberField(style, redField + 1);
        const auto b = numberField(style, redField + 2);
        if (!r || !g || !b) {
            continue;
        }
        const platform::Color c = text({*r, *g, *b, 1});
        style[redField] = quillet::formatNumber(c.r);
        style[redField + 1] = quillet::formatNumber(c.g);
        style[redField + 2] = quillet::formatNumber(c.b);
    }
    return shown;
}

} // namespace app
