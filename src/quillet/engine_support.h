// What the engine takes from the support modules: font metrics, face variations, text measuring.
#pragma once

#include "platform/text.h"
#include "quillet/layout_call.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillet {

// The font's metrics record (the fallback record, with its warning, for an unlisted font).
FontInfo fontInfoFor(const std::string& font);
// Family name + "-Bold", "-Italic" or "-BoldItalic" -> the font to use for that face.
const std::map<std::string, std::string>& fontVariations();

struct TextSize {
    double width = 0, height = 0;
};
// What a text's width is made of in one font and size, remembered for the whole run of the app:
// each character's advance alone (its UTF-8 bytes, at most three) and, for each pair of
// neighbours, what showing them together adds to their two advances (kerning, ligatures).
// `measured` tells whether the platform had to measure.
class AdvanceTable {
  public:
    AdvanceTable(std::string font, double size) : font_(std::move(font)), size_(size) {}
    double advance(std::string_view character, bool& measured);
    double pairAdjustment(std::string_view first, std::string_view second, bool& measured);

  private:
    static uint32_t key(std::string_view character);
    std::string font_;
    double size_;
    std::array<double, 128> ascii_{};
    std::array<bool, 128> asciiKnown_{};
    std::unordered_map<uint32_t, double> others_;
    // Pairs of ASCII characters by the first one's row, made when that character first leads a
    // pair; not a number where a pair is not measured yet.
    std::array<std::unique_ptr<std::array<double, 128>>, 128> asciiPairs_;
    std::unordered_map<uint64_t, double> pairs_;
};
AdvanceTable& advanceTable(const std::string& font, double size);
// The height of a single-line text object in the font and size.
double lineHeightOf(const std::string& font, double size);
// The size of a single-line text object showing `text`.
TextSize measureText(const std::string& font, double size, const std::string& text);

struct ImageSize {
    double width = 0, height = 0;
};

// A glyph of a shaped line and where the pen stands when it is drawn.
using platform::PlacedGlyph;
// The natural size of an image file in content units; nothing when there is no such file.
std::optional<ImageSize> imageSize(const std::string& name, BaseDirectory root);

// What the engine asks of the text and picture services it runs on: a text's width, a line's
// height and a font's metrics in a font and size, a picture's natural size. The free functions
// above (`measureText`, `lineHeightOf`, `fontInfoFor`, `imageSize`) and the advance tables ask the
// container in use; the default one measures with the platform's fonts and reads the picture
// files. The pieces the engine makes are plain layout nodes, shown later by the block display.
class TextContainer {
  public:
    virtual ~TextContainer() = default;
    virtual double textWidth(const std::string& font, double size, const std::string& text) = 0;
    virtual double lineHeight(const std::string& font, double size) = 0;
    // The font's metrics per unit of size (ascent, descent, cap height).
    virtual FontInfo fontInfo(const std::string& font) = 0;
    // Nothing when there is no such picture.
    virtual std::optional<ImageSize> pictureSize(const std::string& name, BaseDirectory root) = 0;

    // What adding a text's width up from its words' widths relies on.
    // The font's layout table `tag` ("GSUB", "GPOS", "GDEF"), empty when it has none.
    virtual std::string fontTable(const std::string& font, const char* tag) = 0;
    // Names the font and whatever else its widths depend on: widths learned under one identity
    // hold only under the same.
    virtual std::string fontIdentity(const std::string& font) = 0;
    // The font's glyph for a character; 0 when it has none.
    virtual unsigned glyphIndex(const std::string& font, char32_t character) = 0;
    // Whether the character is laid out on its own terms in a left-to-right line of Latin text.
    virtual bool setsPlainly(const std::string& font, char32_t character) = 0;
    // The glyphs `text` shows on one line in the font and size, from the left, each with the
    // pen position it is drawn at; false when the container cannot tell them.
    virtual bool placedGlyphs(const std::string& font, double size, const std::string& text,
                              std::vector<PlacedGlyph>& glyphs) = 0;
};
// The container of the layout in progress (the platform's fonts outside any).
TextContainer& textContainer();
// The options of the Engine whose layout is in progress (the defaults outside any).
const EngineOptions& engineOptionsInUse();

// Puts an Engine's options in use while it lives: made by each of an Engine's calls, and by a
// test using a part of the engine on its own. The one it replaces is back when it goes.
class UsingEngineOptions {
  public:
    explicit UsingEngineOptions(const EngineOptions& options);
    ~UsingEngineOptions();
    UsingEngineOptions(const UsingEngineOptions&) = delete;
    UsingEngineOptions& operator=(const UsingEngineOptions&) = delete;

  private:
    EngineOptions previous_;
};

// Pixels per inch of the device screen.
double devicePpi();

// The content area's width and height.
double screenContentWidth();
double screenContentHeight();

} // namespace quillet
