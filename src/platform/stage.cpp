#include "platform/stage.h"

#include "platform/guard.h"
#include "platform/scroll_view.h"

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

Stage::~Stage() {
    removeChildren();
}

void Stage::setFocus(DisplayObject* object, int touchId) {
    touches_[touchId].focus = object;
}

DisplayObject* Stage::focus(int touchId) const {
    auto it = touches_.find(touchId);
    return it == touches_.end() ? nullptr : it->second.focus.get();
}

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

bool takesHits(const DisplayObject& o) {
    if (!o.isTouchable()) {
        return false;
    }
    return (o.isVisible() && o.alpha() > 0) || o.isHitTestable();
}

// Front to back: the leaves (and scroll views) under a point of the parent's coordinates.
void collectHits(const DisplayObject& o, double px, double py, std::vector<DisplayObject*>& out) {
    if (!takesHits(o)) {
        return;
    }
    const Point pv = o.pivot();
    const double sx = o.xScale() == 0 ? 1 : o.xScale();
    const double sy = o.yScale() == 0 ? 1 : o.yScale();
    const double lx = pv.x + (px - o.x()) / sx;
    const double ly = pv.y + (py - o.y()) / sy;
    const auto* scroll = dynamic_cast<const ScrollView*>(&o);
    const auto* group = dynamic_cast<const Group*>(&o);
    if (scroll && !scroll->localBounds().contains(lx, ly)) {
        return; // clipped
    }
    if (group) {
        const auto& kids = group->ownChildren();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            collectHits(**it, lx, ly, out);
        }
        if (scroll) {
            out.push_back(const_cast<DisplayObject*>(&o));
        }
        return;
    }
    if (o.localBounds().contains(lx, ly)) {
        out.push_back(const_cast<DisplayObject*>(&o));
    }
}

// Each hit and then the groups holding it, once each, front to back.
std::vector<WeakRef<DisplayObject>> dispatchOrder(const std::vector<DisplayObject*>& hits,
                                                  const Stage* stage) {
    std::vector<DisplayObject*> order;
    for (DisplayObject* hit : hits) {
        for (DisplayObject* o = hit; o && o != stage; o = o->parent()) {
            if (std::find(order.begin(), order.end(), o) == order.end()) {
                order.push_back(o);
            }
        }
    }
    return {order.begin(), order.end()};
}

} // namespace

std::vector<DisplayObject*> Stage::hitTest(double x, double y) const {
    std::vector<DisplayObject*> out;
    const auto& kids = ownChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        collectHits(**it, x, y, out);
    }
    return out;
}

bool Stage::deliverTouch(const TouchEvent& event) {
    auto state = touches_.find(event.id);
    if (state != touches_.end() && state->second.focus) {
        state->second.focus->deliverTouch(event);
        return true;
    }
    for (auto& ref : dispatchOrder(hitTest(event.x, event.y), this)) {
        DisplayObject* o = ref.get();
        if (o && o->hasTouchListeners() && o->deliverTouch(event)) {
            return true;
        }
        // A listener that took the focus gets the rest of the touch alone.
        auto now = touches_.find(event.id);
        if (now != touches_.end() && now->second.focus) {
            return true;
        }
    }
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
    if (std::hypot(x - state.xStart, y - state.yStart) > tapSlop) {
        state.moved = true;
    }
    TouchEvent event{phase, x, y, state.xStart, state.yStart, touchId, nullptr};
    const bool moved = state.moved;
    deliverTouch(event);
    if (phase != TouchPhase::ended && phase != TouchPhase::cancelled) {
        return;
    }
    touches_.erase(touchId);
    if (phase == TouchPhase::ended && !moved) {
        dispatchTap(x, y);
    }
}

bool Stage::dispatchTap(double x, double y) {
    const TapEvent event{x, y, 1, nullptr};
    for (auto& ref : dispatchOrder(hitTest(x, y), this)) {
        DisplayObject* o = ref.get();
        if (o && o->hasTapListeners() && o->deliverTap(event)) {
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
