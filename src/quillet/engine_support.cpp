#include "quillet/engine_support.h"

#include "platform/device.h"
#include "platform/image.h"
#include "platform/text.h"
#include "quillet/fontmetrics.h"
#include "tovik/display_values.h"
#include "tovik/files.h"

#include <cmath>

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

TextSize measureText(const std::string& font, double size, const std::string& text) {
    return TextSize{platform::textWidth(font, size, text),
                    platform::fontMetrics(font, size).height};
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
