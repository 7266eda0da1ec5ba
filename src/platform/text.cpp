/*
 * Keeps the box of a text object in step with its content. Constructors and setters store the new
 * values and then measure, so the size getters just return stored numbers. Single-line text takes
 * its width from textWidth and its height from the font; wrapped text keeps the width it was given
 * and works out only its height. A change of colour leaves the box alone.
 */
#include "platform/text.h"

#include "platform/qt_internal.h"

namespace platform {

Text::Text(const std::string& text, const std::string& font, double size, Color fill)
    : text_(text), font_(font), size_(size), fill_(fill) {
    measure();
}

// Skips only the width measurement; height and ascent still come from the font. A later setText or
// setFont measures the width afresh.
Text::Text(const std::string& text, const std::string& font, double size, Color fill,
           double knownWidth)
    : text_(text), font_(font), size_(size), fill_(fill), width_(knownWidth) {
    readFontMetrics();
}

void Text::measure() {
    width_ = textWidth(font_, size_, text_);
    readFontMetrics();
}

void Text::readFontMetrics() {
    const auto& f = qt::font(font_, size_);
    height_ = f.height;
    ascent_ = f.ascent;
}

void Text::setText(const std::string& text) {
    text_ = text;
    // Measured before changed(), so that whatever changed() sets off finds the new box.
    measure();
    changed();
}

void Text::setFont(const std::string& font, double size) {
    font_ = font;
    size_ = size;
    measure();
    changed();
}

void Text::setFillColor(const Color& color) {
    fill_ = color;
    changed();
}

namespace {
int alignFlags(TextAlign align) {
    switch (align) {
    case TextAlign::center:
        return Qt::AlignHCenter;
    case TextAlign::right:
        return Qt::AlignRight;
    case TextAlign::left:
        break;
    }
    return Qt::AlignLeft;
}
} // namespace

WrappedText::WrappedText(const std::string& text, const std::string& font, double size,
                         double width, Color fill, TextAlign align)
    : text_(text), font_(font), size_(size), width_(width), fill_(fill), align_(align) {
    measure();
}

void WrappedText::measure() {
    const auto& f = qt::font(font_, size_);
    // The rectangle is far taller than a text needs, so only the width makes lines break.
    const QRectF box = f.metrics.boundingRect(
        QRectF(0, 0, width_, 1e6), Qt::TextWordWrap | alignFlags(align_), qt::str(text_));
    // The height never falls below one line's, so an empty text still has a box.
    height_ = std::max(box.height(), f.height);
}

void WrappedText::setText(const std::string& text) {
    text_ = text;
    measure();
    changed();
}

void WrappedText::setFillColor(const Color& color) {
    fill_ = color;
    changed();
}

namespace qt {
// The same flags measure() uses; drawing with others could break lines elsewhere than the stored
// height assumes.
int wrappedTextFlags(const WrappedText& t) {
    return Qt::TextWordWrap | alignFlags(t.align());
}
} // namespace qt

} // namespace platform
