// Motion and time: tweens of position, opacity and fill colour, one-shot timers, frame hooks.
// Time is an input: the host moves the clock on and everything here follows it exactly.
#pragma once

#include "platform/display_object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Easing { linear, inCubic, outQuad };
double ease(Easing easing, double t); // t and the result on 0..1

using TweenHandle = std::uint64_t; // 0: none
using TimerHandle = std::uint64_t;
using FrameHookId = std::uint64_t;

// What a tween moves to; absent fields stay as they are.
struct Tween {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> alpha;
    std::optional<Color> fill;
    double time = 500; // ms
    double delay = 0;  // ms; start values are taken when the delay is over
    Easing easing = Easing::linear;
    std::string tag;
    std::function<void()> onComplete; // not called when cancelled or the object is freed
};

// Runs tweens and timers against a millisecond clock that only moves in advanceTo().
class Motion {
  public:
    double now() const { return now_; }
    // Moves the clock to `ms` (never back): fires due timers in due order, steps every tween,
    // then calls the frame hooks once.
    void advanceTo(double ms);

    TweenHandle to(DisplayObject* object, Tween tween);
    void cancel(TweenHandle handle);
    void cancel(const DisplayObject* object); // every tween of the object
    void cancelTag(const std::string& tag);
    // Tweens of the object still running (freed objects' tweens are gone).
    int tweensOf(const DisplayObject* object) const;

    TimerHandle performWithDelay(double ms, std::function<void()> action);
    void cancelTimer(TimerHandle handle);

    // A busy hook is motion in progress (a coasting scroll view): pending until removed.
    FrameHookId addFrameHook(std::function<void(double nowMs)> hook, bool busy = false);
    void removeFrameHook(FrameHookId id);

    int pendingTweens() const;
    int pendingTimers() const;
    int pendingBusyHooks() const;
    // Milliseconds until the last running tween or pending timer is done (0 when idle).
    double timeToIdle() const;

  private:
    struct Running {
        TweenHandle handle = 0;
        WeakRef<DisplayObject> object;
        Tween description;
        double start = 0;
        bool started = false;
        double x0 = 0, y0 = 0, alpha0 = 0;
        Color fill0;
        bool dead = false;
    };
    struct Timer {
        TimerHandle handle = 0;
        double due = 0;
        std::function<void()> action;
        bool dead = false;
    };
    struct Hook {
        FrameHookId id = 0;
        std::function<void(double)> hook;
        bool busy = false;
    };
    void step(Running& t);
    void purge();
    double now_ = 0;
    std::uint64_t next_ = 1;
    std::vector<Running> tweens_;
    std::vector<Timer> timers_;
    std::vector<Hook> hooks_;
};

} // namespace platform
