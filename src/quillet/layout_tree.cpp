/*
 * Works out where the nodes of a layout tree lie and makes deep copies of such trees. Bounds are
 * gathered from the leaves upwards: a group unites its children's boxes, each already shifted into
 * the group's coordinates, and its reference point then decides where that union lands in the
 * parent. Nothing is stored, so a node moved or resized later is reflected by the next call.
 */
#include "quillet/layout_tree.h"

#include <algorithm>
#include <unordered_map>

namespace quillet {

void Bounds::add(const Bounds& other) {
    if (other.empty) {
        return;
    }
    // The first real box replaces the zeros of an empty one; uniting with them would stretch a box
    // spanning 5 to 8 into 0 to 8.
    if (empty) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

namespace {

using LinkCopies = std::unordered_map<const LinkInfo*, std::shared_ptr<LinkInfo>>;

std::unique_ptr<LayoutNode> copyNode(const LayoutNode& node, LinkCopies& links) {
    auto copy = std::make_unique<LayoutNode>();
    copy->kind = node.kind;
    copy->x = node.x;
    copy->y = node.y;
    copy->ref = node.ref;
    copy->bottomAnchored = node.bottomAnchored;
    copy->width = node.width;
    copy->height = node.height;
    copy->color = node.color;
    copy->visible = node.visible;
    copy->marker = node.marker;
    copy->rule = node.rule;
    copy->text = node.text;
    copy->font = node.font;
    copy->src = node.src;
    copy->root = node.root;
    copy->size = node.size;
    copy->line = node.line;
    if (node.link) {
        // The first piece of a link inserts a null entry and fills it below; later pieces find it
        // filled and share it.
        std::shared_ptr<LinkInfo>& link = links[node.link.get()];
        if (!link) {
            link = std::make_shared<LinkInfo>(*node.link);
            // Copying LinkInfo copies only the pointer to its attributes, so they need a copy of
            // their own, or a change in one tree would show in the other.
            if (link->attr) {
                link->attr = std::make_shared<Attributes>(*link->attr);
            }
        }
        copy->link = link;
    }
    copy->children.reserve(node.children.size());
    for (const auto& child : node.children) {
        copy->children.push_back(copyNode(*child, links));
    }
    return copy;
}

} // namespace

std::unique_ptr<LayoutNode> copyTree(const LayoutNode& tree) {
    LinkCopies links;
    return copyNode(tree, links);
}

// The returned pointer stays valid as more children are added, since the vector moves only the
// owning pointers.
LayoutNode* LayoutNode::add(std::unique_ptr<LayoutNode> child) {
    children.push_back(std::move(child));
    return children.back().get();
}

Bounds LayoutNode::ownBounds() const {
    if (kind != NodeKind::group) {
        // With y growing downwards, a height of 12 spans -12 to 0 when bottom anchored, else 0 to
        // 12.
        double top = bottomAnchored ? -height : 0;
        return Bounds{0, top, width, top + height, false};
    }
    Bounds bounds;
    for (const auto& child : children) {
        bounds.add(child->boundsInParent());
    }
    return bounds;
}

// Subtracting the named point of the bounds puts it at (x, y): with bottomRight, x = 100 and
// children reaching 40, the origin lies at 60.
void LayoutNode::originInParent(double& ox, double& oy) const {
    ox = x, oy = y;
    if (kind != NodeKind::group || ref == RefPoint::origin) {
        return;
    }
    Bounds b = ownBounds();
    if (b.empty) {
        return;
    }
    switch (ref) {
    case RefPoint::topLeft:
        ox -= b.left, oy -= b.top;
        break;
    case RefPoint::bottomLeft:
        ox -= b.left, oy -= b.bottom;
        break;
    case RefPoint::bottomRight:
        ox -= b.right, oy -= b.bottom;
        break;
    case RefPoint::bottomCenter:
        ox -= (b.left + b.right) / 2, oy -= b.bottom;
        break;
    case RefPoint::origin:
        break;
    }
}

Bounds LayoutNode::boundsInParent() const {
    Bounds b = ownBounds();
    if (b.empty) {
        return b;
    }
    double ox, oy;
    originInParent(ox, oy);
    return Bounds{b.left + ox, b.top + oy, b.right + ox, b.bottom + oy, false};
}

std::unique_ptr<LayoutNode> makeGroup(RefPoint ref) {
    auto group = std::make_unique<LayoutNode>();
    group->ref = ref;
    return group;
}

std::unique_ptr<LayoutNode> makeMarker(bool visible) {
    auto marker = makeRect(10, 10, Color{250.0 / 255, 0, 0, 100.0 / 255}, false);
    marker->visible = visible;
    marker->marker = true;
    return marker;
}

std::unique_ptr<LayoutNode> makeRect(double width, double height, const Color& color,
                                     bool bottomAnchored) {
    auto rect = std::make_unique<LayoutNode>();
    rect->kind = NodeKind::rect;
    rect->width = width;
    rect->height = height;
    rect->color = color;
    rect->bottomAnchored = bottomAnchored;
    return rect;
}

} // namespace quillet
