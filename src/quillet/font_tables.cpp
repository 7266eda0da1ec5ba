#include "quillet/font_tables.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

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

// Whether the subtable can move a glyph other than a mark off its pen position: an x placement
// (or its device table) in an adjustment's values, or a cursive attachment.
bool movesPen(Table& t, uint16_t type, size_t at) {
    constexpr uint16_t xPlacement = 0x0001, xPlacementDevice = 0x0010;
    switch (type) {
    case 1:
        return (t.u16(at + 4) & (xPlacement | xPlacementDevice)) != 0;
    case 2:
        return ((t.u16(at + 4) | t.u16(at + 6)) & (xPlacement | xPlacementDevice)) != 0;
    case 4: // mark attachments place marks only
    case 5:
    case 6:
    case 7: // contextual ones call lookups that are checked in their own right
    case 8:
        return false;
    default:
        return true;
    }
}

// Marks the glyphs of the coverage table at `at`; false for a format it does not know.
bool markCoverage(Table& t, size_t at, std::vector<bool>& marked) {
    const uint16_t format = t.u16(at), count = t.u16(at + 2);
    if (format != 1 && format != 2) {
        return false;
    }
    for (size_t i = 0; i < count && t.ok; ++i) {
        if (format == 1) {
            marked[t.u16(at + 4 + 2 * i)] = true;
            continue;
        }
        for (uint32_t g = t.u16(at + 4 + 6 * i), last = t.u16(at + 6 + 6 * i); g <= last; ++g) {
            marked[g] = true;
        }
    }
    return t.ok;
}

bool markCoverages(Table& t, size_t base, size_t at, size_t count, std::vector<bool>& marked) {
    for (size_t i = 0; i < count && t.ok; ++i) {
        if (!markCoverage(t, base + t.u16(at + 2 * i), marked)) {
            return false;
        }
    }
    return t.ok;
}

// Marks what the subtable may change; with `contexts` also the glyphs its rules only look at.
bool markSubstitution(Table& t, uint16_t type, size_t at, std::vector<bool>& marked,
                      bool contexts) {
    switch (type) {
    case 1:
    case 2:
    case 3:
        return markCoverage(t, at + t.u16(at + 2), marked);
    case 4: {
        if (!markCoverage(t, at + t.u16(at + 2), marked)) {
            return false;
        }
        const uint16_t sets = t.u16(at + 4);
        for (size_t i = 0; i < sets && t.ok; ++i) {
            const size_t set = at + t.u16(at + 6 + 2 * i);
            const uint16_t ligatures = t.u16(set);
            for (size_t k = 0; k < ligatures && t.ok; ++k) {
                const size_t ligature = set + t.u16(set + 2 + 2 * k);
                const uint16_t components = t.u16(ligature + 2);
                for (size_t c = 1; c < components && t.ok; ++c) {
                    marked[t.u16(ligature + 2 + 2 * c)] = true;
                }
            }
        }
        return t.ok;
    }
    case 5:
        return t.u16(at) == 3 && (!contexts || markCoverages(t, at, at + 6, t.u16(at + 2), marked));
    case 6: {
        if (t.u16(at) != 3) {
            return false;
        }
        if (!contexts) {
            return true; // what its rules change, the lookups they call change
        }
        size_t list = at + 2;
        for (int part = 0; part < 3 && t.ok; ++part) {
            const uint16_t count = t.u16(list);
            if (!markCoverages(t, at, list + 2, count, marked)) {
                return false;
            }
            list += 2 + 2 * size_t(count);
        }
        return t.ok;
    }
    case 8: {
        const uint16_t backtrack = t.u16(at + 4);
        const size_t lookahead = at + 6 + 2 * size_t(backtrack);
        return markCoverage(t, at + t.u16(at + 2), marked) &&
               (!contexts || (markCoverages(t, at, at + 6, backtrack, marked) &&
                              markCoverages(t, at, lookahead + 2, t.u16(lookahead), marked)));
    }
    default:
        return false;
    }
}

} // namespace

namespace {

// What differs between the substitution and the positioning tables: the features the shaper
// turns on by itself for horizontal left-to-right text, and the lookup types of contextual rules
// (by glyphs, by chains of glyphs) and of extensions.
struct Kind {
    std::initializer_list<const char*> byDefault;
    uint16_t context, chainContext, extension;
};
const Kind substitutions{
    {"ccmp", "locl", "rlig", "rclt", "calt", "clig", "liga", "rvrn", "ltra", "ltrm"}, 5, 6, 7};
const Kind positionings{{"abvm", "blwm", "curs", "dist", "kern", "mark", "mkmk"}, 7, 8, 9};

bool appliedByDefault(const Kind& kind, std::string_view tag) {
    for (const char* t : kind.byDefault) {
        if (tag == t) {
            return true;
        }
    }
    return false;
}

// Where the lookup records of a contextual subtable (format 3) start, and how many there are.
std::pair<size_t, uint16_t> nestedLookups(const Kind& kind, Table& t, uint16_t type, size_t at) {
    if ((type != kind.context && type != kind.chainContext) || t.u16(at) != 3) {
        return {0, 0};
    }
    if (type == kind.context) {
        const uint16_t glyphs = t.u16(at + 2);
        return {at + 6 + 2 * size_t(glyphs), t.u16(at + 4)};
    }
    size_t list = at + 2;
    for (int part = 0; part < 3 && t.ok; ++part) {
        list += 2 + 2 * size_t(t.u16(list));
    }
    return {list + 2, t.u16(list)};
}

// The subtables of lookup `index`: its type and offset, through extensions.
template <class Visit>
bool eachSubtable(const Kind& kind, Table& t, size_t list, size_t index, Visit visit) {
    const size_t lookup = list + t.u16(list + 2 + 2 * index);
    const uint16_t type = t.u16(lookup), flags = t.u16(lookup + 2), subtables = t.u16(lookup + 4);
    if (flags & ignoreBaseGlyphs) {
        return false;
    }
    for (size_t k = 0; k < subtables && t.ok; ++k) {
        size_t at = lookup + t.u16(lookup + 6 + 2 * k);
        uint16_t subtableType = type;
        if (type == kind.extension) {
            subtableType = t.u16(at + 2);
            at += t.u32(at + 4);
        }
        if (!visit(subtableType, at)) {
            return false;
        }
    }
    return t.ok;
}

// The lookups the default features use, with those their contextual rules call; nothing when
// feature variations may swap features.
std::optional<std::vector<bool>> defaultLookups(const Kind& kind, Table& t, size_t list,
                                                uint16_t count) {
    if (t.u16(2) >= 1 && t.u32(10) != 0) {
        return std::nullopt;
    }
    std::vector<bool> used(count, false);
    std::vector<size_t> pending;
    const size_t features = t.u16(6);
    const uint16_t featureCount = t.u16(features);
    for (size_t i = 0; i < featureCount && t.ok; ++i) {
        const size_t record = features + 2 + 6 * i;
        if (record + 4 > t.bytes.size() || !appliedByDefault(kind, t.bytes.substr(record, 4))) {
            continue;
        }
        const size_t feature = features + t.u16(record + 4);
        const uint16_t indices = t.u16(feature + 2);
        for (size_t j = 0; j < indices && t.ok; ++j) {
            pending.push_back(t.u16(feature + 4 + 2 * j));
        }
    }
    while (!pending.empty() && t.ok) {
        const size_t index = pending.back();
        pending.pop_back();
        if (index >= count || used[index]) {
            continue;
        }
        used[index] = true;
        eachSubtable(kind, t, list, index, [&](uint16_t type, size_t at) {
            const auto [records, n] = nestedLookups(kind, t, type, at);
            for (size_t r = 0; r < n && t.ok; ++r) {
                pending.push_back(t.u16(records + 4 * r + 2));
            }
            return true;
        });
    }
    if (!t.ok) {
        return std::nullopt;
    }
    return used;
}

std::optional<std::vector<bool>> markGlyphs(std::string_view gsub, bool byDefaultOnly) {
    std::vector<bool> marked(65536, false);
    if (gsub.empty()) {
        return marked;
    }
    Table t{gsub};
    const size_t list = t.u16(8);
    const uint16_t lookups = t.u16(list);
    std::optional<std::vector<bool>> only;
    if (byDefaultOnly && !(only = defaultLookups(substitutions, t, list, lookups))) {
        return std::nullopt;
    }
    for (size_t i = 0; i < lookups && t.ok; ++i) {
        if (only && !(*only)[i]) {
            continue;
        }
        if (!eachSubtable(substitutions, t, list, i, [&](uint16_t type, size_t at) {
                return markSubstitution(t, type, at, marked, !byDefaultOnly);
            })) {
            return std::nullopt;
        }
    }
    if (!t.ok) {
        return std::nullopt;
    }
    return marked;
}

} // namespace

std::optional<std::vector<bool>> substitutableGlyphs(std::string_view gsub) {
    return markGlyphs(gsub, false);
}

std::optional<std::vector<bool>> glyphsChangedByDefault(std::string_view gsub) {
    return markGlyphs(gsub, true);
}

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
    const auto substituted = substitutableGlyphs(gsub);
    return substituted && !(*substituted)[space] &&
           !anyLookupTouches(gpos, 9, space, positioningTouches);
}

bool placesOnlyMarks(std::string_view gpos) {
    if (gpos.empty()) {
        return true;
    }
    Table t{gpos};
    const size_t list = t.u16(8);
    const uint16_t lookups = t.u16(list);
    const auto used = defaultLookups(positionings, t, list, lookups);
    if (!used) {
        return false;
    }
    for (size_t i = 0; i < lookups && t.ok; ++i) {
        if ((*used)[i] && !eachSubtable(positionings, t, list, i, [&](uint16_t type, size_t at) {
                return !movesPen(t, type, at);
            })) {
            return false;
        }
    }
    return t.ok;
}

} // namespace quillet
