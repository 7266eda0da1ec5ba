// What a font's layout tables say about the space: whether words on either side of it are shaped
// apart, so that a line's width is its words' widths and its spaces' advances added up.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillet {

// True when the space glyph takes part in no substitution and in no positioning but pair
// adjustments of the first glyph of a pair, and is not a mark that lookups could look past.
// `gsub`, `gpos` and `gdef` are the font's tables (empty when it has none). A table it cannot
// read says no.
bool spaceOnlyPairKerns(std::string_view gsub, std::string_view gpos, std::string_view gdef,
                        uint16_t space);

// True when no positioning the shaper applies unasked (the lookups of the features it turns on by
// default in horizontal left-to-right text, and those their contextual rules call) moves a glyph
// off its pen position but to place a mark: single and pair adjustments change advances only,
// and no glyph is attached cursively. A table it cannot read says no.
bool placesOnlyMarks(std::string_view gpos);

// The glyphs some substitution of `gsub` may replace or join with others: those in any of its
// coverage tables or inside a ligature (an empty table replaces none). Nothing when the table
// cannot be read, has rules by glyph sequences or classes, or a lookup that looks past base
// glyphs.
std::optional<std::vector<bool>> substitutableGlyphs(std::string_view gsub);
// The glyphs the shaper may replace unasked: those the lookups of the features it turns on by
// default in horizontal left-to-right text, and the lookups their contextual rules call, may
// replace or join (the glyphs a rule only looks at stay).
std::optional<std::vector<bool>> glyphsChangedByDefault(std::string_view gsub);

} // namespace quillet
