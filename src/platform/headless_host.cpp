/*
 * Drives the runtime without a window: time passes only through advance, so a script decides how
 * much of it lies between inputs and frames. Taps, drags and keys go to the stage with clock steps
 * between them, settle steps on until the motion is over or its limit is spent, and render draws
 * the present state without moving the clock.
 */
#include "platform/headless_host.h"

#include "platform/application.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/system_ui.h"
#include "platform/text_field.h"
#include "platform/wallclock.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double maxRequestWaitMs = 10000;

DisplayMetrics metricsOf(const DeviceInfo& d) {
    return displayMetricsFor(d.pixelWidth, d.pixelHeight);
}

// The offscreen application exists before the runtime's first object is made.
const DisplayMetrics& withApplication(const DisplayMetrics& metrics) {
    // Runs while the base's arguments are evaluated, so before Host makes its runtime.
    ensureApplication();
    return metrics;
}
} // namespace

HeadlessHost::HeadlessHost() : HeadlessHost(metricsOf(currentDevice())) {}

HeadlessHost::HeadlessHost(const DeviceInfo& device) : HeadlessHost(metricsOf(device)) {
    runtime().setDevice(device);
}

// Alerts, shares and opened addresses are recorded by the default presenter.
HeadlessHost::HeadlessHost(const DisplayMetrics& metrics)
    : Host(withApplication(metrics), nullptr) {
    // Host::start reads this to decode ahead, so it is set before an app can start.
    firstScreenDecodeScale_ = RenderOptions().scale;
    seedRandom(defaultSeed);
}

void HeadlessHost::stepped() {
    processPendingEvents();
}

void HeadlessHost::settle(double limitMs) {
    double spent = 0;
    for (;;) {
        // Answers to requests come in real time, not on the virtual clock; what they start
        // (alerts, screens) is then settled like the rest.
        if (http::pendingCount() > 0) {
            http::waitForPending(int(std::min(limitMs, maxRequestWaitMs)));
            advance(0);
        }
        // Fetched again each round, as advance may honour a restart and replace the runtime.
        Motion& m = runtime().motion();
        const bool busy = runtime().scenes().inTransition() || m.pendingTweens() > 0 ||
                          m.pendingTimers() > 0 || m.pendingBusyHooks() > 0;
        if (!busy || spent >= limitMs) {
            break;
        }
        // At least one frame, so the loop moves on even when timeToIdle() is 0. With 250 ms to
        // idle and 100 left it steps 100; with less than a frame left it steps a whole one,
        // slightly past the limit.
        const double step = std::max(frameMs, std::min(m.timeToIdle(), limitMs - spent));
        advance(step);
        spent += step;
    }
    advance(0);
}

double HeadlessHost::now() const {
    return runtime().now();
}

void HeadlessHost::tap(double x, double y) {
    runtime().stage().dispatchTouch(TouchPhase::began, x, y);
    advance(frameMs);
    runtime().stage().dispatchTouch(TouchPhase::ended, x, y);
    advance(frameMs);
}

void HeadlessHost::drag(double x0, double y0, double x1, double y1, double ms, int steps) {
    steps = std::max(1, steps);
    runtime().stage().dispatchTouch(TouchPhase::began, x0, y0);
    for (int i = 1; i <= steps; ++i) {
        // Time passes before each move: 200 ms in 10 steps gives 20 ms apiece, and k runs from 0.1
        // to 1, so the last move lands on (x1, y1).
        advance(ms / steps);
        const double k = double(i) / steps;
        runtime().stage().dispatchTouch(TouchPhase::moved, x0 + (x1 - x0) * k, y0 + (y1 - y0) * k);
    }
    runtime().stage().dispatchTouch(TouchPhase::ended, x1, y1);
    advance(frameMs);
}

bool HeadlessHost::key(const std::string& keyName) {
    // Both phases are sent before the results are joined; a short-circuit would leave a handled
    // key down.
    const bool down = keyPhase(keyName, "down");
    const bool up = keyPhase(keyName, "up");
    return down || up;
}

Frame HeadlessHost::render(double scale) const {
    RenderOptions options;
    options.scale = scale;
    return renderFrame(runtime(), options);
}

bool HeadlessHost::renderPng(const std::string& path, double scale) {
    const bool saved = saveFrame(render(scale), path);
    // Comes after the drawing, since it ends the hold on pictures; it runs even when saving
    // failed.
    frameShown();
    return saved;
}

nlohmann::json HeadlessHost::tree() const {
    return dumpTree(runtime().stage());
}

nlohmann::json HeadlessHost::pending() const {
    Motion& m = runtime().motion();
    return {{"transition", runtime().scenes().inTransition()},
            {"scene", runtime().scenes().currentSceneName()},
            {"tweens", m.pendingTweens()},
            {"timers", m.pendingTimers()},
            {"motion", m.pendingBusyHooks()}};
}

} // namespace platform
