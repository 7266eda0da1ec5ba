/*
 * Turns an element's tag and attributes into a record of named text properties and applies that
 * record to the settings of the current call. The record is either the element's own attributes,
 * with its style text merged in, or a small one built for tags that stand for a face or a shift.
 * Properties are applied in a fixed order, font and size first, because later lengths are worked
 * out from the size just set. The ascent is looked up last. A value that cannot be read mostly
 * leaves the current setting in place.
 */
#include "quillet/formatting.h"

#include "quillet/engine_support.h"
#include "quillet/line_layout.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace quillet {

namespace {

constexpr double pointInUnits = 4.0 / 3; // a point is 1/72 inch, a unit 1/96

const std::string* find(const Attributes& record, const char* name) {
    auto it = record.find(name);
    return it == record.end() ? nullptr : &it->second;
}

// Cuts the font name at its first hyphen before adding the suffix, so "Foo-Regular" with "-Bold"
// looks up "Foo-Bold" and not "Foo-Regular-Bold". Without an entry in the variations, the composed
// name itself is returned.
std::string variantName(const std::string& font, const char* suffix) {
    std::string name = font.substr(0, font.find('-')) + suffix;
    const auto& variations = fontVariations();
    auto it = variations.find(name);
    return it == variations.end() ? name : it->second;
}

// Merges "name: value; ..." of the style attribute into the attributes themselves.
void mergeStyleAttribute(Attributes& attr) {
    auto style = attr.find("style");
    if (style == attr.end()) {
        return;
    }
    // A copy, because the loop writes to attr and a property named "style" would otherwise replace
    // the text being parsed.
    const std::string text = style->second;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        std::string part = text.substr(start, end == std::string::npos ? end : end - start);
        size_t colon = part.find(':');
        if (colon != std::string::npos) {
            // The value ends at a second colon, so "a: b: c" sets a to "b". A later property
            // replaces an earlier one or an attribute of the same name.
            size_t more = part.find(':', colon + 1);
            std::string name = trimmed(part.substr(0, colon));
            std::string value = trimmed(
                part.substr(colon + 1, more == std::string::npos ? more : more - colon - 1));
            if (!name.empty() && !value.empty()) {
                attr[name] = value;
            }
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
}

std::optional<double> percentOfSize(const std::string& value, double size) {
    return applyPercent(value, size);
}

void applyCase(Settings& s, const std::string& value) {
    s.caseName = toLowerAscii(trimmed(value));
}

void applyFontName(Settings& s, const Attributes& record, const std::string& value) {
    s.font = trimmed(value);
    const std::string* variation = find(record, "fontvariation");
    // A record that sets a font without a variation clears the old one, so a bold or italic
    // element inside it starts from a plain face.
    s.fontvariation = variation ? std::optional<std::string>(*variation) : std::nullopt;
}

void applyWidth(Call& call, const std::string& value) {
    Settings& s = call.s;
    s.minLineCharCount = call.minCharCount;
    // This is both the reset value and the upper limit. If it is 400, a value that resolves to 500
    // still gives 400, and so does one that cannot be resolved.
    const double start = call.starting ? call.starting->width : call.callerWidth;
    if (value == "reset" || value == "r") {
        s.width = start;
        return;
    }
    std::string v = value;
    if (v.size() >= 2 && v.compare(v.size() - 2, 2, "px") == 0) {
        v.erase(v.size() - 2);
    }
    // A width narrows the lines; it never widens them past the block's.
    s.width = std::min(start, applyPercent(v, call.screenWidth).value_or(start));
}

} // namespace

// Hyphens and letter case are ignored, so "X-Large" and "xlarge" both give 1.5. Text that is no
// keyword, such as "12px", gives 1, which lets readLength multiply by the result unconditionally.
double sizeKeywordFactor(const std::string& value) {
    static const std::map<std::string, double> factors = {
        {"xxsmall", 0.55}, {"xsmall", 0.625}, {"small", 0.8},   {"medium", 1},
        {"large", 1.2},    {"xlarge", 1.5},   {"xxlarge", 2.55}};
    std::string key;
    for (char c : toLowerAscii(value)) {
        if (c != '-') {
            key += c;
        }
    }
    auto it = factors.find(key);
    return it == factors.end() ? 1 : it->second;
}

// Reads leading digits and scales them by a keyword or unit. "12pt" gives 16, "2em" with a default
// of 16 gives 32, and "large" has no digits, so it starts from 14 and gives 16.8. A result of 0
// returns the default, or nothing if there is none; callers use this to detect zero.
std::optional<double> readLength(const std::optional<std::string>& value,
                                 std::optional<double> defaultValue) {
    if (!value) {
        return std::nullopt;
    }
    const std::string v = trimmed(*value);
    size_t i = (!v.empty() && v[0] == '-') ? 1 : 0;
    size_t digitsEnd = i;
    while (digitsEnd < v.size() && v[digitsEnd] >= '0' && v[digitsEnd] <= '9') {
        ++digitsEnd;
    }
    double number = 14;
    if (digitsEnd > i) {
        number = std::strtod(v.substr(0, digitsEnd).c_str(), nullptr);
    }
    double result = number * sizeKeywordFactor(v);
    if (result == 0) {
        return defaultValue;
    }
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (v.size() >= 2 && isLetter(v[v.size() - 2]) && isLetter(v.back())) {
        const std::string unit = toLowerAscii(v.substr(v.size() - 2));
        if (unit == "pt") {
            result *= pointInUnits;
        } else if (unit == "em" && defaultValue) {
            result *= *defaultValue;
        }
    }
    return result;
}

namespace {

// A font size: a percentage is of the current size, anything else a length with the current size
// as its default. A negative size is refused.
std::optional<double> readFontSize(const std::string& value, double current) {
    const std::string v = trimmed(value);
    std::optional<double> size;
    if (!v.empty() && v.back() == '%') {
        if (auto percent = toNumber(std::string_view(v).substr(0, v.size() - 1))) {
            // With a current size of 20, "150%" gives 30 and "0%" keeps 20. An unreadable
            // percentage leaves size empty, and the callers then keep the current size.
            size = *percent == 0 ? current : current * *percent / 100;
        }
    } else {
        size = readLength(v, current);
    }
    if (size && *size < 0) {
        return std::nullopt;
    }
    return size;
}

// The align attribute of a paragraph, division or heading aligns its text, unless a text-align
// property says otherwise.
void alignAttributeAsTextAlign(const std::string& tag, Attributes& attr) {
    static const std::set<std::string> aligned = {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6"};
    auto align = attr.find("align");
    if (align == attr.end() || attr.count("text-align") || !aligned.count(tag)) {
        return;
    }
    const std::string value = toLowerAscii(trimmed(align->second));
    if (value == "left" || value == "right" || value == "center") {
        attr["text-align"] = value;
    }
}

// The record for the element: `attr` itself (merged with its style attribute), or one made in
// `made` for the elements that stand for a face or a shift.
const Attributes& recordFor(const Settings& s, const std::string& tag, Attributes& attr,
                            Attributes& made) {
    // The active variation decides the face, so nested elements combine: strong inside em gives
    // BoldItalic, and em inside BoldItalic stays BoldItalic. The returned reference points at attr
    // or made, so both must outlive its use.
    const bool bold = s.fontvariation == "Bold" || s.fontvariation == "BoldItalic";
    const bool italic = s.fontvariation == "Italic" || s.fontvariation == "BoldItalic";
    if (tag == "em" || tag == "i") {
        return made = bold ? Attributes{{"font", variantName(s.font, "-BoldItalic")},
                                        {"fontvariation", "BoldItalic"}}
                           : Attributes{{"font", variantName(s.font, "-Italic")},
                                        {"fontvariation", "Italic"}};
    }
    if (tag == "strong" || tag == "b") {
        return made = italic ? Attributes{{"font", variantName(s.font, "-BoldItalic")},
                                          {"fontvariation", "BoldItalic"}}
                             : Attributes{{"font", variantName(s.font, "-Bold")},
                                          {"fontvariation", "Bold"}};
    }
    if (tag == "font") {
        if (const std::string* name = find(attr, "name")) {
            attr["font"] = *name;
        }
        return attr;
    }
    if (tag == "sup") {
        return made = Attributes{{"scale", "70%"}, {"yOffset", "50%"}};
    }
    if (tag == "sub") {
        return made = Attributes{{"scale", "70%"}, {"yOffset", "-10%"}};
    }
    if (tag.empty()) {
        return made;
    }
    mergeStyleAttribute(attr);
    // Must follow the style merge, so that a text-align from the style attribute is already
    // present and wins over align.
    alignAttributeAsTextAlign(tag, attr);
    return attr;
}

} // namespace

// Returns a copy because the record may live in the local made. The settings are only read, but
// attr can be changed by the merge.
Attributes formattingRecord(const Settings& s, const std::string& tag, Attributes& attr) {
    Attributes made;
    return recordFor(s, tag, attr, made);
}

// Applies the record's properties in their fixed order.
static void applyRecord(Call& call, const Attributes& record) {
    Settings& s = call.s;
    if (const std::string* v = find(record, "font")) {
        applyFontName(s, record, *v);
    }
    if (const std::string* v = find(record, "font-family")) {
        applyFontName(s, record, *v);
    }
    if (const std::string* v = find(record, "yOffset")) {
        // Uses the size before scale changes it, so a raised or lowered element is shifted
        // relative to the surrounding text's size, not its own reduced one.
        s.yOffset += percentOfSize(*v, s.size).value_or(0);
    }
    if (const std::string* v = find(record, "scale")) {
        if (auto size = percentOfSize(*v, s.size)) {
            // Compares with the old size, so this has to come before the assignment below.
            if (*size < s.size) {
                s.currentXOffset += Settings::fontscaleChangeFudge;
            }
            s.size = *size;
        }
    }
    if (const std::string* v = find(record, "font-size")) {
        s.size = readFontSize(*v, s.size).value_or(s.size);
        // Only a keyword changes the line height here: "x-large" multiplies it by 1.5, while
        // "20px" has a factor of 1. An explicit line height in the same record is applied
        // afterwards and replaces the result.
        s.lineHeight *= sizeKeywordFactor(*v);
        s.minLineCharCount = call.minCharCount;
    } else if (const std::string* v = find(record, "size")) {
        s.size = readFontSize(*v, s.size).value_or(s.size);
        s.minLineCharCount = call.minCharCount;
    }
    for (const char* name : {"lineHeight", "line-height"}) {
        if (const std::string* v = find(record, name)) {
            s.lineHeight = readLength(*v, s.size).value_or(s.lineHeight);
        }
    }
    if (const std::string* v = find(record, "color")) {
        // Passes on just the text between the brackets, so "rgb(1,2,3)" is parsed as "1,2,3". A
        // value without brackets leaves the color unchanged.
        size_t open = v->find('('), close = v->rfind(')');
        if (open != std::string::npos && close != std::string::npos && close > open) {
            if (auto color = colorFromString(v->substr(open + 1, close - open - 1))) {
                s.color = *color;
            }
        }
    }
    if (const std::string* v = find(record, "width")) {
        applyWidth(call, *v);
    }
    if (const std::string* v = find(record, "case")) {
        applyCase(s, *v);
    }
    if (const std::string* v = find(record, "text-transform")) {
        applyCase(s, *v);
        if (s.caseName == "normal") {
            s.caseName = "none";
        }
    }
    // A spacing of 0 is the current size; an indent is never negative, and a text-indent of 0 is
    // none.
    struct LengthProperty {
        const char* name;
        double Settings::*field;
        bool indent, zeroIsNone;
    };
    const LengthProperty lengths[] = {{"margin-top", &Settings::spaceBefore, false, false},
                                      {"margin-bottom", &Settings::spaceAfter, false, false},
                                      {"text-indent", &Settings::firstLineIndent, true, true},
                                      {"margin-left", &Settings::leftIndent, true, false},
                                      {"margin-right", &Settings::rightIndent, true, false}};
    for (const LengthProperty& property : lengths) {
        const std::string* v = find(record, property.name);
        if (!v) {
            continue;
        }
        std::optional<double> length = readLength(*v, s.size);
        // The first call cannot tell zero from the current size, so a second one without a default
        // does. At size 20, a text-indent of "0" first gives 20, then nothing, and becomes 0.
        if (property.zeroIsNone && !readLength(*v)) {
            length = 0;
        }
        if (property.indent && length && *length < 0) {
            // Dropping the length keeps the field's previous value; a negative indent is not
            // turned into 0.
            length.reset();
        }
        s.*property.field = length.value_or(s.*property.field);
    }
    if (const std::string* v = find(record, "text-align")) {
        s.textAlignment = fixCapsForReferencePoint(*v);
        // Runs after the lengths, so right alignment also discards a text-indent set by the same
        // record.
        if (toLowerAscii(*v) == "right") {
            s.firstLineIndent = 0;
            s.currentFirstLineIndent = 0;
        }
        call.lineX = 0;
    }
}

void applyElementFormatting(Call& call, const std::string& tag, Attributes& attr) {
    // Declared here because the record may refer to it until applyRecord returns.
    Attributes made;
    applyRecord(call, recordFor(call.s, tag, attr, made));
    // Comes last, once the record's font and size are in the settings.
    lookUpAscent(call);
}

} // namespace quillet
