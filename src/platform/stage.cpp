/*
 * Routes the host's touches, taps and keys to the display tree and the app-wide listeners. A touch
 * has one entry in touches_ from its began to its ended or cancelled, holding the start point,
 * whether it strayed too far for a tap, and any focus. Hit testing finds the objects under a
 * point, dispatchOrder adds the groups above them, and the event is offered along that list until
 * a listener handles it. Listeners may change the tree, the focus and the listener lists while
 * they run, so the loops walk copies and weak references.
 */
#include "platform/stage.h"

#include "platform/guard.h"
#include "platform/scroll_view.h"
#include "platform/touch_targets.h"

#include <algorithm>
#include <cmath>

namespace platform {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::began:
        return "began";
    case TouchPhase::moved:
        return "moved";
    case TouchPhase::ended:
        return "ended";
    case TouchPhase::cancelled:
        return "cancelled";
    }
    return "";
}

Stage::Stage(Runtime* runtime) : runtime_(runtime) {}

// The children go here, while touches_ and the listener lists still exist; members are destroyed
// only after this body.
Stage::~Stage() {
    removeChildren();
}

// Makes an entry when the id has none. A began replaces the entry whole, so a focus set before it
// is lost.
void Stage::setFocus(DisplayObject* object, int touchId) {
    touches_[touchId].focus = object;
}

DisplayObject* Stage::focus(int touchId) const {
    auto it = touches_.find(touchId);
    return it == touches_.end() ? nullptr : it->second.focus.get();
}

// Touch and key listeners draw their ids from one counter, so an id names one listener across both
// lists and removeRuntimeListener can search both.
ListenerId Stage::addRuntimeTouchListener(TouchListener listener) {
    const ListenerId id = nextListener_++;
    runtimeTouch_.emplace_back(id, std::move(listener));
    return id;
}

ListenerId Stage::addKeyListener(KeyListener listener) {
    const ListenerId id = nextListener_++;
    keys_.emplace_back(id, std::move(listener));
    return id;
}

void Stage::removeRuntimeListener(ListenerId id) {
    auto drop = [&](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.first == id; }),
                   list.end());
    };
    drop(runtimeTouch_);
    drop(keys_);
}

namespace {

// Front to back: the leaves (and scroll views) under a point of the parent's coordinates, and the
// objects that listen for touches whose touch area holds the stage point (sx, sy).
void collectHits(const DisplayObject& o, double px, double py, double sx, double sy,
                 const TouchAreas& areas, std::vector<DisplayObject*>& out) {
    // Leaves out the whole subtree, not just this object.
    if (!takesHits(o)) {
        return;
    }
    const Point pv = o.pivot();
    // A scale of 0 counts as 1, which keeps the division below defined.
    const double sxScale = o.xScale() == 0 ? 1 : o.xScale();
    const double syScale = o.yScale() == 0 ? 1 : o.yScale();
    // Undoes position, scale and pivot: with x 100, xScale 2 and pivot 0, a parent point at 130
    // becomes 15 here.
    const double lx = pv.x + (px - o.x()) / sxScale;
    const double ly = pv.y + (py - o.y()) / syScale;
    const auto area = areas.find(&o);
    const bool inArea = area != areas.end() && area->second.contains(sx, sy);
    auto* self = const_cast<DisplayObject*>(&o);
    const auto* scroll = dynamic_cast<const ScrollView*>(&o);
    const auto* group = dynamic_cast<const Group*>(&o);
    // Returns before the children are visited, so a child's touch area reaching outside the scroll
    // view gets nothing there.
    if (scroll && !scroll->localBounds().contains(lx, ly)) {
        return; // clipped
    }
    if (group) {
        const std::size_t before = out.size();
        const auto& kids = group->ownChildren();
        // Backwards, since later children are drawn in front.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            collectHits(**it, lx, ly, sx, sy, areas, out);
        }
        // A scroll view is a hit wherever its bounds hold the point, behind its children. Another
        // group is added only when its area holds the point and nothing inside was hit; otherwise
        // dispatchOrder reaches it through its children.
        if (scroll || (inArea && out.size() == before)) {
            out.push_back(self);
        }
        return;
    }
    if (inArea || o.localBounds().contains(lx, ly)) {
        out.push_back(self);
    }
}

// Each hit and then the groups holding it, once each, front to back; of the objects that listen,
// only those whose touch area holds the point.
std::vector<WeakRef<DisplayObject>> dispatchOrder(const std::vector<DisplayObject*>& hits,
                                                  const TouchAreas& areas, double x, double y,
                                                  const Stage* stage) {
    // For siblings A and B in group G, with A in front, the order is A, G, B: the group comes
    // right after its first hit child, ahead of the other.
    std::vector<DisplayObject*> order;
    for (DisplayObject* hit : hits) {
        for (DisplayObject* o = hit; o && o != stage; o = o->parent()) {
            if (std::find(order.begin(), order.end(), o) == order.end()) {
                order.push_back(o);
            }
        }
    }
    std::vector<WeakRef<DisplayObject>> out;
    for (DisplayObject* o : order) {
        const auto area = areas.find(o);
        // An object that listens but has no area is left out; one that doesn't listen and has no
        // area stays in.
        if (area == areas.end() ? !(o->hasTouchListeners() || o->hasTapListeners())
                                : area->second.contains(x, y)) {
            out.emplace_back(o);
        }
    }
    return out;
}

// The point goes in twice: once as parent coordinates, converted at each level, and once as the
// stage point, which stays fixed for the touch areas.
std::vector<DisplayObject*> hitsAt(const Stage& stage, const TouchAreas& areas, double x,
                                   double y) {
    std::vector<DisplayObject*> out;
    const auto& kids = stage.ownChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        collectHits(**it, x, y, x, y, areas, out);
    }
    return out;
}

} // namespace

std::vector<DisplayObject*> Stage::hitTest(double x, double y) const {
    return hitsAt(*this, touchAreas(*this), x, y);
}

std::vector<WeakRef<DisplayObject>> Stage::receiversAt(double x, double y) const {
    const TouchAreas areas = touchAreas(*this);
    return dispatchOrder(hitsAt(*this, areas, x, y), areas, x, y, this);
}

bool Stage::deliverTouch(const TouchEvent& event,
                         const std::vector<WeakRef<DisplayObject>>* receivers) {
    auto state = touches_.find(event.id);
    // A focused touch counts as handled whatever the object returns, and the runtime listeners
    // never see it.
    if (state != touches_.end() && state->second.focus) {
        state->second.focus->deliverTouch(event);
        return true;
    }
    for (auto& ref : receivers ? *receivers : receiversAt(event.x, event.y)) {
        DisplayObject* o = ref.get();
        if (o && o->hasTouchListeners() && o->deliverTouch(event)) {
            return true;
        }
        // A listener that took the focus gets the rest of the touch alone.
        auto now = touches_.find(event.id);
        // Looked up afresh, since the listener just called may have set the focus or changed
        // touches_.
        if (now != touches_.end() && now->second.focus) {
            return true;
        }
    }
    // A copy, so a listener can add or remove others during the pass; one removed meanwhile is
    // still called this time.
    const auto listeners = runtimeTouch_;
    for (const auto& entry : listeners) {
        if (guarded("touch listener", false, [&] { return entry.second(event); })) {
            return true;
        }
    }
    return false;
}

void Stage::dispatchTouch(TouchPhase phase, double x, double y, int touchId) {
    if (phase == TouchPhase::began) {
        touches_[touchId] = TouchState{x, y, false, {}};
    }
    auto it = touches_.find(touchId);
    if (it == touches_.end()) {
        return; // no touch in progress with that id
    }
    TouchState& state = it->second;
    // Once set, moved stays set, even if the finger comes back. An offset of 6 and 8 is exactly 10
    // and still taps; 8 and 8 is about 11.3 and doesn't.
    if (std::hypot(x - state.xStart, y - state.yStart) > tapSlop) {
        state.moved = true;
    }
    TouchEvent event{phase, x, y, state.xStart, state.yStart, touchId, nullptr};
    const bool tap = phase == TouchPhase::ended && !state.moved;
    // The tap goes to what lay under the finger as it lifted, not to what the touch's end has
    // put there (a button that changes the screen would otherwise hand its tap to a neighbour
    // whose touch area its own had bounded).
    const auto tapReceivers = tap ? receiversAt(x, y) : std::vector<WeakRef<DisplayObject>>{};
    deliverTouch(event, tap ? &tapReceivers : nullptr);
    if (phase != TouchPhase::ended && phase != TouchPhase::cancelled) {
        return;
    }
    // Erased by id, which does no harm if a listener has already removed the entry.
    touches_.erase(touchId);
    if (tap) {
        // Follows the ended event whether or not that was handled, and ignores the touch's focus.
        deliverTap({x, y, 1, nullptr}, tapReceivers);
    }
}

bool Stage::dispatchTap(double x, double y) {
    return deliverTap({x, y, 1, nullptr}, receiversAt(x, y));
}

bool Stage::deliverTap(const TapEvent& event,
                       const std::vector<WeakRef<DisplayObject>>& receivers) {
    for (const auto& ref : receivers) {
        DisplayObject* o = ref.get();
        // Checked again because the receivers were gathered before the ended listeners ran, and
        // those may have removed an object or stopped it taking hits.
        if (o && takesHits(*o) && o->hasTapListeners() && o->deliverTap(event)) {
            return true;
        }
    }
    return false;
}

bool Stage::dispatchKey(const std::string& keyName, const std::string& phase) {
    const KeyEvent event{keyName, phase};
    const auto listeners = keys_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (guarded("key listener", false, [&] { return it->second(event); })) {
            return true;
        }
    }
    return false;
}

} // namespace platform
