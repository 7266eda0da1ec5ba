/*
 * Works out how the content area sits on a screen and which picture file suits its scale.
 * displayMetricsFor takes the area from contentAreaFor, fits it with letterbox and derives the
 * rest from the resulting scale. That scale, as imageScale(), is what imageVariantPath expects,
 * and imageVariantDivisor then tells how far to shrink the chosen file.
 */
#include "platform/display_config.h"

#include "platform/device.h"
#include "platform/files.h"

#include <algorithm>
#include <cmath>

namespace platform {

DisplayMetrics displayMetricsFor(int pixelWidth, int pixelHeight) {
    DisplayMetrics m;
    // Without a usable size the struct's defaults stand: 640 x 960 pixels at scale 2.
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return m;
    }
    const ContentArea area = contentAreaFor(pixelWidth, pixelHeight);
    // For 1080 x 1920 the area is 320 x 568 and the scale min(3.375, 3.380) = 3.375. The height
    // then uses 1917 pixels, so originY is 1.5 and ah is 568.9 against a ch of 568.
    const Letterbox box = letterbox(area.width, area.height, pixelWidth, pixelHeight);
    m.pixelWidth = pixelWidth;
    m.pixelHeight = pixelHeight;
    m.cw = area.width;
    m.ch = area.height;
    m.scale = box.scale;
    m.aw = pixelWidth / box.scale;
    m.ah = pixelHeight / box.scale;
    m.originX = box.offsetX;
    m.originY = box.offsetY;
    return m;
}

Letterbox letterbox(double cw, double ch, double targetWidth, double targetHeight) {
    if (cw <= 0 || ch <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        return {};
    }
    Letterbox box;
    box.scale = std::min(targetWidth / cw, targetHeight / ch);
    box.offsetX = (targetWidth - cw * box.scale) / 2;
    box.offsetY = (targetHeight - ch * box.scale) / 2;
    return box;
}

namespace {
std::string withSuffix(const std::string& path, const char* suffix) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + suffix;
    }
    return path.substr(0, dot) + suffix + path.substr(dot);
}
} // namespace

std::string imageVariantPath(const std::string& path, double imageScale,
                             const std::function<bool(const std::string&)>& exists) {
    auto has = [&](const std::string& p) { return exists ? exists(p) : fileExists(p); };
    if (imageScale >= 3) {
        const std::string v4 = withSuffix(path, "@4x");
        if (has(v4)) {
            return v4;
        }
    }
    // Also reached from scale 3 up when there is no @4x file, so the order tried there is @4x,
    // @2x, plain.
    if (imageScale >= 1.5) {
        const std::string v2 = withSuffix(path, "@2x");
        if (has(v2)) {
            return v2;
        }
    }
    return path;
}

double imageVariantDivisor(const std::string& chosenPath, const std::string& plainPath) {
    if (chosenPath == plainPath) {
        return 1;
    }
    // Compares with names rebuilt by withSuffix, so the suffixes here must match those in
    // imageVariantPath.
    if (chosenPath == withSuffix(plainPath, "@4x")) {
        return 4;
    }
    if (chosenPath == withSuffix(plainPath, "@2x")) {
        return 2;
    }
    return 1;
}

} // namespace platform
