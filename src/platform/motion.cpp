/*
 * Keeps a millisecond clock and runs what depends on it: each advanceTo() fires due timers, steps
 * the tweens, calls the frame hooks and then purges what is finished. The calls that start
 * something append an entry, and those that cancel only mark one. Entries leave the vectors in
 * purge() alone, so a callback can cancel without shifting the entries being walked. Handles and
 * hook ids all come from one counter that starts at 1, which leaves 0 free to mean none.
 */
#include "platform/motion.h"

#include "platform/display_config.h"
#include "platform/guard.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Absorbs rounding in sums of doubles, so that a timer or tween due at this very moment is not put
// off by a frame.
constexpr double epsilon = 1e-9;

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
} // namespace

// Progress outside 0..1 is clamped first. Halfway, at t = 0.5, inCubic gives 0.125, outQuad 0.5 *
// 1.5 = 0.75 and linear 0.5.
double ease(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (easing) {
    case Easing::inCubic:
        return t * t * t;
    case Easing::outQuad:
        return t * (2 - t);
    case Easing::linear:
        break;
    }
    return t;
}

// Tweens already running on the object are left alone. When two drive the same property, the one
// added later is stepped later in the frame, and its value stays.
TweenHandle Motion::to(DisplayObject* object, Tween tween) {
    if (!object) {
        return 0;
    }
    Running r;
    r.handle = next_++;
    r.object = WeakRef<DisplayObject>(object);
    r.description = std::move(tween);
    r.start = now_;
    tweens_.push_back(std::move(r));
    return tweens_.back().handle;
}

void Motion::cancel(TweenHandle handle) {
    for (auto& t : tweens_) {
        if (t.handle == handle) {
            t.dead = true;
        }
    }
}

void Motion::cancel(const DisplayObject* object) {
    for (auto& t : tweens_) {
        if (t.object.get() == object) {
            t.dead = true;
        }
    }
}

void Motion::cancelTag(const std::string& tag) {
    for (auto& t : tweens_) {
        if (t.description.tag == tag) {
            t.dead = true;
        }
    }
}

int Motion::tweensOf(const DisplayObject* object) const {
    return int(std::count_if(tweens_.begin(), tweens_.end(), [&](const Running& t) {
        // Without the test of `object`, a null argument would match the tweens whose object is
        // gone.
        return !t.dead && object && t.object.get() == object;
    }));
}

TimerHandle Motion::performWithDelay(double ms, std::function<void()> action) {
    // A negative delay counts as zero.
    timers_.push_back({next_++, now_ + std::max(0.0, ms), std::move(action)});
    return timers_.back().handle;
}

void Motion::cancelTimer(TimerHandle handle) {
    for (auto& t : timers_) {
        if (t.handle == handle) {
            t.dead = true;
        }
    }
}

FrameHookId Motion::addFrameHook(std::function<void(double)> hook, bool busy) {
    hooks_.push_back({next_++, std::move(hook), busy});
    return hooks_.back().id;
}

void Motion::removeFrameHook(FrameHookId id) {
    for (auto& h : hooks_) {
        if (h.id == id) {
            // Emptied rather than erased, as a hook may remove itself or another while advanceTo()
            // walks the vector by index.
            h.hook = nullptr;
        }
    }
}

int Motion::pendingTweens() const {
    return int(std::count_if(tweens_.begin(), tweens_.end(),
                             [](const Running& t) { return !t.dead && t.object.get(); }));
}

int Motion::pendingTimers() const {
    return int(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

int Motion::pendingBusyHooks() const {
    return int(std::count_if(hooks_.begin(), hooks_.end(),
                             [](const Hook& h) { return h.busy && h.hook; }));
}

double Motion::timeToIdle() const {
    // With a busy hook the answer is at least one frame, since nothing tells when the hook will
    // end. For tweens, at now 1000 one started at 900 with delay 200 and time 500 ends at 1600,
    // which gives 600.
    double end = now_ + (pendingBusyHooks() > 0 ? frameMs : 0);
    for (const auto& t : tweens_) {
        if (!t.dead && t.object.get()) {
            end = std::max(end, t.start + t.description.delay + t.description.time);
        }
    }
    for (const auto& t : timers_) {
        if (!t.dead) {
            end = std::max(end, t.due);
        }
    }
    return end - now_;
}

void Motion::advanceTo(double ms) {
    now_ = std::max(now_, ms);
    // Timers in due order; one added by an action fires in this frame when already due.
    for (;;) {
        // The search starts afresh after every action, because an action may add or cancel timers.
        // The strict comparison lets timers with the same due time fire in the order they were
        // added.
        Timer* due = nullptr;
        for (auto& t : timers_) {
            if (!t.dead && t.due <= now_ + epsilon && (!due || t.due < due->due)) {
                due = &t;
            }
        }
        if (!due) {
            break;
        }
        // Marked and emptied before the call: the action may add a timer and move the vector's
        // storage, after which `due` would point nowhere.
        due->dead = true;
        auto action = std::move(due->action);
        if (action) {
            guarded("timer", action);
        }
    }
    // Tweens started by completions in this frame begin stepping next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!tweens_[i].dead) {
            step(tweens_[i]);
        }
    }
    const size_t hookCount = hooks_.size();
    for (size_t i = 0; i < hookCount; ++i) {
        // A copy is called, so that a hook which removes itself or adds another does not destroy
        // the function being run.
        auto hook = hooks_[i].hook;
        if (hook) {
            guarded("frame hook", [&] { hook(now_); });
        }
    }
    purge();
}

void Motion::step(Running& t) {
    DisplayObject* o = t.object.get();
    if (!o) {
        t.dead = true;
        return;
    }
    const double begin = t.start + t.description.delay;
    if (now_ + epsilon < begin) {
        return;
    }
    if (!t.started) {
        t.started = true;
        t.x0 = o->x();
        t.y0 = o->y();
        t.alpha0 = o->alpha();
        t.fill0 = o->fillColor();
    }
    // A time of zero or less finishes in one step and avoids the division. With begin 100, time
    // 400 and now 200, raw is 0.25.
    const double raw = t.description.time <= 0 ? 1 : (now_ - begin) / t.description.time;
    // Close to the end k becomes exactly 1, which the test further down needs to finish the tween.
    const double k = raw >= 1 - epsilon ? 1 : ease(t.description.easing, raw);
    const Tween& s = t.description;
    if (s.x || s.y) {
        // An axis the tween does not name gets its current value back, so that another tween can
        // drive it.
        o->setPosition(s.x ? mix(t.x0, *s.x, k) : o->x(), s.y ? mix(t.y0, *s.y, k) : o->y());
    }
    if (s.alpha) {
        o->setAlpha(mix(t.alpha0, *s.alpha, k));
    }
    if (s.fill) {
        const Color& a = t.fill0;
        const Color& b = *s.fill;
        o->setFillColor({mix(a.r, b.r, k), mix(a.g, b.g, k), mix(a.b, b.b, k), mix(a.a, b.a, k)});
    }
    if (k < 1) {
        return;
    }
    // The entry may move while the completion adds tweens: take what is needed first.
    t.dead = true;
    auto done = std::move(t.description.onComplete);
    if (done) {
        guarded("tween completion", done);
    }
}

// Tweens of freed objects go here too, without their completion being called.
void Motion::purge() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const Running& t) { return t.dead || !t.object.get(); }),
                  tweens_.end());
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
        timers_.end());
    hooks_.erase(
        std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.hook; }),
        hooks_.end());
}

} // namespace platform
