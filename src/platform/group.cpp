/*
 * Keeps an ordered list of owned display objects and derives the group's bounds and pivot from it.
 * Calls that add, look up or clear children go to the group target() gives, while adoptOwn and
 * release work on this group's own list and keep the child's parent_ in step with it. The bounds
 * are measured when asked for and kept until onChanged drops them.
 */
#include "platform/display_object.h"
#include "platform/log.h"

#include <algorithm>

namespace platform {

Group::Group() = default;

Group::~Group() {
    // Children go last-first, so a child never outlives one drawn above it.
    while (!children_.empty()) {
        children_.pop_back();
    }
}

void Group::adopt(std::unique_ptr<DisplayObject> object, int index) {
    target().adoptOwn(std::move(object), index);
}

void Group::adoptOwn(std::unique_ptr<DisplayObject> object, int index) {
    object->parent_ = this;
    DisplayObject* raw = object.get();
    // A negative index, or one past the last child, appends.
    if (index < 0 || index >= int(children_.size())) {
        children_.push_back(std::move(object));
    } else {
        children_.insert(children_.begin() + index, std::move(object));
    }
    raw->changed();
}

std::unique_ptr<DisplayObject> Group::release(DisplayObject* object) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](auto& c) { return c.get() == object; });
    if (it == children_.end()) {
        return nullptr;
    }
    // Moved out first, so erasing the slot, by then null, does not destroy the object.
    std::unique_ptr<DisplayObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    contentChanged();
    return owned;
}

void Group::insert(DisplayObject* object) {
    insert(-1, object);
}

void Group::insert(int index, DisplayObject* object) {
    if (!object || !object->parent_) {
        log("WARNING: insert: the object is not in the display.");
        return;
    }
    // Walks from the receiving group up to the root; an object met on the way would become its own
    // ancestor.
    for (const DisplayObject* g = &target(); g; g = g->parent()) {
        if (g == object) {
            log("WARNING: insert: a group cannot go into itself.");
            return;
        }
    }
    // The object leaves its old parent first, so within one group the index counts the children
    // without it: insert(2, A) on [A, B, C] appends to [B, C] and gives [B, C, A].
    auto owned = object->parent_->release(object);
    target().adoptOwn(std::move(owned), index);
}

void Group::removeChildren() {
    Group& t = target();
    while (!t.children_.empty()) {
        t.children_.pop_back();
    }
    t.contentChanged();
}

DisplayObject* Group::child(int index) const {
    const auto& kids = target().children_;
    return index >= 0 && index < int(kids.size()) ? kids[index].get() : nullptr;
}

int Group::indexOf(const DisplayObject* object) const {
    const auto& kids = target().children_;
    for (size_t i = 0; i < kids.size(); ++i) {
        if (kids[i].get() == object) {
            return int(i);
        }
    }
    return -1;
}

void Group::positionBy(RefPoint point) {
    const Point a = anchorOf(point);
    setAnchor(a.x, a.y);
}

void Group::setAnchor(double ax, double ay) {
    boundsPositioned_ = true;
    DisplayObject::setAnchor(ax, ay);
}

void Group::setPlain() {
    boundsPositioned_ = false;
    changed();
}

Bounds Group::childrenBounds() const {
    if (boundsValid_) {
        return bounds_;
    }
    Bounds b;
    for (const auto& c : children_) {
        b = b.united(c->boundsInParent());
    }
    bounds_ = b;
    boundsValid_ = true;
    return b;
}

Point Group::pivot() const {
    if (!boundsPositioned_) {
        return {0, 0};
    }
    const Bounds b = childrenBounds();
    if (b.empty) {
        return {0, 0};
    }
    // With children from 10 to 50 across and an anchor of 0.5, x is 10 + 0.5 * 40 = 30.
    return {b.xMin + anchorX() * b.width(), b.yMin + anchorY() * b.height()};
}

void Group::onChanged() {
    boundsValid_ = false;
    renderCache_.reset();
}

} // namespace platform
