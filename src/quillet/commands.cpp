/*
 * Carries out the command lines of a text by changing the settings and line position in the shared
 * Call, where the paragraphs after them find the changes. runCommandLine splits the line into
 * fields and chooses by the first; an unknown command changes nothing.
 */
#include "quillet/commands.h"

#include "quillet/style_record.h"

#include <cmath>

namespace quillet {

namespace {

// The result has at least one field, even for an empty text, so the caller may read fields[0].
// "blank, 12" gives "blank" and "12".
std::vector<std::string> commandFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t a = 0, b = piece.size();
        while (a < b && isWhiteSpace(piece[a])) {
            ++a;
        }
        while (b > a && isWhiteSpace(piece[b - 1])) {
            --b;
        }
        fields.push_back(piece.substr(a, b - a));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// Positions count from 1 and the command is 1, so 2 is its first argument; 0 is not allowed.
std::optional<double> numberField(const std::vector<std::string>& fields, size_t position) {
    if (position > fields.size()) {
        return std::nullopt;
    }
    return toNumber(fields[position - 1]);
}

void resetToStart(Call& call) {
    Settings& s = call.s;
    if (call.starting) {
        s.font = call.starting->font;
        s.size = call.starting->size;
        s.lineHeight = call.starting->lineHeight;
        s.color = call.starting->color;
        s.width = call.starting->width;
    }
    s.textAlignment = "Left";
    // Only the horizontal position is reset; lineY stays, so text goes on below what is already
    // laid out.
    call.lineX = 0;
    s.currentFirstLineIndent = s.firstLineIndent;
    s.leftIndent = 0;
    s.rightIndent = 0;
}

} // namespace

void runCommandLine(Call& call, const std::string& line) {
    // The caller has checked for the leading "###", which is cut off here.
    const std::vector<std::string> fields = commandFields(line.substr(3));
    const std::string& command = fields[0];
    if (command == "reset") {
        resetToStart(call);
    } else if (command == "style") {
        const std::string name = fields.size() > 1 && !fields[1].empty() ? fields[1] : "MISSING";
        applyStyleOrWarn(call, name);
    } else if (command == "set") {
        applyStyleRecord(call, fields);
    } else if (command == "textalign") {
        if (fields.size() > 1 && !fields[1].empty()) {
            applyAlignment(call, fields[1]);
        }
    } else if (command == "blank") {
        call.lineY += numberField(fields, 2).value_or(call.s.lineHeight);
    } else if (command == "setline") {
        if (auto x = numberField(fields, 2)) {
            call.lineX = *x;
        }
        if (auto y = numberField(fields, 3)) {
            call.lineY = *y;
        }
        if (auto n = numberField(fields, 4)) {
            call.lineY = std::floor(call.s.lineHeight * (*n - 1));
        }
    }
}

} // namespace quillet
