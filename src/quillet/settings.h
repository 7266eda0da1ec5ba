// The settings record every step of a layout reads and changes, and its save and restore.
#pragma once

#include "quillet/value_text.h"

#include <optional>
#include <string>

namespace quillet {

struct Settings {
    std::string font = "Helvetica";
    std::optional<std::string> fontvariation = std::string(); // missing after a named font
    double size = 12;
    double lineHeight = 12;
    Color color{0, 0, 0, 255};
    double width = 320;
    std::string textAlignment = "Left";
    std::string caseName = "none";
    double spaceBefore = 0, spaceAfter = 0, firstLineIndent = 0, leftIndent = 0, rightIndent = 0,
           yOffset = 0;
    double minLineCharCount = 5, maxHeight = 0, minWordLen = 2;
    bool isHTML = false, useHTMLSpacing = false;
    bool insideBlock = false;  // a block element holds the text: a br is a line break only
    bool preformatted = false; // inside a pre element: white space at a line's start is kept

    // Layout state: neither saved nor restored.
    double currentFirstLineIndent = 0, currentSpaceAfter = 0, currentWidth = 0, currentXOffset = 0;
    bool isFirstTextInBlock = true, isFirstLine = true, elementOnFirstLine = true;

    static constexpr double fontscaleChangeFudge = 1;
    static constexpr double listIndent = 10;
    static constexpr double listExtraSpaceAfterBullet = 2;
};

// The formatting part of the settings, taken around every element and text child.
struct SavedSettings {
    std::string font;
    std::optional<std::string> fontvariation;
    double size, minLineCharCount, lineHeight;
    Color color;
    double width;
    std::string caseName;
    double spaceBefore, spaceAfter, firstLineIndent, leftIndent, rightIndent;
    std::string textAlignment;
    double yOffset;
    bool insideBlock, preformatted;
};

SavedSettings saveSettings(const Settings& settings);
void restoreSettings(Settings& settings, const SavedSettings& saved);

// The copy the "reset" command and "reset" widths return to.
struct StartingSettings {
    std::string font;
    double size, lineHeight;
    Color color;
    double width;
};

} // namespace quillet
