#include "cli/drive_seen.h"

#include "platform/button.h"
#include "platform/image.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "platform/text_field.h"

#include <algorithm>

namespace cli::drive {

namespace {

using platform::Bounds;
using platform::DisplayObject;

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

void collectSeen(DisplayObject& o, double alpha, bool touchable, const Bounds& clip,
                 std::vector<Seen>& out) {
    if (!o.isVisible()) {
        return;
    }
    alpha *= o.alpha();
    touchable = touchable || o.hasTouchListeners() || o.hasTapListeners();
    const Bounds bounds = o.contentBounds();
    if (alpha > 0.004 && intersects(bounds, clip)) {
        out.push_back({&o, bounds, touchable});
    }
    auto* group = dynamic_cast<platform::Group*>(&o);
    if (!group) {
        return;
    }
    const Bounds inner =
        dynamic_cast<platform::ScrollView*>(&o) ? intersection(clip, bounds) : clip;
    for (const auto& child : group->ownChildren()) {
        collectSeen(*child, alpha, touchable, inner, out);
    }
}

} // namespace

std::vector<Seen> seenObjects(DisplayObject& stage, const Bounds& screen) {
    std::vector<Seen> out;
    collectSeen(stage, 1, false, screen, out);
    return out;
}

std::optional<std::string> textOf(const DisplayObject* o) {
    if (const auto* t = dynamic_cast<const platform::Text*>(o)) {
        return t->text();
    }
    if (const auto* t = dynamic_cast<const platform::WrappedText*>(o)) {
        return t->text();
    }
    if (const auto* t = dynamic_cast<const platform::TextField*>(o)) {
        return t->text();
    }
    return std::nullopt;
}

std::vector<std::string> namesOf(const DisplayObject* o) {
    std::vector<std::string> names;
    if (!o->name().empty()) {
        names.push_back(o->name());
    }
    if (const auto* b = dynamic_cast<const platform::Button*>(o)) {
        names.push_back(b->label());
        names.push_back(b->options().defaultFile);
    }
    if (const auto* img = dynamic_cast<const platform::Image*>(o)) {
        names.push_back(img->file());
    }
    if (auto text = textOf(o)) {
        names.push_back(*text);
    }
    return names;
}

} // namespace cli::drive
