// Pictures of the display: frames of the stage and saved groups, as PNG or JPEG files.
#pragma once

#include "platform/display_object.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class Runtime;

// A rendered frame: RGBA bytes, row by row.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Color pixel(int x, int y) const; // transparent outside
};

struct RenderOptions {
    double scale = 2;        // pixels per content unit
    bool itemCaching = true; // reuse the pictures of groups marked cacheAsImage
};

// The content area (metrics cw x ch) of the runtime's stage over its background.
Frame renderFrame(Runtime& runtime, const RenderOptions& options = {});
// Writes a frame; the format follows the extension (".png", ".jpg", ".jpeg"). False on failure.
bool saveFrame(const Frame& frame, const std::string& path, int jpegQuality = 90);
// Draws an object (its content bounds) on a transparent picture (white for JPEG) and saves it.
bool saveObjectImage(const DisplayObject* object, const std::string& path, double scale = 1,
                     int jpegQuality = 90);

// The display tree as JSON: type, name, file (images), text, bounds in content units
// {x, y, width, height}, alpha, visible, children.
nlohmann::json dumpTree(const DisplayObject& root);

} // namespace platform
