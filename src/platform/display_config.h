// Display configuration: the content area and its letterboxing for a screen of given pixels.
#pragma once

#include <functional>
#include <string>

namespace platform {

constexpr double framesPerSecond = 60;
constexpr double frameMs = 1000.0 / framesPerSecond;

// What the app reads of the screen, in content units.
struct DisplayMetrics {
    int pixelWidth = 640;
    int pixelHeight = 960;
    double cw = 320;    // visible part of the content area (the content area itself)
    double ch = 480;    //
    double aw = 320;    // the whole screen in content units (letterbox margins included)
    double ah = 480;    //
    double scale = 2;   // device pixels per content unit (letterbox: the smaller ratio)
    double originX = 0; // left letterbox margin in device pixels
    double originY = 0; // top letterbox margin in device pixels
    double imageScale() const { return scale; } // the factor that picks @2x / @4x files
};

// Content area from the pixel ratio r = h / w: 320 wide when r > 1.5 else floor(480 / r);
// 480 high when r < 1.5 else floor(320 * r); then letterboxed into the pixels.
DisplayMetrics displayMetricsFor(int pixelWidth, int pixelHeight);

// A content area of cw x ch shown whole and uniformly scaled inside a target of tw x th pixels.
struct Letterbox {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
};
Letterbox letterbox(double cw, double ch, double targetWidth, double targetHeight);

// The file to load for `path` at an image scale: "name@4x.ext" from 3, "name@2x.ext" from 1.5,
// else (or when the variant does not exist) the plain path. `exists` defaults to the file system.
std::string imageVariantPath(const std::string& path, double imageScale,
                             const std::function<bool(const std::string&)>& exists = {});
// The content-unit divisor of a chosen variant: 4 for "@4x", 2 for "@2x", else 1.
double imageVariantDivisor(const std::string& chosenPath, const std::string& plainPath);

} // namespace platform
