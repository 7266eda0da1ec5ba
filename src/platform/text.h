// Text objects (single-line and wrapped) and the text measuring they share.
#pragma once

#include "platform/display_object.h"

#include <string>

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
