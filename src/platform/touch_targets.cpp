/*
 * Works out which part of the stage answers for each listening object. collect walks the tree
 * front to back and records each listener's grown and clipped area; touchTargets then has cut
 * settle every pair of candidates and drops the areas that came out empty. The objects' own bounds
 * stay unchanged throughout, so centres and gaps do not depend on earlier cuts.
 */
#include "platform/touch_targets.h"

#include "platform/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

struct Candidate {
    const DisplayObject* object;
    Bounds own;  // the object's bounds
    Bounds area; // grown, clipped, then cut
};

Bounds intersection(const Bounds& a, const Bounds& b) {
    Bounds out{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
               std::min(a.yMax, b.yMax), false};
    // Boxes that only share an edge count as not overlapping.
    out.empty = a.empty || b.empty || out.xMin >= out.xMax || out.yMin >= out.yMax;
    return out;
}

Point centreOf(const Bounds& b) {
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The union keeps a side that is already long enough: an object 20 wide and 60 high at x 100 to
// 120 has its centre at 110 and grows to x 86 to 134, while its height stays 60.
Bounds grown(const Bounds& own) {
    const Point c = centreOf(own);
    const double half = minTouchSize / 2;
    return own.united({c.x - half, c.y - half, c.x + half, c.y + half, false});
}

// Children are visited last to first and before their parent, which gives the front-to-back order.
// An object that takes no hits ends the walk for everything below it.
void collect(const DisplayObject& o, const Bounds& clip, std::vector<Candidate>& out) {
    if (!takesHits(o)) {
        return;
    }
    const Bounds own = o.contentBounds();
    if (const auto* group = dynamic_cast<const Group*>(&o)) {
        // Only a scroll view narrows the clip; children of a plain group may be touched outside
        // its bounds.
        const Bounds inner = dynamic_cast<const ScrollView*>(&o) ? intersection(clip, own) : clip;
        if (!inner.empty) {
            const auto& kids = group->ownChildren();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                collect(**it, inner, out);
            }
        }
    }
    if (own.empty || !(o.hasTouchListeners() || o.hasTapListeners())) {
        return;
    }
    const Bounds area = intersection(grown(own), clip);
    if (!area.empty) {
        out.push_back({&o, own, area});
    }
}

// The gap between two boxes along one axis: positive when they lie apart on it.
double gapAlong(const Bounds& a, const Bounds& b, bool alongX) {
    // For a at 0 to 10 and b at 14 to 20 the gap is 4; boxes that overlap on the axis give a
    // negative number.
    return alongX ? std::max(b.xMin - a.xMax, a.xMin - b.xMax)
                  : std::max(b.yMin - a.yMax, a.yMin - b.yMax);
}

// Whether `outer` is a layer or container that `inner` lies on: it holds inner's centre, or all
// of inner's area that can be touched (a control scrolled partly out of its view).
bool holds(const Candidate& outer, const Candidate& inner, const Point& innerCentre) {
    const Bounds& o = outer.own;
    const Bounds& i = inner.area;
    return o.contains(innerCentre.x, innerCentre.y) ||
           (i.xMin >= o.xMin && i.xMax <= o.xMax && i.yMin >= o.yMin && i.yMax <= o.yMax);
}

// Splits an overlap of two areas. Take objects 20 x 20 side by side at x 0 to 20 and 30 to 50:
// their areas reach from -14 to 34 and from 16 to 64, the centres are 10 and 40, so both areas now
// meet at 25.
void cut(Candidate& a, Candidate& b) {
    if (intersection(a.area, b.area).empty) {
        return;
    }
    // Group 0 means no group, so two ungrouped objects are still cut.
    const std::uintptr_t group = a.object->touchGroup();
    if (group != 0 && group == b.object->touchGroup()) {
        return; // they do the same
    }
    const Point ca = centreOf(a.own);
    const Point cb = centreOf(b.own);
    if (holds(a, b, cb) || holds(b, a, ca)) {
        return; // one lies on the other
    }
    const double gapX = gapAlong(a.own, b.own, true);
    const double gapY = gapAlong(a.own, b.own, false);
    // If the objects lie apart on either axis, the wider gap decides; if they overlap on both, the
    // greater distance between centres does.
    const bool alongX =
        gapX >= 0 || gapY >= 0 ? gapX >= gapY : std::fabs(ca.x - cb.x) >= std::fabs(ca.y - cb.y);
    const double pa = alongX ? ca.x : ca.y;
    const double pb = alongX ? cb.x : cb.y;
    // With level centres neither area is the lower one, so both stay whole.
    if (pa == pb) {
        return;
    }
    Bounds& low = pa < pb ? a.area : b.area;
    Bounds& high = pa < pb ? b.area : a.area;
    double& lowMax = alongX ? low.xMax : low.yMax;
    double& highMin = alongX ? high.xMin : high.yMin;
    const double overlapMin =
        alongX ? std::max(low.xMin, high.xMin) : std::max(low.yMin, high.yMin);
    const double overlapMax = std::min(lowMax, alongX ? high.xMax : high.yMax);
    // Clipping or earlier cuts may have moved the overlap away from the midpoint; clamping keeps
    // the cut inside it, so neither area loses more than the overlap. The overlap is not empty
    // here, which std::clamp needs.
    const double middle = std::clamp((pa + pb) / 2, overlapMin, overlapMax);
    lowMax = std::min(lowMax, middle);
    highMin = std::max(highMin, middle);
}

} // namespace

bool takesHits(const DisplayObject& o) {
    if (!o.isTouchable()) {
        return false;
    }
    return (o.isVisible() && o.alpha() > 0) || o.isHitTestable();
}

std::vector<TouchTarget> touchTargets(const DisplayObject& root) {
    constexpr double far = std::numeric_limits<double>::max();
    std::vector<Candidate> candidates;
    collect(root, {-far, -far, far, far, false}, candidates);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            cut(candidates[i], candidates[j]);
        }
    }
    std::vector<TouchTarget> out;
    out.reserve(candidates.size());
    for (Candidate& c : candidates) {
        // cut moves edges without updating the flag, and it can use up an area entirely.
        c.area.empty = c.area.xMin >= c.area.xMax || c.area.yMin >= c.area.yMax;
        if (!c.area.empty) {
            out.push_back({c.object, c.area});
        }
    }
    return out;
}

TouchAreas touchAreas(const DisplayObject& root) {
    TouchAreas areas;
    for (const TouchTarget& target : touchTargets(root)) {
        areas.emplace(target.object, target.area);
    }
    return areas;
}

} // namespace platform
