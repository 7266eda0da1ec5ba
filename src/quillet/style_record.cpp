/*
 * Applies text styles, held as lists of strings, to the settings of a layout call. applyNamedStyle
 * looks a style up and hands its record to applyStyleRecord, which reads fields by position and
 * leaves a setting alone when its field is missing or empty. Alignment goes last because it can
 * override an indent from the same record.
 */
#include "quillet/style_record.h"

#include "platform/log.h"

namespace quillet {

namespace {

// Positions count from 1, so 2 reads record[1] and 0 must not be passed.
const std::string* field(const std::vector<std::string>& record, size_t position) {
    if (position > record.size() || record[position - 1].empty()) {
        return nullptr;
    }
    return &record[position - 1];
}

void setNumber(double& target, const std::string* text) {
    if (text) {
        if (auto number = toNumber(*text)) {
            target = *number;
        }
    }
}

void applyColor(Call& call, const std::vector<std::string>& record) {
    const std::string *red = field(record, 5), *green = field(record, 6), *blue = field(record, 7);
    // Red, green and blue must all be present and numeric, or the old color stays whole, alpha
    // included.
    if (!red || !green || !blue) {
        return;
    }
    auto r = toNumber(*red), g = toNumber(*green), b = toNumber(*blue);
    if (!r || !g || !b) {
        return;
    }
    double alpha = 255;
    if (const std::string* opacity = field(record, 9)) {
        alpha = applyPercent(*opacity, 255).value_or(255);
    }
    call.s.color = Color{*r, *g, *b, alpha};
}

void applyWidth(Call& call, const std::string& value) {
    // The width for a reset, and the fallback when applyPercent gives no value.
    const double start = call.starting ? call.starting->width : call.callerWidth;
    call.s.minLineCharCount = call.minCharCount;
    if (value == "reset" || value == "r") {
        call.s.width = start;
        return;
    }
    call.s.width = applyPercent(value, call.screenWidth).value_or(start);
}

} // namespace

void applyAlignment(Call& call, const std::string& alignment) {
    call.s.textAlignment = fixCapsForReferencePoint(alignment);
    // Right-aligned text loses its first-line indent, both the setting and the value now in use.
    if (toLowerAscii(alignment) == "right") {
        call.s.firstLineIndent = 0;
        call.s.currentFirstLineIndent = 0;
    }
    call.lineX = 0;
}

void applyStyleRecord(Call& call, const std::vector<std::string>& record) {
    Settings& s = call.s;
    if (const std::string* font = field(record, 2)) {
        s.font = trimmed(*font);
    }
    if (const std::string* size = field(record, 3)) {
        if (auto number = toNumber(*size)) {
            s.size = *number;
            s.minLineCharCount = call.minCharCount;
        }
    }
    setNumber(s.lineHeight, field(record, 4));
    applyColor(call, record);
    if (const std::string* width = field(record, 8)) {
        applyWidth(call, *width);
    }
    if (const std::string* caseName = field(record, 10)) {
        s.caseName = toLowerAscii(trimmed(*caseName));
        if (s.caseName == "all_caps") {
            s.caseName = "uppercase";
        }
    }
    setNumber(s.spaceBefore, field(record, 12));
    setNumber(s.spaceAfter, field(record, 13));
    setNumber(s.firstLineIndent, field(record, 14));
    setNumber(s.leftIndent, field(record, 15));
    setNumber(s.rightIndent, field(record, 16));
    // Runs after field 14, so a right-aligned record ends without a first-line indent whatever
    // that field holds.
    if (const std::string* alignment = field(record, 11)) {
        applyAlignment(call, *alignment);
    }
}

bool applyNamedStyle(Call& call, const std::string& name) {
    // Without a style table, or with an unknown name, the settings stay untouched.
    if (!call.styles) {
        return false;
    }
    auto it = call.styles->find(name);
    if (it == call.styles->end()) {
        return false;
    }
    applyStyleRecord(call, it->second);
    return true;
}

void applyStyleOrWarn(Call& call, const std::string& name) {
    // A missing style does not stop the layout: the call is marked as warned and keeps its present
    // settings.
    if (!applyNamedStyle(call, name)) {
        call.warned = true;
        platform::log("WARNING: tovik.autoWrappedText tried to use a missing text style (" + name +
                      ")");
    }
}

} // namespace quillet
