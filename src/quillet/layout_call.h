// The state of one autoWrappedText call, shared by the line layout, the walk and the formatting.
#pragma once

#include "quillet/layout_tree.h"
#include "quillet/quillet.h"
#include "quillet/settings.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillet {

struct LayoutCache;

// The few font metrics the layout reads, per unit of font size.
struct FontInfo {
    double ascent = 0, descent = 0, capheight = 0, maxCharWidth = 0;
    bool hasMaxHorizontalAdvance = false;
};

// font name -> font size -> {"X" height + size * descent, size * descent, size * ascent}.
using AscentCache = std::map<std::string, std::map<double, std::array<double, 3>>>;

// What a line's pieces share; the first placement fixes the indents and alignment.
struct LineRecord {
    LayoutNode* group = nullptr;
    double ascent = 0;
    bool fixed = false;
    double leftIndent = 0, rightIndent = 0, firstLineIndent = 0;
    std::string textAlignment;
    double currentWidth = 0, width = 0;
};

// The element whose text a run belongs to, when it is a link.
struct LinkContext {
    Attributes* attr = nullptr;
    std::shared_ptr<LinkInfo> info;
};

// The last text a line measured (or estimated), for proving later fits without measuring again.
struct LastMeasure {
    std::string font;
    double size = 0;
    std::string text;
    double width = 0;
};

// A text piece on the line being filled, with what placing it on another line needs.
struct LinePiece {
    LayoutNode* piece = nullptr; // the piece's group on its line
    std::string text;
    double width = 0, ascent = 0, yOffset = 0;
    int run = 0;  // the run it is the last placed line of
    int line = 0; // the line index it was placed under
};

struct Paragraph {
    LayoutNode* group = nullptr;
    LastMeasure lastMeasure;
    LastMeasure lastEstimate; // the width estimated from advances, not measured
    std::string shortword, pending, placed;
    bool renderTextFromMargin = true;
    double currentLineHeight = 12;
    FontInfo fontInfo;
    int lineIndex = 1;
    std::map<int, LineRecord> lines;
    std::vector<LinePiece> linePieces; // the text pieces of the line being filled, in order
    bool afterBlock = false;           // a block has closed since text was last placed
    std::map<const Attributes*, std::shared_ptr<LinkInfo>> links; // by the link's attributes
};

struct Call {
    Settings s;
    std::optional<StartingSettings> starting;
    double callerWidth = 320; // the block width the caller asked for
    double screenWidth = 320; // the content area's width
    double minCharCount = 5;
    double lineY = 0, lineX = 0;
    bool testing = false;

    const tovik::TextStyles* styles = nullptr;
    std::string hyperlinkFillColor = "0,0,255,0";
    std::string hyperlinkTextColor = "0.494,0.161,0.537,255";
    LinkHandler handler;

    AscentCache ascents;
    double currentAscent = 0;
    int measures = 0;
    bool warned = false; // a warning about the text or its styles has been logged
    int runCount = 0;
    int blockLines = 0; // line groups of the whole block, for numbering

    std::unique_ptr<LayoutNode> block;
    Paragraph* paragraph = nullptr;
    const LinkContext* link = nullptr; // the link the current run belongs to
    LayoutCache* cache = nullptr;

    // Text measured for the layout: counts as one measurement.
    double measureWidth(const std::string& text);
};

} // namespace quillet
