#include "quillet/engine_support.h"

#include "platform/device.h"
#include "platform/image.h"
#include "platform/text.h"
#include "quillet/fontmetrics.h"
#include "tovik/display_values.h"
#include "tovik/files.h"

#include <cmath>
#include <unordered_map>
#include <utility>

namespace quillet {

namespace {

const FontMetrics& metricsSet() {
    static const FontMetrics metrics = FontMetrics::load();
    return metrics;
}

} // namespace

FontInfo fontInfoFor(const std::string& font) {
    const FontMetricsRecord record = metricsSet().getMetrics(font);
    FontInfo info;
    info.ascent = record.ascent;
    info.descent = record.descent;
    info.capheight = record.capheight;
    info.maxCharWidth = record.maxCharWidth;
    info.hasMaxHorizontalAdvance = record.maxHorizontalAdvance > 0;
    return info;
}

const std::map<std::string, std::string>& fontVariations() {
    static const std::map<std::string, std::string> none;
    const auto& variations = metricsSet().variations;
    return variations ? *variations : none;
}

double lineHeightOf(const std::string& font, double size) {
    return platform::fontMetrics(font, size).height;
}

TextSize measureText(const std::string& font, double size, const std::string& text) {
    return TextSize{platform::textWidth(font, size, text),
                    platform::fontMetrics(font, size).height};
}

double characterAdvance(const std::string& font, double size, std::string_view character,
                        bool& measured) {
    using Advances = std::unordered_map<std::string, double>;
    static std::map<std::pair<std::string, double>, Advances> byFont;
    static const std::pair<std::string, double>* lastKey = nullptr;
    static Advances* last = nullptr;
    if (!last || lastKey->second != size || lastKey->first != font) {
        auto it = byFont.try_emplace({font, size}).first;
        lastKey = &it->first;
        last = &it->second;
    }
    auto [it, isNew] = last->try_emplace(std::string(character), 0.0);
    measured = isNew;
    if (isNew) {
        it->second = platform::textWidth(font, size, it->first);
    }
    return it->second;
}

std::optional<ImageSize> imageSize(const std::string& name, BaseDirectory root) {
    if (!tovik::fileExists(name, root)) {
        return std::nullopt;
    }
    auto path = platform::pathForFile(name, root);
    ImageSize size;
    if (!path || !platform::imageNaturalSize(*path, size.width, size.height)) {
        return std::nullopt;
    }
    return size;
}

double screenContentWidth() {
    const auto& device = platform::currentDevice();
    return platform::contentAreaFor(device.pixelWidth, device.pixelHeight).width;
}

double screenContentHeight() {
    const auto& device = platform::currentDevice();
    return platform::contentAreaFor(device.pixelWidth, device.pixelHeight).height;
}

double devicePpi() {
    const auto& device = platform::currentDevice();
    return tovik::deviceMetricsFor(device.model, device.pixelWidth, device.pixelHeight).ppi;
}

} // namespace quillet
