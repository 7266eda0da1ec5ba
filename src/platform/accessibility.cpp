#include "platform/accessibility.h"

#include "platform/runtime.h"
#include "platform/scroll_view.h"
#include "platform/stage.h"

#include <algorithm>

namespace platform {

namespace {

struct RoleWord {
    AccessibleRole role;
    const char* word;
};

constexpr RoleWord roleWords[] = {
    {AccessibleRole::button, "button"}, {AccessibleRole::link, "link"},
    {AccessibleRole::tab, "tab"},       {AccessibleRole::textField, "text-field"},
    {AccessibleRole::cell, "cell"},     {AccessibleRole::text, "text"},
    {AccessibleRole::image, "image"},
};

bool intersects(const Bounds& a, const Bounds& b) {
    return !a.empty && !b.empty && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax &&
           b.yMin < a.yMax;
}

Bounds intersection(const Bounds& a, const Bounds& b) {
    Bounds out{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
               std::min(a.yMax, b.yMax), false};
    out.empty = out.xMin >= out.xMax || out.yMin >= out.yMax;
    return out;
}

// `clip`: the screen, narrowed by each scroll view on the way down.
void collectSeen(DisplayObject& o, double alpha, bool touchable, const Bounds& clip,
                 std::vector<SeenObject>& out) {
    if (!o.isVisible()) {
        return;
    }
    alpha *= o.alpha();
    touchable = touchable || answersTouches(o);
    const Bounds bounds = o.contentBounds();
    if (alpha > 0.004 && intersects(bounds, clip)) {
        out.push_back({&o, bounds, intersection(bounds, clip), touchable});
    }
    auto* group = dynamic_cast<Group*>(&o);
    if (!group) {
        return;
    }
    const Bounds inner = dynamic_cast<ScrollView*>(&o) ? intersection(clip, bounds) : clip;
    for (const auto& child : group->ownChildren()) {
        collectSeen(*child, alpha, touchable, inner, out);
    }
}

bool isControl(AccessibleRole role) {
    return role != AccessibleRole::none && role != AccessibleRole::text &&
           role != AccessibleRole::image;
}

bool within(const DisplayObject* o, const DisplayObject* ancestor) {
    for (; o; o = o->parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

bool hiddenAbove(const DisplayObject* o) {
    for (; o; o = o->parent()) {
        if (o->isHiddenFromReaders()) {
            return true;
        }
    }
    return false;
}

// The controls above an object (a button's own label is said by the button).
bool underControl(const DisplayObject* o) {
    for (const DisplayObject* p = o->parent(); p; p = p->parent()) {
        if (isControl(p->accessibleRole())) {
            return true;
        }
    }
    return false;
}

double middleY(const Bounds& b) {
    return (b.yMin + b.yMax) / 2;
}

// Two elements stand on one line when each one's middle lies within the other's height.
bool sameLine(const Bounds& a, const Bounds& b) {
    return middleY(a) >= b.yMin && middleY(a) <= b.yMax && middleY(b) >= a.yMin &&
           middleY(b) <= a.yMax;
}

void toReadingOrder(std::vector<ReaderElement>& elements) {
    std::stable_sort(elements.begin(), elements.end(),
                     [](const ReaderElement& a, const ReaderElement& b) {
                         return a.bounds.yMin < b.bounds.yMin;
                     });
    for (size_t start = 0; start < elements.size();) {
        size_t end = start + 1;
        while (end < elements.size() && sameLine(elements[start].bounds, elements[end].bounds)) {
            ++end;
        }
        std::stable_sort(elements.begin() + long(start), elements.begin() + long(end),
                         [](const ReaderElement& a, const ReaderElement& b) {
                             return a.bounds.xMin < b.bounds.xMin;
                         });
        start = end;
    }
}

} // namespace

const char* roleName(AccessibleRole role) {
    for (const RoleWord& r : roleWords) {
        if (r.role == role) {
            return r.word;
        }
    }
    return "";
}

std::optional<AccessibleRole> roleNamed(const std::string& word) {
    for (const RoleWord& r : roleWords) {
        if (word == r.word) {
            return r.role;
        }
    }
    return std::nullopt;
}

bool answersTouches(const DisplayObject& object) {
    return object.hasTouchListeners() || object.hasTapListeners();
}

std::vector<SeenObject> seenObjects(DisplayObject& root, const Bounds& screen) {
    std::vector<SeenObject> out;
    collectSeen(root, 1, false, screen, out);
    return out;
}

std::vector<ReaderElement> readerElements(Stage& stage) {
    const DisplayMetrics& m = stage.runtime() ? stage.runtime()->metrics() : DisplayMetrics{};
    const std::vector<SeenObject> seen = seenObjects(stage, {0, 0, m.cw, m.ch, false});
    const DisplayObject* modal = nullptr;
    for (const SeenObject& s : seen) {
        if (s.object->isReaderModal() && !hiddenAbove(s.object)) {
            modal = s.object; // the last one is drawn in front
        }
    }
    std::vector<ReaderElement> out;
    for (const SeenObject& s : seen) {
        DisplayObject* o = s.object;
        const AccessibleRole role = o->accessibleRole();
        if (role == AccessibleRole::none || (modal && !within(o, modal)) || hiddenAbove(o) ||
            underControl(o)) {
            continue;
        }
        const std::string name = o->accessibleName();
        if (name.empty() && !isControl(role)) {
            continue; // an empty text says nothing; an unnamed control is still a control
        }
        out.push_back({o, role, name, s.shown, answersTouches(*o)});
    }
    toReadingOrder(out);
    return out;
}

Point pressPoint(const ReaderElement& element) {
    const Bounds& b = element.bounds;
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

} // namespace platform
