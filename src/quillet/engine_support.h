// What the engine takes from the support modules: font metrics, face variations, text measuring.
#pragma once

#include "quillet/layout_call.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// The font's metrics record (the fallback record, with its warning, for an unlisted font).
FontInfo fontInfoFor(const std::string& font);
// Family name + "-Bold", "-Italic" or "-BoldItalic" -> the font to use for that face.
const std::map<std::string, std::string>& fontVariations();

struct TextSize {
    double width = 0, height = 0;
};
// The advance of one character (its UTF-8 bytes) alone in the font and size, remembered for the
// whole run of the app; `measured` tells whether the platform had to measure it.
double characterAdvance(const std::string& font, double size, std::string_view character,
                        bool& measured);
// The height of a single-line text object in the font and size.
double lineHeightOf(const std::string& font, double size);
// The size of a single-line text object showing `text`.
TextSize measureText(const std::string& font, double size, const std::string& text);

struct ImageSize {
    double width = 0, height = 0;
};
// The natural size of an image file in content units; nothing when there is no such file.
std::optional<ImageSize> imageSize(const std::string& name, BaseDirectory root);

// Pixels per inch of the device screen.
double devicePpi();

// The content area's width and height.
double screenContentWidth();
double screenContentHeight();

} // namespace quillet
