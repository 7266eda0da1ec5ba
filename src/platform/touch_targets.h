// Touch areas: every object that takes touches or taps answers over at least 48 x 48 content
// units centred on it, and where two such areas would overlap the nearer centre wins.
#pragma once

#include "platform/display_object.h"

#include <unordered_map>
#include <vector>

namespace platform {

// The smallest touch area, each way (content units).
constexpr double minTouchSize = 48;

struct TouchTarget {
    const DisplayObject* object;
    Bounds area; // stage coordinates, inside the scroll views that hold the object
};

// Whether an object takes part in hit testing at all (shown and opaque, or hit-testable, and not
// switched off); its children take part only when it does.
bool takesHits(const DisplayObject& object);

// The touch areas of every object under `root` that listens to touches or taps and can get them
// now, front to back. An area is the object's bounds grown to minTouchSize each way about its
// centre. Where the areas of two objects overlap and neither holds the other's centre or the
// whole of its area (a layer or a container holds what lies on it, and drawing order decides
// between them), the overlap is split halfway between the two centres, across the axis on which
// the objects lie apart; objects of one touch group (DisplayObject::setTouchGroup) keep their
// overlap.
std::vector<TouchTarget> touchTargets(const DisplayObject& root);

// The same touch areas by object, for looking one up.
using TouchAreas = std::unordered_map<const DisplayObject*, Bounds>;
TouchAreas touchAreas(const DisplayObject& root);

} // namespace platform
