// Text objects (single-line and wrapped) and the text measuring they share.
#pragma once

#include "platform/display_object.h"

#include <string>
#include <vector>

namespace platform {

// Font names: a font file name ("Roboto-Medium.ttf") is looked up in the resources' fonts folder;
// anything else is a family name resolved by the system ("Helvetica" included).
struct FontMetrics {
    double ascent = 0;  // above the baseline, positive
    double descent = 0; // below the baseline, positive
    double height = 0;  // a single-line text object's height
    double maxAdvance = 0;
};
FontMetrics fontMetrics(const std::string& font, double size);
// The width a single-line text object showing `text` has (trailing spaces count).
double textWidth(const std::string& font, double size, const std::string& text);
// The family name a font resolves to here (for the metrics tool).
std::string resolvedFontFamily(const std::string& font);

// What composing a text's width from its words' widths relies on.
// The font's table `tag` ("GSUB", "GPOS"), empty when it has none.
std::string fontTable(const std::string& font, const char* tag);
// Names the font file's version and the text shaper's: widths learned under one identity hold
// only under the same.
std::string fontIdentity(const std::string& font);
// The font's glyph for a character; 0 when it has none.
unsigned glyphIndex(const std::string& font, char32_t character);
// Whether the character is laid out on its own terms in a left-to-right line of Latin text in
// the font: it has a glyph there, and is no mark, control, format character or right-to-left
// character, and belongs to no script other than Latin or the shared one.
bool setsPlainly(const std::string& font, char32_t character);
// A glyph of a shaped line and the pen's position where it is drawn.
struct PlacedGlyph {
    unsigned glyph = 0;
    double x = 0;
};
// The glyphs `text` shows on one line in the font and size, from the left, shaped as textWidth
// shapes it; false when it shows none.
bool placedGlyphs(const std::string& font, double size, const std::string& text,
                  std::vector<PlacedGlyph>& glyphs);

// One line of text in a font and size, placed by its box (width x font height).
class Text : public DisplayObject {
  public:
    Text(const std::string& text, const std::string& font, double size, Color fill = {0, 0, 0, 1});
    // The same object for a text whose width in the font and size is known already (what
    // textWidth gave for it), so that it is not measured again.
    Text(const std::string& text, const std::string& font, double size, Color fill,
         double knownWidth);
    const char* typeName() const override { return "text"; }
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& font() const { return font_; }
    double fontSize() const { return size_; }
    void setFont(const std::string& font, double size);
    double width() const override { return width_; }
    double height() const override { return height_; }
    double baseline() const { return ascent_; } // from the top of the box
    bool hasFill() const override { return true; }
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& color) override;
    AccessibleRole kindRole() const override { return AccessibleRole::text; }
    std::string kindName() const override { return text_; }

  private:
    void measure();
    void readFontMetrics();
    std::string text_;
    std::string font_;
    double size_;
    Color fill_;
    double width_ = 0;
    double height_ = 0;
    double ascent_ = 0;
};

enum class TextAlign { left, center, right };

// Text wrapped at word boundaries to a width; its height follows from the lines.
class WrappedText : public DisplayObject {
  public:
    WrappedText(const std::string& text, const std::string& font, double size, double width,
                Color fill = {0, 0, 0, 1}, TextAlign align = TextAlign::left);
    const char* typeName() const override { return "wrappedText"; }
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& font() const { return font_; }
    double fontSize() const { return size_; }
    TextAlign align() const { return align_; }
    double width() const override { return width_; }
    double height() const override { return height_; }
    bool hasFill() const override { return true; }
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& color) override;
    AccessibleRole kindRole() const override { return AccessibleRole::text; }
    std::string kindName() const override { return text_; }

  private:
    void measure();
    std::string text_;
    std::string font_;
    double size_;
    double width_;
    Color fill_;
    TextAlign align_;
    double height_ = 0;
};

} // namespace platform
