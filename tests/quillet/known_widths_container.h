// A text container of exact, known widths for tests: every character is half the size wide, a
// line is 1.25 sizes high, the ascent 0.75 and the descent 0.25 of the size, every picture named
// "even.png" 40 by 30. Pairs of neighbours may be given a kern (added to the first one's
// advance, as a font's pair adjustments are); a character's glyph is its code point, but those
// given as showing the space's glyph show that one.
#pragma once

#include "quillet/engine_support.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillet::testing {

// The characters of a UTF-8 text.
inline std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> characters;
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b & 0xC0) == 0x80 && !characters.empty()) {
            characters.back() = characters.back() << 6 | (b & 0x3F);
        } else {
            characters.push_back(b < 0x80   ? b
                                 : b < 0xE0 ? b & 0x1F
                                 : b < 0xF0 ? b & 0x0F
                                            : b & 0x07);
        }
    }
    return characters;
}

class KnownWidthsContainer final : public TextContainer {
  public:
    // Kerns in units of the size, by pair of characters.
    std::map<std::pair<char32_t, char32_t>, double> kerns;
    std::set<char32_t> showingTheSpace;
    std::string gsub, gpos; // the font's substitution and positioning tables (none by default)
    bool shapes = true;     // whether placedGlyphs tells the glyphs
    int widthsAsked = 0, linesShaped = 0;

    double textWidth(const std::string&, double size, const std::string& text) override {
        ++widthsAsked;
        double width = 0;
        for (const Pen& pen : pens(size, text)) {
            width = pen.x + pen.advance;
        }
        return width;
    }
    double lineHeight(const std::string&, double size) override { return size * 1.25; }
    FontInfo fontInfo(const std::string&) override {
        FontInfo info;
        info.ascent = 0.75;
        info.descent = -0.25;
        info.capheight = 0.5;
        info.maxCharWidth = 0.5;
        return info;
    }
    std::optional<ImageSize> pictureSize(const std::string& name, BaseDirectory) override {
        if (name != "even.png") {
            return std::nullopt;
        }
        return ImageSize{40, 30};
    }
    std::string fontTable(const std::string&, const char* tag) override {
        const std::string table = tag;
        return table == "GSUB" ? gsub : table == "GPOS" ? gpos : std::string();
    }
    std::string fontIdentity(const std::string& font) override { return font + "|known widths"; }
    unsigned glyphIndex(const std::string&, char32_t c) override {
        return showingTheSpace.count(c) ? U' ' : unsigned(c);
    }
    bool setsPlainly(const std::string&, char32_t c) override { return c > U' ' && c != 0x7F; }
    bool placedGlyphs(const std::string& font, double size, const std::string& text,
                      std::vector<PlacedGlyph>& glyphs) override {
        glyphs.clear();
        if (!shapes) {
            return false;
        }
        ++linesShaped;
        for (const Pen& pen : pens(size, text)) {
            glyphs.push_back({glyphIndex(font, pen.character), pen.x});
        }
        return !glyphs.empty();
    }

  private:
    struct Pen {
        char32_t character;
        double x, advance;
    };
    // Each character's pen position and advance (with its kern with the next one).
    std::vector<Pen> pens(double size, const std::string& text) const {
        const std::vector<char32_t> characters = codePoints(text);
        std::vector<Pen> placed;
        double x = 0;
        for (size_t i = 0; i < characters.size(); ++i) {
            double advance = size / 2;
            if (i + 1 < characters.size()) {
                const auto kern = kerns.find({characters[i], characters[i + 1]});
                advance += kern != kerns.end() ? kern->second * size : 0;
            }
            placed.push_back({characters[i], x, advance});
            x += advance;
        }
        return placed;
    }
};

} // namespace quillet::testing
