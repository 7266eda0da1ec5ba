// The block's geometry as the engine builds it: groups (plain or placed by a corner of their
// children's bounds), text objects, rectangles and images, before they become display objects.
#pragma once

#include "platform/files.h"
#include "quillet/value_text.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillet {

using platform::BaseDirectory;

struct Bounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    void add(const Bounds& other);
    double width() const { return empty ? 0 : right - left; }
    double height() const { return empty ? 0 : bottom - top; }
};

// Which point of a group's bounds its position names.
enum class RefPoint { origin, topLeft, bottomLeft, bottomRight, bottomCenter };

using Attributes = std::map<std::string, std::string>;

struct LinkInfo {
    std::string id;
    std::shared_ptr<Attributes> attr; // shared by every piece of the link
};

enum class NodeKind { group, text, rect, image };

// Members of one size stand together, so that the hundreds of thousands of nodes of a long text
// carry no padding.
struct LayoutNode {
    NodeKind kind = NodeKind::group;
    RefPoint ref = RefPoint::origin; // which point of a group's bounds (x, y) names
    double x = 0, y = 0; // group: where its reference point lies; leaves: their anchored corner
    std::vector<std::unique_ptr<LayoutNode>> children;

    // Leaves. Text and rules hang from their bottom-left corner; markers and images from their
    // top-left corner.
    double width = 0, height = 0;
    Color color{0, 0, 0, 1};
    std::string text, font, src;
    double size = 0;
    std::shared_ptr<LinkInfo> link;                // text piece groups inside a link
    int line = 0;                                  // text: number of its line group in the block
    BaseDirectory root = BaseDirectory::resources; // images
    bool bottomAnchored = false;
    bool visible = true;
    bool marker = false;
    bool rule = false; // a bar: a horizontal rule's, or a link's underline

    LayoutNode* add(std::unique_ptr<LayoutNode> child);
    // Bounds of the children in this node's own coordinates (groups) or of the leaf itself
    // relative to its anchored corner.
    Bounds ownBounds() const;
    // Bounds in the parent's coordinates, and where this group's origin lies in them.
    Bounds boundsInParent() const;
    void originInParent(double& ox, double& oy) const;
};

std::unique_ptr<LayoutNode> makeGroup(RefPoint ref = RefPoint::origin);
// A copy of the tree that shares nothing with it: the pieces of one link share one new link
// (and its attributes) in the copy as they do in the tree. Every member of LayoutNode is
// copied there; a new member is added to it too.
std::unique_ptr<LayoutNode> copyTree(const LayoutNode& tree);
// The 10 x 10 square at a group's origin that counts in its bounds; seen only when testing.
std::unique_ptr<LayoutNode> makeMarker(bool visible);
std::unique_ptr<LayoutNode> makeRect(double width, double height, const Color& color,
                                     bool bottomAnchored);

} // namespace quillet
