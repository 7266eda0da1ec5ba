/*
 * Takes a snapshot of the formatting part of a Settings and later writes it back over the same or
 * another one. The round trip is not exact for two fields, the case name and the font variation.
 */
#include "quillet/settings.h"

namespace quillet {

SavedSettings saveSettings(const Settings& s) {
    // Values are matched by position, so their order must follow the members of SavedSettings. The
    // case name "all_caps" is stored as "uppercase", so a restore gives "uppercase".
    return SavedSettings{s.font,
                         s.fontvariation,
                         s.size,
                         s.minLineCharCount,
                         s.lineHeight,
                         s.color,
                         s.width,
                         s.caseName == "all_caps" ? std::string("uppercase") : s.caseName,
                         s.spaceBefore,
                         s.spaceAfter,
                         s.firstLineIndent,
                         s.leftIndent,
                         s.rightIndent,
                         s.textAlignment,
                         s.yOffset,
                         s.insideBlock,
                         s.preformatted};
}

void restoreSettings(Settings& s, const SavedSettings& saved) {
    s.font = saved.font;
    // A snapshot with no variation leaves the current one in place, while the other fields are
    // overwritten.
    if (saved.fontvariation) {
        s.fontvariation = saved.fontvariation;
    }
    s.size = saved.size;
    s.minLineCharCount = saved.minLineCharCount;
    s.lineHeight = saved.lineHeight;
    s.color = saved.color;
    s.width = saved.width;
    s.caseName = saved.caseName;
    s.spaceBefore = saved.spaceBefore;
    s.spaceAfter = saved.spaceAfter;
    s.firstLineIndent = saved.firstLineIndent;
    s.leftIndent = saved.leftIndent;
    s.rightIndent = saved.rightIndent;
    s.textAlignment = saved.textAlignment;
    s.yOffset = saved.yOffset;
    s.insideBlock = saved.insideBlock;
    s.preformatted = saved.preformatted;
}

} // namespace quillet
