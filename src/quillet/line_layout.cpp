#include "quillet/line_layout.h"

#include "quillet/element_walk.h"
#include "quillet/engine_support.h"
#include "quillet/formatting.h"
#include "quillet/html.h"
#include "quillet/layout_cache.h"
#include "quillet/style_record.h"
#include "quillet/word_split.h"
#include "quillet/word_widths.h"
#include "tovik/text.h"

#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

// The white space at a line's start goes, unless the text is preformatted.
std::string_view lineStart(const Settings& s, std::string_view text) {
    if (s.preformatted) {
        return text;
    }
    size_t start = 0;
    while (start < text.size() && isWhiteSpace(text[start])) {
        ++start;
    }
    return text.substr(start);
}

std::string_view trimRight(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && isWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(0, end);
}

std::string applyCase(const Settings& s, std::string text) {
    if (s.caseName.empty() || s.caseName == "none") {
        return text;
    }
    return tovik::setCase(s.caseName, text);
}

double availableWidth(const Settings& s) {
    return s.width - s.leftIndent - s.rightIndent - s.currentFirstLineIndent;
}

bool hasMaxAdvance(const Call& call) {
    return call.paragraph->fontInfo.hasMaxHorizontalAdvance;
}

// Makes the piece in the current formatting, places it at (lineX, lineY), records the line
// for the cache and finishes a link piece. Returns the text object's width.
double placeText(Call& call, const std::string& shown) {
    Settings& s = call.s;
    auto piece = makeTextPiece(call, shown, s.font, s.size, s.color);
    LayoutNode* textObject = piece->children.front().get();
    const double width = textObject->width;
    const bool isFirstLine = s.isFirstLine, elementOnFirstLine = s.elementOnFirstLine;
    const double xInLine = call.lineX + s.currentXOffset;
    LayoutNode* placed =
        placeOnLine(call, std::move(piece), call.lineX, call.lineY, s.textAlignment);
    recordPlacedLine(call,
                     PlacedLine{shown, xInLine, placed->y, width, isFirstLine, elementOnFirstLine});
    if (call.link) {
        finishLinkPiece(call, placed, textObject, shown);
    }
    Paragraph& p = *call.paragraph;
    if (!p.linePieces.empty() && p.linePieces.back().line != p.lineIndex) {
        p.linePieces.clear();
    }
    p.linePieces.push_back(
        LinePiece{placed, shown, width, call.currentAscent, s.yOffset, call.runCount, p.lineIndex});
    return width;
}

void firstLineIndentForBrokenLine(Settings& s) {
    if (s.isFirstLine) {
        s.isFirstLine = false;
        s.currentFirstLineIndent = s.firstLineIndent;
        return;
    }
    s.currentFirstLineIndent = 0;
}

void placeBrokenLine(Call& call) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    p.currentLineHeight = s.lineHeight;
    firstLineIndentForBrokenLine(s);
    std::string_view text = p.pending;
    const bool atMargin = p.renderTextFromMargin;
    if (atMargin) {
        if (s.textAlignment == "Left") {
            text = lineStart(s, text);
        }
        s.currentXOffset = 0;
    } else {
        s.currentFirstLineIndent = 0;
    }
    const std::string shown = applyCase(s, std::string(trimRight(text)));
    if (atMargin) {
        ++p.lineIndex;
    }
    placeText(call, shown);
    ++p.lineIndex;
    s.currentFirstLineIndent = 0;
    if (!hasMaxAdvance(call)) {
        s.minLineCharCount = double(shown.size());
    }
    p.renderTextFromMargin = true;
    s.currentXOffset = 0;
    call.lineY += p.currentLineHeight;
    s.elementOnFirstLine = false;
    p.placed.clear();
}

void placeOverlongLine(Call& call, const std::string& shown) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    p.currentLineHeight = s.lineHeight;
    firstLineIndentForBrokenLine(s);
    s.currentXOffset = 0;
    ++p.lineIndex;
    placeText(call, shown);
    ++p.lineIndex;
    s.currentFirstLineIndent = 0;
    call.lineY += p.currentLineHeight;
    s.elementOnFirstLine = false;
    p.renderTextFromMargin = true;
    s.currentXOffset = 0;
}

void placeFinalPiece(Call& call) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    p.currentLineHeight = s.lineHeight;
    if (s.isFirstLine) {
        s.currentFirstLineIndent = s.firstLineIndent;
    } else if (!s.elementOnFirstLine) {
        s.currentFirstLineIndent = 0;
    }
    std::string_view text = p.pending;
    const bool atMargin = p.renderTextFromMargin;
    if (atMargin) {
        text = lineStart(s, text);
        s.currentXOffset = 0;
    } else if (!s.elementOnFirstLine) {
        s.currentFirstLineIndent = 0;
    }
    const std::string shown = applyCase(s, std::string(text));
    if (atMargin && !s.isFirstLine) {
        ++p.lineIndex;
    }
    const double width = placeText(call, shown);
    s.currentXOffset += width;
    p.placed += shown;
    s.isFirstLine = false;
    p.renderTextFromMargin = false;
    p.pending.clear();
}

// Room left for what the characters' advances and their neighbours' adjustments do not tell
// (shaping across more than two characters), in units of the font size, both ways.
constexpr double boundSlack = 0.25;

// Bytes of the UTF-8 character that starts with `lead`; 0 for a character the estimate does not
// cover (four-byte characters come in pairs of code units, stray bytes are not characters).
size_t characterLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    return 0;
}

// The width of `text` in the current font and size as its characters' advances and the
// adjustments of each pair of neighbours add up; `before` is the character the text follows on
// the line, if any. Nothing for a text with characters the estimate does not cover.
std::optional<double> advanceSum(Call& call, std::string_view text, std::string_view before = {}) {
    const Settings& s = call.s;
    if (!fitShortcutOn()) {
        return std::nullopt;
    }
    AdvanceTable& table = advanceTable(s.font, s.size);
    double sum = 0;
    std::string_view previous = before;
    for (size_t at = 0; at < text.size();) {
        const size_t length = characterLength(static_cast<unsigned char>(text[at]));
        if (length == 0 || at + length > text.size()) {
            return std::nullopt;
        }
        const std::string_view character = text.substr(at, length);
        bool measured = false;
        sum += table.advance(character, measured);
        call.measures += measured;
        if (!previous.empty()) {
            sum += table.pairAdjustment(previous, character, measured);
            call.measures += measured;
        }
        previous = character;
        at += length;
    }
    return sum;
}

// The last character of `text`; empty when it is not one the estimate covers.
std::string_view lastCharacter(std::string_view text) {
    size_t start = text.size();
    while (start > 0 && text.size() - start < 3 &&
           (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
    }
    if (start == 0) {
        return {};
    }
    --start;
    const size_t length = characterLength(static_cast<unsigned char>(text[start]));
    return length == text.size() - start ? text.substr(start) : std::string_view();
}

bool extends(std::string_view text, const LastMeasure& last, const Settings& s) {
    return !last.text.empty() && last.size == s.size && last.font == s.font &&
           text.size() >= last.text.size() && text.compare(0, last.text.size(), last.text) == 0;
}

// An estimate of the width of `text` in the current font and size: the width last measured or
// estimated when `text` extends that text (the longer of the two), plus what the added
// characters add.
std::optional<double> widthEstimate(Call& call, std::string_view text) {
    Paragraph& p = *call.paragraph;
    const Settings& s = call.s;
    const LastMeasure* from = extends(text, p.lastMeasure, s) ? &p.lastMeasure : nullptr;
    if (extends(text, p.lastEstimate, s) &&
        (!from || p.lastEstimate.text.size() > from->text.size())) {
        from = &p.lastEstimate;
    }
    std::optional<double> estimate;
    if (!from) {
        estimate = advanceSum(call, text);
    } else if (const std::string_view before = lastCharacter(from->text); !before.empty()) {
        if (auto added = advanceSum(call, text.substr(from->text.size()), before)) {
            estimate = from->width + *added;
        }
    }
    if (estimate) {
        LastMeasure& last = p.lastEstimate;
        last.text.assign(text);
        last.width = *estimate;
        if (last.size != s.size || last.font != s.font) {
            last.font = s.font;
            last.size = s.size;
        }
    }
    return estimate;
}

// Whether the text, as a line would show it, fits the available width; the layout state is
// updated as a measurement updates it. A fit or an overflow that the estimate already proves,
// beyond the slack, is not measured, so the answer is the one measuring gives.
bool candidateFits(Call& call, const std::string& candidate) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    std::string_view text = candidate;
    if (p.renderTextFromMargin) {
        if (s.textAlignment == "Right") {
            text = trimRight(text);
        } else if (s.textAlignment == "Center") {
            text = lineStart(s, trimRight(text));
        } else {
            text = lineStart(s, text);
        }
        s.currentFirstLineIndent = s.elementOnFirstLine ? s.firstLineIndent : 0;
    }
    s.currentWidth = availableWidth(s);
    const double offset = p.renderTextFromMargin ? 0 : s.currentXOffset;
    const double limit = s.currentWidth * fitTolerance;
    if (fitShortcutOn()) {
        if (auto composed = wordWidths(s.font, s.size).compose(text)) {
            return *composed + offset <= limit;
        }
    }
    if (auto estimate = widthEstimate(call, text)) {
        const double slack = boundSlack * s.size;
        if (*estimate + slack + offset <= limit) {
            return true;
        }
        if (*estimate - slack + offset > limit) {
            return false;
        }
    }
    LastMeasure& last = p.lastMeasure;
    last.text.assign(text);
    last.width = call.measureWidth(last.text);
    last.font = s.font;
    last.size = s.size;
    return last.width + offset <= limit;
}

// The start word of the run's most recent broken line; measured only when its estimate cannot
// settle a comparison. The short words held back for the next word are kept as they came.
struct RunState {
    bool hasStartWord = false; // before the first break the width is 0
    std::string startWord;
    std::optional<double> width;
    std::vector<Word> held;
};

bool startWordFits(Call& call, RunState& run, double limit) {
    if (!run.hasStartWord) {
        return 0 <= limit;
    }
    if (!run.width && fitShortcutOn()) {
        run.width = wordWidths(call.s.font, call.s.size).compose(run.startWord);
    }
    if (!run.width) {
        if (auto estimate = advanceSum(call, run.startWord)) {
            const double slack = boundSlack * call.s.size;
            if (*estimate + slack <= limit) {
                return true;
            }
            if (*estimate - slack > limit) {
                return false;
            }
        }
        run.width = call.measureWidth(run.startWord);
    }
    return *run.width <= limit;
}

// The end of the character that starts at `at`, with the combining marks that follow it.
size_t characterEnd(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    do {
        ++at;
    } while (at < text.size() && (byte(at) & 0xC0) == 0x80);
    while (at + 1 < text.size() &&
           (byte(at) == 0xCC || (byte(at) == 0xCD && byte(at + 1) < 0xB0))) {
        at += 2;
    }
    return at;
}

// The byte after the most characters of `text` that, shown in the current format and followed
// by `suffix`, fit `limit`; at least one character, so that every line takes something. The
// widths are measured for a number of characters doubling until one does not fit, then for
// the halves of the gap, so a cut costs measures of about twice the line.
size_t fittingPrefix(Call& call, std::string_view text, std::string_view suffix, double limit) {
    const Settings& s = call.s;
    auto widthTo = [&](size_t end) {
        std::string probe = applyCase(s, std::string(text.substr(0, end)));
        probe.append(suffix);
        ++call.measures;
        return measureText(s.font, s.size, probe).width;
    };
    std::vector<size_t> ends{characterEnd(text, 0)}; // ends[i]: the end of i + 1 characters
    auto endOf = [&](size_t count) {
        while (ends.size() < count && ends.back() < text.size()) {
            ends.push_back(characterEnd(text, ends.back()));
        }
        return ends[std::min(count, ends.size()) - 1];
    };
    if (ends[0] >= text.size()) {
        return text.size();
    }
    size_t good = 1, bad = 0; // numbers of characters that fit, and that do not
    for (size_t count = 2;; count *= 2) {
        const size_t end = endOf(count);
        const size_t have = std::min(count, ends.size());
        if (widthTo(end) > limit) {
            bad = have;
            break;
        }
        good = have;
        if (end >= text.size()) {
            return text.size();
        }
    }
    while (bad - good > 1) {
        const size_t middle = (good + bad) / 2;
        (widthTo(ends[middle - 1]) > limit ? bad : good) = middle;
    }
    return ends[good - 1];
}

// Places the characters of a word wider than the line on lines of their own, each filled to
// the width; gives back the end of the word, which fits a line.
std::string placeOverWide(Call& call, std::string_view word) {
    Settings& s = call.s;
    while (true) {
        const double indent = s.isFirstLine ? s.firstLineIndent : 0;
        const double limit = (s.width - s.leftIndent - s.rightIndent - indent) * fitTolerance;
        const size_t cut = fittingPrefix(call, word, {}, limit);
        if (cut >= word.size()) {
            return std::string(word);
        }
        placeOverlongLine(call, applyCase(s, std::string(word.substr(0, cut))));
        word.remove_prefix(cut);
    }
}

double pieceWidth(const std::string& font, double size, const std::string& text) {
    return fitShortcutOn() ? wordWidths(font, size).width(text)
                           : measureText(font, size, text).width;
}

// Shows `text` in a piece made by makeTextPiece (and finishLinkPiece), `width` wide.
void setPieceText(LayoutNode& piece, const std::string& text, double width) {
    for (auto& child : piece.children) {
        if (child->kind == NodeKind::text) {
            child->text = text;
            child->width = width;
        } else if (child->rule) {
            child->width = width; // a link's underline
        } else if (piece.link && child == piece.children.front()) {
            child->width = std::max(0.0, width - 2); // a link's touch area
        } else if (!child->marker) {
            child->width = width; // the testing box
        }
    }
}

// A piece showing another part of `piece`'s text in its format, the same link's when a link's.
std::unique_ptr<LayoutNode> pieceLike(const LayoutNode& piece, const std::string& text,
                                      double width) {
    auto made = makeGroup(piece.ref);
    for (const auto& child : piece.children) {
        made->add(copyTree(*child));
    }
    made->link = piece.link;
    setPieceText(*made, text, width);
    return made;
}

const LayoutNode* textOf(const LayoutNode& piece) {
    for (const auto& child : piece.children) {
        if (child->kind == NodeKind::text) {
            return child.get();
        }
    }
    return nullptr;
}

std::unique_ptr<LayoutNode> detach(LayoutNode& group, const LayoutNode* child) {
    for (auto it = group.children.begin(); it != group.children.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<LayoutNode> out = std::move(*it);
            group.children.erase(it);
            return out;
        }
    }
    return nullptr;
}

// When `next` starts a run against the end of the line being filled with no break opportunity
// between them, the pieces since the line's last break opportunity go to a new line, where the
// run continues them; false (and nothing moved) when no break opportunity comes before them.
bool carryGluedPieces(Call& call, std::string_view next) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    std::vector<LinePiece>& pieces = p.linePieces;
    if (p.renderTextFromMargin || pieces.empty() || pieces.back().line != p.lineIndex ||
        next.empty() || isWhiteSpace(next.front()) ||
        lastBreakOpportunity(pieces.back().text) == pieces.back().text.size() ||
        breaksBetweenLetters(pieces.back().text, next)) {
        return false;
    }
    // The first piece that goes, and where its text is cut (0: it goes whole).
    size_t first = pieces.size(), cut = 0;
    for (size_t i = pieces.size(); i-- > 0;) {
        const size_t opportunity = lastBreakOpportunity(pieces[i].text);
        if (opportunity == pieces[i].text.size()) {
            first = i + 1;
            break;
        }
        if (opportunity > 0) {
            first = i;
            cut = opportunity;
            break;
        }
        if (i > 0 && breaksBetweenLetters(pieces[i - 1].text, pieces[i].text)) {
            first = i;
            break;
        }
    }
    if (first >= pieces.size() || (first == 0 && cut == 0)) {
        return false;
    }
    LayoutNode* oldLine = p.lines[p.lineIndex].group;
    std::vector<LinePiece> carried(pieces.begin() + long(first), pieces.end());
    pieces.erase(pieces.begin() + long(first), pieces.end());
    std::vector<std::unique_ptr<LayoutNode>> moving;
    std::string keptText;
    double keptWidth = 0;
    for (size_t i = 0; i < carried.size(); ++i) {
        LinePiece& piece = carried[i];
        const LayoutNode* text = textOf(*piece.piece);
        const std::string tail = piece.text.substr(cut);
        keptText = std::string(trimRight(std::string_view(piece.text).substr(0, cut)));
        if (i == 0 && cut > 0 && !keptText.empty()) {
            keptWidth = pieceWidth(text->font, text->size, keptText);
            piece.width = pieceWidth(text->font, text->size, tail);
            moving.push_back(pieceLike(*piece.piece, tail, piece.width));
            setPieceText(*piece.piece, keptText, keptWidth);
            pieces.push_back(piece);
            pieces.back().text = keptText;
            pieces.back().width = keptWidth;
        } else {
            if (i == 0 && cut > 0) {
                piece.width = pieceWidth(text->font, text->size, tail);
                setPieceText(*piece.piece, tail, piece.width);
            }
            moving.push_back(detach(*oldLine, piece.piece));
        }
        piece.text = tail;
        cut = 0;
    }
    const bool splitFirst = pieces.size() > first;
    // The line left stays where its last piece put it.
    for (const LinePiece& piece : pieces) {
        recordLineY(call, piece.run, oldLine->y);
    }
    // The line left ends as a broken line does, without the white space after its last word.
    if (!splitFirst && !pieces.empty()) {
        LinePiece& last = pieces.back();
        const std::string trimmed(trimRight(last.text));
        if (trimmed.size() < last.text.size() && !trimmed.empty()) {
            const LayoutNode* text = textOf(*last.piece);
            last.text = trimmed;
            last.width = pieceWidth(text->font, text->size, trimmed);
            setPieceText(*last.piece, trimmed, last.width);
            recordShownText(call, last.run, trimmed, last.width);
        }
    }
    // The new line, as a broken line starts one.
    p.currentLineHeight = s.lineHeight;
    call.lineY += p.currentLineHeight;
    ++p.lineIndex;
    s.currentFirstLineIndent = 0;
    s.isFirstLine = false;
    s.elementOnFirstLine = false;
    s.currentWidth = availableWidth(s);
    const double ascent = call.currentAscent, yOffset = s.yOffset;
    double offset = 0;
    p.placed.clear();
    for (size_t i = 0; i < carried.size(); ++i) {
        LinePiece& piece = carried[i];
        call.currentAscent = piece.ascent;
        s.yOffset = piece.yOffset;
        s.currentXOffset = offset;
        LayoutNode* placed =
            placeOnLine(call, std::move(moving[i]), call.lineX, call.lineY, s.textAlignment);
        if (placed->link) {
            (*placed->link->attr)["text"] = piece.text;
        }
        recordMovedLine(call, piece.run,
                        PlacedLine{piece.text, call.lineX + offset, placed->y, piece.width},
                        i == 0 && splitFirst, keptText, keptWidth);
        piece.piece = placed;
        piece.line = p.lineIndex;
        offset += piece.width;
        p.placed += piece.text;
    }
    call.currentAscent = ascent;
    s.yOffset = yOffset;
    s.currentXOffset = offset;
    p.renderTextFromMargin = false;
    pieces = std::move(carried);
    return true;
}

void breakLine(Call& call, RunState& run, std::string_view word, std::string_view separator) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    std::string startWord = p.shortword;
    startWord.append(word);
    // A hyphen goes with the part before it.
    size_t hyphens = 0;
    while (hyphens < separator.size() && separator[hyphens] == '-') {
        ++hyphens;
    }
    std::string_view space = separator.substr(hyphens);
    double available = s.currentWidth;
    if (!p.pending.empty()) {
        placeBrokenLine(call);
        run.hasStartWord = true;
        run.startWord = startWord;
        run.width.reset();
        s.currentFirstLineIndent = s.elementOnFirstLine ? s.firstLineIndent : 0;
        s.currentWidth = availableWidth(s);
    } else {
        run.hasStartWord = true;
        run.startWord = startWord;
        run.width.reset();
        if (startWordFits(call, run, available * fitTolerance) &&
            carryGluedPieces(call, startWord)) {
            available = s.currentWidth;
        } else {
            p.renderTextFromMargin = true;
            s.currentXOffset = 0;
            call.lineY += p.currentLineHeight;
            s.elementOnFirstLine = false;
        }
    }
    if (startWordFits(call, run, available * fitTolerance)) {
        p.pending = startWord;
        p.pending.append(separator);
    } else {
        startWord.append(separator.substr(0, hyphens));
        p.pending = placeOverWide(call, startWord);
        p.pending.append(space);
    }
    if (!hasMaxAdvance(call)) {
        s.minLineCharCount = std::max(1.0, s.minLineCharCount - 20);
    }
}

// Lays out a word after which a line may end: on the line when it fits, else on the next.
void placeWord(Call& call, RunState& run, const Word& w, std::string candidate) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    if (candidateFits(call, candidate)) {
        p.pending = std::move(candidate);
    } else if (s.maxHeight == 0 || call.lineY <= s.maxHeight - p.currentLineHeight) {
        breakLine(call, run, w.word, w.separator);
    }
    p.shortword.clear();
}

std::string candidateFor(Call& call, const Word& w) {
    const Paragraph& p = *call.paragraph;
    std::string candidate = p.pending;
    candidate += p.shortword;
    candidate.append(w.word);
    candidate.append(w.separator);
    return applyCase(call.s, std::move(candidate));
}

// Short words wait for the next word, so that a line does not end with one, while the words
// waiting fit a line: beyond that each of them may end a line.
void holdShortWord(Call& call, RunState& run, const Word& w) {
    Paragraph& p = *call.paragraph;
    p.shortword.append(w.word);
    p.shortword.append(w.separator);
    run.held.push_back(w);
    if (run.held.size() < 2) {
        return;
    }
    const std::string_view waiting = trimRight(p.shortword);
    std::optional<double> width = wordWidths(call.s.font, call.s.size).compose(waiting);
    if (!width) {
        width = advanceSum(call, waiting);
    }
    if (!width || *width <= availableWidth(call.s) * fitTolerance) {
        return;
    }
    std::vector<Word> held = std::move(run.held);
    run.held.clear();
    p.shortword.clear();
    for (size_t i = 0; i + 1 < held.size(); ++i) {
        placeWord(call, run, held[i], candidateFor(call, held[i]));
    }
    p.shortword.append(held.back().word);
    p.shortword.append(held.back().separator);
    run.held.push_back(held.back());
}

void layOutWord(Call& call, RunState& run, const Word& w) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    std::string candidate = candidateFor(call, w);
    if (double(p.placed.size() + candidate.size()) <= s.minLineCharCount) {
        p.pending = std::move(candidate);
        p.shortword.clear();
        run.held.clear();
        return;
    }
    if (double(w.word.size()) < s.minWordLen) {
        holdShortWord(call, run, w);
        return;
    }
    run.held.clear();
    placeWord(call, run, w, std::move(candidate));
}

void alignLines(Paragraph& p) {
    for (auto& [index, line] : p.lines) {
        LayoutNode* group = line.group;
        if (line.textAlignment == "Right") {
            group->ref = RefPoint::bottomRight;
            group->x = line.currentWidth + line.leftIndent + line.firstLineIndent;
        } else if (line.textAlignment == "Center") {
            group->ref = RefPoint::bottomCenter;
            group->x = line.leftIndent + line.firstLineIndent + line.currentWidth / 2;
        } else {
            group->x = line.leftIndent + line.firstLineIndent;
        }
    }
}

} // namespace

bool fitShortcutOn() {
    return engineOptionsInUse().fitShortcut;
}

const std::array<double, 3>& lineMetrics(Call& call, const std::string& font, double size) {
    auto& sizes = call.ascents[font];
    auto it = sizes.find(size);
    if (it != sizes.end()) {
        return it->second;
    }
    FontInfo info = fontInfoFor(font);
    ++call.measures; // the probe of the line height, which needs no text shaped
    const double height = lineHeightOf(font, size);
    return sizes[size] = {height + size * info.descent, size * info.descent, size * info.ascent};
}

void lookUpAscent(Call& call) {
    call.currentAscent = lineMetrics(call, call.s.font, call.s.size)[2];
}

std::string cutToWidth(Call& call, const std::string& text) {
    Settings& s = call.s;
    const double indent = s.isFirstLine ? s.firstLineIndent : 0;
    const double limit = s.width - s.leftIndent - s.rightIndent - indent;
    const std::string ellipsis = "\u2026";
    const size_t all = fittingPrefix(call, text, {}, limit);
    if (all >= text.size()) {
        return text;
    }
    return text.substr(0, fittingPrefix(call, text, ellipsis, limit)) + ellipsis;
}

std::unique_ptr<LayoutNode> makeTextPiece(Call& call, const std::string& text,
                                          const std::string& font, double size, const Color& color,
                                          std::optional<double> knownWidth) {
    auto piece = makeGroup();
    auto object = std::make_unique<LayoutNode>();
    object->kind = NodeKind::text;
    object->bottomAnchored = true;
    object->text = text;
    object->font = font;
    object->size = size;
    object->color = displayColor(color);
    TextSize measured{0, lineHeightOf(font, size)};
    measured.width = knownWidth ? *knownWidth : pieceWidth(font, size, text);
    object->width = measured.width;
    object->height = measured.height;
    piece->add(std::move(object));
    if (call.testing) {
        auto box = makeRect(measured.width, measured.height, Color{0, 0.5, 1, 0.25}, true);
        piece->add(std::move(box));
    }
    return piece;
}

LayoutNode* placeOnLine(Call& call, std::unique_ptr<LayoutNode> object, double x, double y,
                        const std::string& alignment) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    auto [it, isNew] = p.lines.try_emplace(p.lineIndex);
    LineRecord& line = it->second;
    if (isNew) {
        auto group = makeGroup(RefPoint::bottomLeft);
        group->add(makeMarker(call.testing));
        line.group = p.group->add(std::move(group));
        line.ascent = call.currentAscent;
        line.group->line = ++call.blockLines;
    }
    line.ascent = std::max(line.ascent, call.currentAscent);
    object->x = x + s.currentXOffset;
    object->y = line.ascent - s.yOffset;
    LayoutNode* placed = line.group->add(std::move(object));
    line.group->y = y;
    if (!line.fixed) {
        line.fixed = true;
        line.leftIndent = s.leftIndent;
        line.rightIndent = s.rightIndent;
        line.firstLineIndent = s.currentFirstLineIndent;
        line.textAlignment = alignment;
    }
    line.currentWidth = s.currentWidth;
    line.width = s.width;
    return placed;
}

void renderRun(Call& call, const std::string& text, const std::string& tag, Attributes& attr,
               bool force) {
    Settings& s = call.s;
    Paragraph& p = *call.paragraph;
    applyElementFormatting(call, tag, attr);
    if (!force && text == " ") {
        return;
    }
    lookUpAscent(call);
    const bool shows = text.find_first_not_of(" \t") != std::string::npos;
    if (s.isFirstTextInBlock) {
        call.lineY = call.currentAscent;
        s.isFirstTextInBlock = false;
        p.afterBlock = false;
    } else if (p.afterBlock && shows) {
        // Text after a closed block starts a line of its own below it.
        call.lineY += s.lineHeight;
        p.afterBlock = false;
    }
    s.currentWidth = availableWidth(s);
    LinkContext link;
    if (tag == "a") {
        link = linkContextFor(call, attr);
        call.link = &link;
    }
    const int number = ++call.runCount;
    if (isReplay(call)) {
        replayRun(call, number);
        call.link = nullptr;
        return;
    }
    startRun(call);
    RunState run;
    if (text == " ") {
        if (!p.renderTextFromMargin) {
            p.pending = text; // between the words of two elements
        }
    } else {
        // The run's new words are learned from one shaped line rather than one by one as the
        // lines meet them.
        if (fitShortcutOn() && wordWidths(s.font, s.size).learnWords(applyCase(s, text))) {
            ++call.measures;
        }
        for (const Word& w : splitWords(text)) {
            layOutWord(call, run, w);
        }
    }
    // No word follows in the run: what waits is laid out as any word.
    std::vector<Word> held = std::move(run.held);
    p.shortword.clear();
    for (const Word& w : held) {
        placeWord(call, run, w, candidateFor(call, w));
    }
    if (!p.pending.empty()) {
        placeFinalPiece(call);
    }
    storeRun(call, number);
    call.link = nullptr;
}

void renderParagraph(Call& call, const std::string& text, bool hard, bool previousSoft) {
    Settings& s = call.s;
    Paragraph p;
    auto group = makeGroup();
    group->add(makeMarker(call.testing));
    p.group = call.block->add(std::move(group));
    s.currentFirstLineIndent = s.firstLineIndent;
    s.currentSpaceAfter = s.spaceAfter;
    if (hard) {
        s.isFirstLine = true;
    } else {
        s.currentSpaceAfter = 0;
    }
    if (previousSoft) {
        s.currentFirstLineIndent = 0;
        s.currentSpaceAfter = 0;
    }
    p.fontInfo = fontInfoFor(s.font);
    p.currentLineHeight = s.lineHeight;
    lookUpAscent(call);
    s.currentWidth = s.width;
    if (p.fontInfo.hasMaxHorizontalAdvance && s.size * p.fontInfo.maxCharWidth > 0) {
        s.minLineCharCount =
            std::floor(s.currentWidth * fitTolerance / (s.size * p.fontInfo.maxCharWidth));
    }
    html::Element root = html::parsestr(text);
    call.paragraph = &p;
    applyNamedStyle(call, "body");
    walkTree(call, root);
    alignLines(p);
    call.paragraph = nullptr;
}

} // namespace quillet
