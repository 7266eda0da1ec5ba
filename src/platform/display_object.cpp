/*
 * Implements what display objects share: placement, bounds, order among siblings, listeners and
 * event delivery. Setters of place and look store the value and call changed(), which tells the
 * groups above through onChanged(). Coordinates are converted by climbing the parent_ links, one
 * pivot, scale and position at a time. A shared life token, cleared on destruction, lets WeakRef
 * and the delivery loops notice that a listener has freed the object.
 */
#include "platform/display_object.h"

#include "platform/guard.h"
#include "platform/log.h"
#include "platform/stage.h"

#include <algorithm>

namespace platform {

namespace {
// One counter serves all objects and both kinds of listener, so removeListener needs nothing but
// the id.
ListenerId nextListenerId = 1;
} // namespace

bool Bounds::contains(double x, double y) const {
    // All four edges count as inside, so a point on the border shared by two boxes is in both.
    return !empty && x >= xMin && x <= xMax && y >= yMin && y <= yMax;
}

Bounds Bounds::united(const Bounds& o) const {
    // Empty boxes are skipped because their coordinates would stretch the union, for a default
    // Bounds to (0, 0).
    if (o.empty) {
        return *this;
    }
    if (empty) {
        return o;
    }
    return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax),
            std::max(yMax, o.yMax), false};
}

Point anchorOf(RefPoint point) {
    // Indexed by the enum's value, so the order must stay that of RefPoint.
    static const Point anchors[] = {{0, 0},   {0.5, 0}, {1, 0},   {0, 0.5}, {0.5, 0.5},
                                    {1, 0.5}, {0, 1},   {0.5, 1}, {1, 1}};
    return anchors[int(point)];
}

DisplayObject::DisplayObject() : life_(std::make_shared<DisplayObject*>(this)) {}

// Runs after the derived destructors. The token itself lives on while a WeakRef or a delivery loop
// holds it, and reads null from here on.
DisplayObject::~DisplayObject() {
    *life_ = nullptr;
}

void DisplayObject::setX(double x) {
    x_ = x;
    changed();
}

void DisplayObject::setY(double y) {
    y_ = y;
    changed();
}

void DisplayObject::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    changed();
}

void DisplayObject::setAnchor(double ax, double ay) {
    anchorX_ = ax;
    anchorY_ = ay;
    changed();
}

void DisplayObject::setScale(double sx, double sy) {
    xScale_ = sx;
    yScale_ = sy;
    changed();
}

void DisplayObject::setAlpha(double alpha) {
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    changed();
}

void DisplayObject::setVisible(bool visible) {
    visible_ = visible;
    changed();
}

void DisplayObject::setAccessible(AccessibleRole role, const std::string& name) {
    role_ = role;
    accessibleName_ = name;
}

AccessibleRole DisplayObject::accessibleRole() const {
    return role_ != AccessibleRole::none ? role_ : kindRole();
}

std::string DisplayObject::accessibleName() const {
    return accessibleName_.empty() ? kindName() : accessibleName_;
}

Point DisplayObject::pivot() const {
    return {anchorX_ * width(), anchorY_ * height()};
}

Bounds DisplayObject::localBounds() const {
    return {0, 0, width(), height(), false};
}

Bounds DisplayObject::boundsInParent() const {
    const Bounds local = localBounds();
    if (local.empty) {
        // Still gives the position, as a box without size, but flagged empty so that united()
        // ignores it.
        return {x_, y_, x_, y_, true};
    }
    const Point p = pivot();
    // The pivot lands on x_, y_ and the edges scale around it: 100 wide, anchor 0.5, scale 2 at x
    // 200 spans 100 to 300. A negative scale swaps the edges, which min and max put back in order.
    const double ax = x_ + xScale_ * (local.xMin - p.x);
    const double bx = x_ + xScale_ * (local.xMax - p.x);
    const double ay = y_ + yScale_ * (local.yMin - p.y);
    const double by = y_ + yScale_ * (local.yMax - p.y);
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), false};
}

Bounds DisplayObject::contentBounds() const {
    const Bounds local = localBounds();
    if (local.empty) {
        const Point p = localToContent(pivot().x, pivot().y);
        return {p.x, p.y, p.x, p.y, true};
    }
    const Point a = localToContent(local.xMin, local.yMin);
    const Point b = localToContent(local.xMax, local.yMax);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), false};
}

Point DisplayObject::localToContent(double x, double y) const {
    Point p{x, y};
    // Stops at the object without a parent, whose own position and scale are not applied; for an
    // object under a stage that gives stage coordinates.
    for (const DisplayObject* o = this; o && o->parent_; o = o->parent_) {
        const Point pv = o->pivot();
        p = {o->x_ + o->xScale_ * (p.x - pv.x), o->y_ + o->yScale_ * (p.y - pv.y)};
    }
    return p;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    // The topmost object need not be a stage; the cast then gives null.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::toFront() {
    if (!parent_) {
        return;
    }
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto& c) { return c.get() == this; });
    // Moves this object to the end and keeps the others in order: b in [a, b, c, d] gives [a, c,
    // d, b]. The parent owns this object, so the search must find it; it + 1 relies on that.
    std::rotate(it, it + 1, kids.end());
    changed();
}

void DisplayObject::toBack() {
    if (!parent_) {
        return;
    }
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto& c) { return c.get() == this; });
    // The mirror of toFront: c in [a, b, c, d] gives [c, a, b, d].
    std::rotate(kids.begin(), it, it + 1);
    changed();
}

void DisplayObject::removeSelf() {
    if (!parent_) {
        log("WARNING: removeSelf: the object has no parent.");
        return;
    }
    Group* owner = parent_;
    auto self = owner->release(this);
    // Destroys this object, so no member may be used after it.
    self.reset();
}

ListenerId DisplayObject::addTouchListener(TouchListener listener) {
    const ListenerId id = nextListenerId++;
    // Each entry fills one of the two slots; the empty one is how delivery and the has... tests
    // tell the kinds apart.
    listeners_.push_back({id, std::move(listener), {}});
    return id;
}

ListenerId DisplayObject::addTapListener(TapListener listener) {
    const ListenerId id = nextListenerId++;
    listeners_.push_back({id, {}, std::move(listener)});
    return id;
}

void DisplayObject::removeListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void DisplayObject::removeAllListeners() {
    listeners_.clear();
}

bool DisplayObject::hasTouchListeners() const {
    return std::any_of(listeners_.begin(), listeners_.end(), [](auto& l) { return bool(l.touch); });
}

bool DisplayObject::hasTapListeners() const {
    return std::any_of(listeners_.begin(), listeners_.end(), [](auto& l) { return bool(l.tap); });
}

bool DisplayObject::deliverTouch(const TouchEvent& event) {
    // Holding the token keeps it readable after a listener has freed this object.
    auto life = life_;
    // Iterates over a copy because a listener may add or remove listeners; one added now waits for
    // the next event.
    const auto listeners = listeners_;
    TouchEvent e = event;
    e.target = this;
    for (const auto& l : listeners) {
        // Must come before listeners_ is read, which is gone with the object. A freed object
        // reports the event as stopped.
        if (!*life) {
            return true;
        }
        // The copy may still hold a listener that an earlier one has just removed; it is skipped.
        const bool registered = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Listener& r) { return r.id == l.id; });
        if (l.touch && registered && guarded("touch listener", false, [&] { return l.touch(e); })) {
            return true;
        }
    }
    return false;
}

bool DisplayObject::deliverTap(const TapEvent& event) {
    auto life = life_;
    // Works as in deliverTouch: a copied list, the life test first, then a check that the listener
    // is still registered.
    const auto listeners = listeners_;
    TapEvent e = event;
    e.target = this;
    for (const auto& l : listeners) {
        if (!*life) {
            return true;
        }
        const bool registered = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Listener& r) { return r.id == l.id; });
        if (l.tap && registered && guarded("tap listener", false, [&] { return l.tap(e); })) {
            return true;
        }
    }
    return false;
}

void DisplayObject::contentChanged() {
    // The object refreshes itself first, then changed() goes on to the groups above.
    onChanged();
    changed();
}

void DisplayObject::changed() {
    // Starts at the parent, so the object's own onChanged() is not called; without a parent
    // nothing happens.
    for (Group* g = parent_; g; g = g->parent_) {
        g->onChanged();
    }
}

} // namespace platform
