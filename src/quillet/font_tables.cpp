#include "quillet/font_tables.h"

#include <cstddef>

namespace quillet {

namespace {

// Reads big-endian numbers at offsets of a table; a read past its end marks it unreadable.
struct Table {
    std::string_view bytes;
    bool ok = true;

    uint16_t u16(size_t at) {
        if (at + 2 > bytes.size()) {
            ok = false;
            return 0;
        }
        return uint16_t(uint8_t(bytes[at]) << 8 | uint8_t(bytes[at + 1]));
    }
    uint32_t u32(size_t at) { return uint32_t(u16(at)) << 16 | u16(at + 2); }

    // Whether the coverage table at `at` lists the glyph; an unknown format counts as yes.
    bool covers(size_t at, uint16_t glyph) {
        const uint16_t format = u16(at), count = u16(at + 2);
        for (size_t i = 0; ok && i < count; ++i) {
            if (format == 1 && u16(at + 4 + 2 * i) == glyph) {
                return true;
            }
            if (format == 2 && u16(at + 4 + 6 * i) <= glyph && glyph <= u16(at + 6 + 6 * i)) {
                return true;
            }
        }
        return format != 1 && format != 2;
    }
    // The `count` coverage tables whose offsets (from `base`) start at `at`.
    bool anyCovers(size_t base, size_t at, size_t count, uint16_t glyph) {
        for (size_t i = 0; ok && i < count; ++i) {
            if (covers(base + u16(at + 2 * i), glyph)) {
                return true;
            }
        }
        return false;
    }
    // The glyph's class in the class definition table at `at`.
    uint16_t glyphClass(size_t at, uint16_t glyph) {
        const uint16_t format = u16(at);
        if (format == 1) {
            const uint16_t start = u16(at + 2), count = u16(at + 4);
            return glyph >= start && glyph - start < count ? u16(at + 6 + 2 * (glyph - start)) : 0;
        }
        const uint16_t ranges = u16(at + 2);
        for (size_t i = 0; ok && i < ranges; ++i) {
            if (u16(at + 4 + 6 * i) <= glyph && glyph <= u16(at + 6 + 6 * i)) {
                return u16(at + 8 + 6 * i);
            }
        }
        return 0;
    }
};

constexpr uint16_t ignoreBaseGlyphs = 0x2;
constexpr uint16_t markClass = 3;

// Contextual subtables by coverage (format 3) can be checked; glyph and class rules (formats 1
// and 2) can match the space by its class 0, so they say no.
bool contextTouches(Table& t, size_t at, uint16_t glyph) {
    if (t.u16(at) != 3) {
        return true;
    }
    return t.anyCovers(at, at + 6, t.u16(at + 2), glyph);
}

bool chainContextTouches(Table& t, size_t at, uint16_t glyph) {
    if (t.u16(at) != 3) {
        return true;
    }
    size_t list = at + 2;
    for (int part = 0; part < 3 && t.ok; ++part) { // backtrack, input, look-ahead
        const uint16_t count = t.u16(list);
        if (t.anyCovers(at, list + 2, count, glyph)) {
            return true;
        }
        list += 2 + 2 * size_t(count);
    }
    return false;
}

bool ligaturesTouch(Table& t, size_t at, uint16_t glyph) {
    if (t.covers(at + t.u16(at + 2), glyph)) {
        return true;
    }
    const uint16_t sets = t.u16(at + 4);
    for (size_t i = 0; i < sets && t.ok; ++i) {
        const size_t set = at + t.u16(at + 6 + 2 * i);
        const uint16_t ligatures = t.u16(set);
        for (size_t k = 0; k < ligatures && t.ok; ++k) {
            const size_t ligature = set + t.u16(set + 2 + 2 * k);
            const uint16_t components = t.u16(ligature + 2);
            for (size_t c = 1; c < components && t.ok; ++c) {
                if (t.u16(ligature + 2 + 2 * c) == glyph) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool substitutionTouches(Table& t, uint16_t type, size_t at, uint16_t glyph) {
    switch (type) {
    case 1: // single, multiple, alternate
    case 2:
    case 3:
        return t.covers(at + t.u16(at + 2), glyph);
    case 4:
        return ligaturesTouch(t, at, glyph);
    case 5:
        return contextTouches(t, at, glyph);
    case 6:
        return chainContextTouches(t, at, glyph);
    case 8: { // reverse chaining: its coverage, then backtrack and look-ahead coverages
        if (t.covers(at + t.u16(at + 2), glyph)) {
            return true;
        }
        const uint16_t backtrack = t.u16(at + 4);
        const size_t lookahead = at + 6 + 2 * size_t(backtrack);
        return t.anyCovers(at, at + 6, backtrack, glyph) ||
               t.anyCovers(at, lookahead + 2, t.u16(lookahead), glyph);
    }
    default:
        return true;
    }
}

bool positioningTouches(Table& t, uint16_t type, size_t at, uint16_t glyph) {
    switch (type) {
    case 1: // single adjustment, cursive attachment
    case 3:
        return t.covers(at + t.u16(at + 2), glyph);
    case 2: // pair adjustment: a second glyph moved too makes the next pair skip it
        return t.u16(at + 6) != 0;
    case 4: // mark attachments: only marks are placed
    case 5:
        return t.covers(at + t.u16(at + 2), glyph);
    case 6:
        return t.covers(at + t.u16(at + 2), glyph) || t.covers(at + t.u16(at + 4), glyph);
    case 7:
        return contextTouches(t, at, glyph);
    case 8:
        return chainContextTouches(t, at, glyph);
    default:
        return true;
    }
}

// Whether any lookup of the table can act on the glyph; `extension` is the table's extension
// lookup type, whose subtables point at a subtable of another type.
bool anyLookupTouches(std::string_view bytes, uint16_t extension, uint16_t glyph,
                      bool (*touches)(Table&, uint16_t, size_t, uint16_t)) {
    if (bytes.empty()) {
        return false;
    }
    Table t{bytes};
    const size_t list = t.u16(8);
    const uint16_t lookups = t.u16(list);
    for (size_t i = 0; i < lookups && t.ok; ++i) {
        const size_t lookup = list + t.u16(list + 2 + 2 * i);
        const uint16_t type = t.u16(lookup), flags = t.u16(lookup + 2),
                       subtables = t.u16(lookup + 4);
        if (flags & ignoreBaseGlyphs) {
            return true;
        }
        for (size_t k = 0; k < subtables && t.ok; ++k) {
            size_t at = lookup + t.u16(lookup + 6 + 2 * k);
            uint16_t subtableType = type;
            if (type == extension) {
                subtableType = t.u16(at + 2);
                at += t.u32(at + 4);
            }
            if (touches(t, subtableType, at, glyph)) {
                return true;
            }
        }
    }
    return !t.ok;
}

} // namespace

bool spaceOnlyPairKerns(std::string_view gsub, std::string_view gpos, std::string_view gdef,
                        uint16_t space) {
    if (space == 0) {
        return false;
    }
    if (!gdef.empty()) {
        Table t{gdef};
        const uint16_t classes = t.u16(4);
        if (!t.ok || (classes != 0 && t.glyphClass(classes, space) == markClass) || !t.ok) {
            return false;
        }
    }
    return !anyLookupTouches(gsub, 7, space, substitutionTouches) &&
           !anyLookupTouches(gpos, 9, space, positioningTouches);
}

} // namespace quillet
