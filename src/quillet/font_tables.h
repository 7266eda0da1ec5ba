// What a font's layout tables say about the space: whether words on either side of it are shaped
// apart, so that a line's width is its words' widths and its spaces' advances added up.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillet {

// True when the space glyph takes part in no substitution and in no positioning but pair
// adjustments of the first glyph of a pair, and is not a mark that lookups could look past.
// `gsub`, `gpos` and `gdef` are the font's tables (empty when it has none). A table it cannot
// read says no.
bool spaceOnlyPairKerns(std::string_view gsub, std::string_view gpos, std::string_view gdef,
                        uint16_t space);

} // namespace quillet
