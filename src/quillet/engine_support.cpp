/*
 * Answers the layout's questions about text widths, font metrics, picture sizes and the screen.
 * Most of them go through textContainer, which picks the container named in the options in use or
 * else the platform one defined here. UsingEngineOptions swaps those options for as long as it
 * lives, so a layout's measurements must be made inside its lifetime to reach its own container.
 * Advance tables sit on top and remember widths by font and size, so that repeated characters and
 * pairs are not measured again.
 */
#include "quillet/engine_support.h"

#include "platform/device.h"
#include "platform/image.h"
#include "platform/text.h"
#include "quillet/fontmetrics.h"
#include "tovik/display_helpers.h"
#include "tovik/display_values.h"
#include "tovik/files.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace quillet {

namespace {

const FontMetrics& metricsSet() {
    static const FontMetrics metrics = FontMetrics::load();
    return metrics;
}

// Measures with the platform's fonts, takes the metrics from the font metrics file and the
// pictures' sizes from the picture-size list.
class PlatformTextContainer final : public TextContainer {
  public:
    double textWidth(const std::string& font, double size, const std::string& text) override {
        return platform::textWidth(font, size, text);
    }
    double lineHeight(const std::string& font, double size) override {
        return platform::fontMetrics(font, size).height;
    }
    FontInfo fontInfo(const std::string& font) override {
        const FontMetricsRecord record = metricsSet().getMetrics(font);
        FontInfo info;
        info.ascent = record.ascent;
        info.descent = record.descent;
        info.capheight = record.capheight;
        info.maxCharWidth = record.maxCharWidth;
        // A record without a positive value counts as having none, so callers test this flag
        // instead of comparing with 0.
        info.hasMaxHorizontalAdvance = record.maxHorizontalAdvance > 0;
        return info;
    }
    // As the display helpers size pictures: one with a variant for the device's scale from the
    // picture-size list (which learns and saves what it does not hold yet), others as they are.
    std::optional<ImageSize> pictureSize(const std::string& name, BaseDirectory root) override {
        if (!tovik::fileExists(name, root)) {
            return std::nullopt;
        }
        // Two sources of size: the picture-size list for names it covers, the file itself for the
        // rest. A listed size of 0 by 0 means no picture, but one positive side is enough to
        // return it.
        if (tovik::sizedFromList(name, root)) {
            const tovik::ImageSize listed = tovik::getImageSize(name, root);
            if (listed.width > 0 || listed.height > 0) {
                return ImageSize{listed.width, listed.height};
            }
            return std::nullopt; // a file that is not a picture
        }
        auto path = platform::pathForFile(name, root);
        ImageSize size;
        if (!path || !platform::imageNaturalSize(*path, size.width, size.height)) {
            return std::nullopt;
        }
        return size;
    }
    std::string fontTable(const std::string& font, const char* tag) override {
        return platform::fontTable(font, tag);
    }
    std::string fontIdentity(const std::string& font) override {
        return platform::fontIdentity(font);
    }
    unsigned glyphIndex(const std::string& font, char32_t character) override {
        return platform::glyphIndex(font, character);
    }
    bool setsPlainly(const std::string& font, char32_t character) override {
        return platform::setsPlainly(font, character);
    }
    bool placedGlyphs(const std::string& font, double size, const std::string& text,
                      std::vector<PlacedGlyph>& glyphs) override {
        return platform::placedGlyphs(font, size, text, glyphs);
    }
};

PlatformTextContainer platformContainer;
// Those of the layout in progress; an Engine's own, not the process's (UsingEngineOptions).
EngineOptions optionsInUse;

} // namespace

TextContainer& textContainer() {
    return optionsInUse.container ? *optionsInUse.container : platformContainer;
}

const EngineOptions& engineOptionsInUse() {
    return optionsInUse;
}

// The old options are copied before the new ones replace them. Nested objects therefore have to go
// in reverse order of their making, as scopes ensure, or an outer layout would get the wrong
// options back.
UsingEngineOptions::UsingEngineOptions(const EngineOptions& options) : previous_(optionsInUse) {
    optionsInUse = options;
}

UsingEngineOptions::~UsingEngineOptions() {
    optionsInUse = previous_;
}

FontInfo fontInfoFor(const std::string& font) {
    return textContainer().fontInfo(font);
}

const std::map<std::string, std::string>& fontVariations() {
    // Static, because the function returns a reference that must outlive the call even when the
    // metrics list no variations.
    static const std::map<std::string, std::string> none;
    const auto& variations = metricsSet().variations;
    return variations ? *variations : none;
}

double lineHeightOf(const std::string& font, double size) {
    return textContainer().lineHeight(font, size);
}

TextSize measureText(const std::string& font, double size, const std::string& text) {
    return TextSize{textContainer().textWidth(font, size, text),
                    textContainer().lineHeight(font, size)};
}

// Packs the bytes eight bits each, first byte highest: the two bytes C3 A9 give 0xC3A9. Four bytes
// fill the 32 bits; a fifth would push the first one out and let different characters share a key.
uint32_t AdvanceTable::key(std::string_view character) {
    uint32_t k = 0;
    for (unsigned char c : character) {
        k = (k << 8) | c;
    }
    return k;
}

// Single ASCII characters use flat arrays, which need no hashing; all else goes to the map.
// measured is true just on the call that fills the entry.
double AdvanceTable::advance(std::string_view character, bool& measured) {
    measured = false;
    if (character.size() == 1) {
        const auto c = static_cast<unsigned char>(character[0]);
        if (c < 128) {
            if (!asciiKnown_[c]) {
                asciiKnown_[c] = true;
                ascii_[c] = textContainer().textWidth(font_, size_, std::string(character));
                measured = true;
            }
            return ascii_[c];
        }
    }
    auto [it, isNew] = others_.try_emplace(key(character), 0.0);
    if (isNew) {
        it->second = textContainer().textWidth(font_, size_, std::string(character));
        measured = true;
    }
    return it->second;
}

double AdvanceTable::pairAdjustment(std::string_view first, std::string_view second,
                                    bool& measured) {
    // The pair's width less the two single advances: if "AV" is 18 wide, A 10 and V 9.5, the
    // adjustment is -1.5. The inner calls get a flag of their own, since advance would reset
    // measured to false for a character it already knows.
    auto measure = [&] {
        std::string both(first);
        both.append(second);
        bool ignored = false;
        measured = true;
        return textContainer().textWidth(font_, size_, both) - advance(first, ignored) -
               advance(second, ignored);
    };
    measured = false;
    // Both views must hold at least one byte, as the first of each is read without a check.
    const auto a = static_cast<unsigned char>(first[0]), b = static_cast<unsigned char>(second[0]);
    if (first.size() == 1 && second.size() == 1 && a < 128 && b < 128) {
        auto& row = asciiPairs_[a];
        if (!row) {
            row = std::make_unique<std::array<double, 128>>();
            row->fill(std::numeric_limits<double>::quiet_NaN());
        }
        double& adjustment = (*row)[b];
        // Not a number marks an unmeasured pair because 0 is a common real result. It never equals
        // itself, hence isnan and not a comparison.
        if (std::isnan(adjustment)) {
            adjustment = measure();
        }
        return adjustment;
    }
    // The first character takes the upper half of the key, so "éa" and "aé" are separate entries.
    // The iterator stays valid through measure, which may add to others_ but not to pairs_.
    auto [it, isNew] = pairs_.try_emplace(uint64_t(key(first)) << 32 | key(second), 0.0);
    if (isNew) {
        it->second = measure();
    }
    return it->second;
}

AdvanceTable& advanceTable(const std::string& font, double size) {
    static std::map<std::pair<std::string, double>, AdvanceTable> byFont;
    static std::pair<std::string, double> lastKey{"", -1};
    static AdvanceTable* last = nullptr;
    // Consecutive calls mostly ask for the same font and size, and these skip the map search.
    // Keeping a bare pointer works because a std::map does not move its elements when others are
    // added, and none is erased here.
    if (!last || lastKey.second != size || lastKey.first != font) {
        lastKey = {font, size};
        last = &byFont.try_emplace(lastKey, font, size).first->second;
    }
    return *last;
}

std::optional<ImageSize> imageSize(const std::string& name, BaseDirectory root) {
    return textContainer().pictureSize(name, root);
}

double screenContentWidth() {
    const auto& device = platform::currentDevice();
    return platform::contentAreaFor(device.pixelWidth, device.pixelHeight).width;
}

double screenContentHeight() {
    const auto& device = platform::currentDevice();
    return platform::contentAreaFor(device.pixelWidth, device.pixelHeight).height;
}

double devicePpi() {
    const auto& device = platform::currentDevice();
    return tovik::deviceMetricsFor(device.model, device.pixelWidth, device.pixelHeight).ppi;
}

} // namespace quillet
