/*
 * Walks the tree of display objects to tell what is on the screen and what a reader would say, in
 * which order. readerElements() makes two passes: seenObjects() finds the front-most modal object,
 * then ReadWalk collects elements into nested items, which flatten() sorts level by level into one
 * list. The results hold raw pointers and the bounds of that moment, so they go stale when objects
 * are destroyed, moved or scrolled. After scrollIntoView() moves a view, read the elements again
 * before using pressPoint().
 */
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

// `none` has no row, so roleName() gives "" for it and roleNamed() does not return it.
constexpr RoleWord roleWords[] = {
    {AccessibleRole::button, "button"}, {AccessibleRole::link, "link"},
    {AccessibleRole::tab, "tab"},       {AccessibleRole::textField, "text-field"},
    {AccessibleRole::cell, "cell"},     {AccessibleRole::text, "text"},
    {AccessibleRole::image, "image"},
};

// Strict comparisons: boxes that only share an edge do not meet.
bool intersects(const Bounds& a, const Bounds& b) {
    return !a.empty && !b.empty && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax &&
           b.yMin < a.yMax;
}

Bounds intersection(const Bounds& a, const Bounds& b) {
    Bounds out{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
               std::min(a.yMax, b.yMax), false};
    // Boxes that miss each other leave crossed edges, such as 0..10 and 20..30 giving 20..10; the
    // flag marks that, so test it before using the numbers.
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
    // Passed down as an "or": a plain picture inside a tappable group counts as touchable.
    touchable = touchable || answersTouches(o);
    const Bounds bounds = o.contentBounds();
    // An object failing this test is left out, but its children are still visited, since they may
    // have bounds of their own inside the clip. Pushing before the children keeps the list back to
    // front.
    if (alpha > 0.004 && intersects(bounds, clip)) {
        out.push_back({&o, bounds, intersection(bounds, clip), touchable});
    }
    auto* group = dynamic_cast<Group*>(&o);
    if (!group) {
        return;
    }
    // Only a scroll view narrows the clip; children of other groups may show outside their group.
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

// Starts at the object itself, so its own flag counts too.
bool hiddenAbove(const DisplayObject* o) {
    for (; o; o = o->parent()) {
        if (o->isHiddenFromReaders()) {
            return true;
        }
    }
    return false;
}

double middleY(const Bounds& b) {
    return (b.yMin + b.yMax) / 2;
}

// Two boxes stand on one line when each one's middle lies within the other's height.
bool sameLine(const Bounds& a, const Bounds& b) {
    // Testing both ways keeps a tall box from joining a small one beside it: 0..100 has its middle
    // at 50, outside 0..20, though 10 lies within the tall one.
    return middleY(a) >= b.yMin && middleY(a) <= b.yMax && middleY(b) >= a.yMin &&
           middleY(b) <= a.yMax;
}

// An element, or a scroll view's block of them read where the view stands.
struct ReadItem {
    // Places the item among its neighbours; ReadWalk fills either `element` or `block`, not both.
    Bounds place;
    std::optional<ReaderElement> element;
    std::vector<ReadItem> block;
};

void toReadingOrder(std::vector<ReadItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const ReadItem& a, const ReadItem& b) {
        return a.place.yMin < b.place.yMin;
    });
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        // Compared with the line's first item, not the previous one, so a staircase does not merge
        // into one line. With 0..20, 8..28 and 16..36, the second joins the first, but the third
        // starts a new line because the middle 10 is above 16.
        while (end < items.size() && sameLine(items[start].place, items[end].place)) {
            ++end;
        }
        std::stable_sort(
            items.begin() + long(start), items.begin() + long(end),
            [](const ReadItem& a, const ReadItem& b) { return a.place.xMin < b.place.xMin; });
        start = end;
    }
}

// Each block is sorted by itself and written out where its view stands, so its contents never mix
// with what is beside the view. The elements are moved out of `items`.
void flatten(std::vector<ReadItem>& items, std::vector<ReaderElement>& out) {
    toReadingOrder(items);
    for (ReadItem& item : items) {
        if (item.element) {
            out.push_back(std::move(*item.element));
        }
        flatten(item.block, out);
    }
}

struct ReadWalk {
    const DisplayObject* modal;
    // `clip`: the screen, narrowed by each scroll view on the way down; inside a scroll view
    // what lies outside it is read too (`scroller`).
    void visit(DisplayObject& o, double alpha, bool touchable, const Bounds& clip,
               ScrollView* scroller, std::vector<ReadItem>& out) const {
        alpha *= o.alpha();
        // An "and" down the tree, unlike in collectSeen(): one untouchable group makes everything
        // under it unpressable.
        touchable = touchable && o.isTouchable(); // an item fading out takes no touch
        if (!o.isVisible() || alpha <= 0.004 || o.isHiddenFromReaders()) {
            return;
        }
        const Bounds bounds = o.contentBounds();
        // Outside a scroll view this drops the whole subtree, children included.
        if (!scroller && !intersects(bounds, clip)) {
            return;
        }
        const Bounds shown = intersection(bounds, clip);
        const AccessibleRole role = o.accessibleRole();
        // With a modal object, those outside it are still walked through to reach it, but not
        // listed.
        if (role != AccessibleRole::none && (!modal || within(&o, modal))) {
            const std::string name = o.accessibleName();
            const bool says = name.find_first_not_of(" \t\n") != std::string::npos;
            // A control is kept even without a name, since it can still be operated.
            if (says || isControl(role)) { // a text of blanks says nothing
                out.push_back({bounds,
                               ReaderElement{&o, role, name, bounds, shown,
                                             touchable && answersTouches(o), scroller},
                               {}});
            }
        }
        if (isControl(role)) {
            return; // a button's own label is said by the button
        }
        auto* group = dynamic_cast<Group*>(&o);
        if (!group) {
            return;
        }
        auto* scroll = dynamic_cast<ScrollView*>(&o);
        std::vector<ReadItem>* into = &out;
        if (scroll) {
            out.push_back({shown, std::nullopt, {}});
            // Taken after the push, which may move the vector's storage; the children write only
            // into the block, so the pointer stays valid through the loop.
            into = &out.back().block;
        }
        const Bounds inner = scroll ? shown : clip;
        for (const auto& child : group->ownChildren()) {
            visit(*child, alpha, touchable, inner, scroll ? scroll : scroller, *into);
        }
    }
};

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
    const Bounds screen{0, 0, m.cw, m.ch, false};
    const DisplayObject* modal = nullptr;
    for (const SeenObject& s : seenObjects(stage, screen)) {
        // A hidden modal must not be chosen: the walk skips it, and nothing at all would be read.
        if (s.object->isReaderModal() && !hiddenAbove(s.object)) {
            modal = s.object; // the last one is drawn in front
        }
    }
    std::vector<ReadItem> items;
    ReadWalk{modal}.visit(stage, 1, true, screen, nullptr, items);
    std::vector<ReaderElement> out;
    flatten(items, out);
    return out;
}

bool scrollIntoView(const ReaderElement& element) {
    ScrollView* view = element.scroller;
    if (!view) {
        return false;
    }
    const Bounds frame = view->contentBounds();
    // The change of scrollY that brings the middles together: a frame of 0..100 and an element at
    // 120..140 give 50 - 130 = -80.
    const double wanted = middleY(frame) - middleY(element.bounds);
    const double fits = element.bounds.height() <= frame.height()
                            ? 0
                            : frame.yMin - element.bounds.yMin; // a tall one shows its top
    const bool inside = element.bounds.yMin >= frame.yMin && element.bounds.yMax <= frame.yMax;
    if (inside) {
        return false;
    }
    const double before = view->scrollY();
    view->scrollToY(before + (fits != 0 ? fits : wanted));
    // The view may stop short of the wanted position, so the result tells whether it moved at all;
    // at its end this is false even for an element out of view.
    return view->scrollY() != before;
}

Point pressPoint(const ReaderElement& element) {
    // Uses the visible part: an element at 80..120 on a screen ending at 100 is pressed at 90.
    // Means something only while `shown` is not empty.
    const Bounds& b = element.shown;
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

} // namespace platform
