// The element walk: block gaps, lists and their bullets, line breaks, rules, images and links.
#pragma once

#include "quillet/html.h"
#include "quillet/layout_call.h"

namespace quillet {

// Elements nested deeper than this are laid out with the formatting of their ancestor at this
// depth, so hostile nesting cannot exhaust the stack.
constexpr int maxWalkDepth = 100;

// Walks a paragraph's tree from its root with a fresh list state.
void walkTree(Call& call, html::Element& root);

// The link that a run held by an "a" element with these attributes belongs to.
LinkContext linkContextFor(Call& call, Attributes& attr);

// Puts the tap area behind a placed link piece and gives the piece the link's id and attributes.
void finishLinkPiece(Call& call, LayoutNode* piece, const LayoutNode* textObject,
                     const std::string& text);

} // namespace quillet
