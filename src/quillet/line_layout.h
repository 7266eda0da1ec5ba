// Line layout: a paragraph's runs broken into lines of single-line text pieces, each line a
// group placed by the bottom-left corner of its bounds, then aligned.
#pragma once

#include "quillet/layout_call.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace quillet {

constexpr double fitTolerance = 1.01;

// Whether the layout in progress takes the fit shortcut (EngineOptions::fitShortcut).
bool fitShortcutOn();

// The three numbers of the ascent cache for a font and size (measured once per call).
const std::array<double, 3>& lineMetrics(Call& call, const std::string& font, double size);
// Sets the current ascent from the current font and size.
void lookUpAscent(Call& call);

// Renders one paragraph of the text into a new paragraph group of the block.
void renderParagraph(Call& call, const std::string& text, bool hard, bool previousSoft);

// Renders a text run held by the element `tag` with `attr`; `force` renders even a lone space.
void renderRun(Call& call, const std::string& text, const std::string& tag, Attributes& attr,
               bool force = false);

// The text as it is when it fits the line from its margin in the current format; else cut
// between characters and ended with an ellipsis so that it does.
std::string cutToWidth(Call& call, const std::string& text);

// A piece: a plain group with a text object hanging from its origin by its bottom-left corner.
// A known width (a replayed line's) spares measuring the text object again.
std::unique_ptr<LayoutNode> makeTextPiece(Call& call, const std::string& text,
                                          const std::string& font, double size, const Color& color,
                                          std::optional<double> knownWidth = std::nullopt);

// Adds the object to the line under the current line index, at (x + currentXOffset, the line's
// ascent - yOffset), and moves the line so that its bottom edge lies at y. Returns the object.
LayoutNode* placeOnLine(Call& call, std::unique_ptr<LayoutNode> object, double x, double y,
                        const std::string& alignment);

} // namespace quillet
