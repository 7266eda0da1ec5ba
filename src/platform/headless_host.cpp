#include "platform/headless_host.h"

#include "platform/application.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/qt_internal.h"
#include "platform/text_field.h"
#include "platform/wallclock.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double maxRequestWaitMs = 10000;

DisplayMetrics deviceMetrics() {
    const DeviceInfo& d = currentDevice();
    return displayMetricsFor(d.pixelWidth, d.pixelHeight);
}
} // namespace

HeadlessHost::HeadlessHost() : HeadlessHost(deviceMetrics()) {}

HeadlessHost::HeadlessHost(const DisplayMetrics& metrics) {
    ensureApplication();
    runtime_ = std::make_unique<Runtime>(metrics);
}

HeadlessHost::~HeadlessHost() {
    if (app_) {
        app_->stop();
        events::reportApplicationExit();
    }
    runtime_.reset();
}

void HeadlessHost::start(AppDelegate& app) {
    app_ = &app;
    // The pictures of the first screen decode on other threads while the rest of it is built.
    qt::decodeImagesWhenMade(RenderOptions().scale);
    app.start(*runtime_);
    runtime_->advance(0);
    qt::decodeImagesWhenMade(0);
}

void HeadlessHost::advance(double ms) {
    // The wall clock moves with the virtual one (when it is fixed).
    const double before = runtime_->now();
    runtime_->advance(ms);
    advanceNow((runtime_->now() - before) / 1000);
    processPendingEvents();
    if (const DisplayMetrics* m = runtime_->restartRequest()) {
        const DisplayMetrics metrics = *m;
        AppDelegate* app = app_;
        if (app) {
            app->stop();
        }
        runtime_.reset();
        runtime_ = std::make_unique<Runtime>(metrics);
        if (app) {
            app->start(*runtime_);
            runtime_->advance(0);
        }
    }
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
        Motion& m = runtime_->motion();
        const bool busy = runtime_->scenes().inTransition() || m.pendingTweens() > 0 ||
                          m.pendingTimers() > 0 || m.pendingBusyHooks() > 0;
        if (!busy || spent >= limitMs) {
            break;
        }
        const double step = std::max(frameMs, std::min(m.timeToIdle(), limitMs - spent));
        advance(step);
        spent += step;
    }
    advance(0);
}

double HeadlessHost::now() const {
    return runtime_->now();
}

void HeadlessHost::touch(TouchPhase phase, double x, double y, int id) {
    runtime_->stage().dispatchTouch(phase, x, y, id);
    advance(frameMs);
}

void HeadlessHost::tap(double x, double y) {
    runtime_->stage().dispatchTouch(TouchPhase::began, x, y);
    advance(frameMs);
    runtime_->stage().dispatchTouch(TouchPhase::ended, x, y);
    advance(frameMs);
}

void HeadlessHost::drag(double x0, double y0, double x1, double y1, double ms, int steps) {
    steps = std::max(1, steps);
    runtime_->stage().dispatchTouch(TouchPhase::began, x0, y0);
    for (int i = 1; i <= steps; ++i) {
        advance(ms / steps);
        const double k = double(i) / steps;
        runtime_->stage().dispatchTouch(TouchPhase::moved, x0 + (x1 - x0) * k, y0 + (y1 - y0) * k);
    }
    runtime_->stage().dispatchTouch(TouchPhase::ended, x1, y1);
    advance(frameMs);
}

bool HeadlessHost::key(const std::string& keyName) {
    const bool down = keyPhase(keyName, "down");
    const bool up = keyPhase(keyName, "up");
    return down || up;
}

bool HeadlessHost::keyPhase(const std::string& keyName, const std::string& phase) {
    const bool handled = runtime_->stage().dispatchKey(keyName, phase);
    advance(frameMs);
    return handled;
}

void HeadlessHost::typeText(const std::string& text) {
    if (TextField* field = runtime_->keyboardFocus()) {
        field->typeText(text);
    }
    advance(frameMs);
}

Frame HeadlessHost::render(double scale) const {
    RenderOptions options;
    options.scale = scale;
    return renderFrame(*runtime_, options);
}

bool HeadlessHost::renderPng(const std::string& path, double scale) const {
    return saveFrame(render(scale), path);
}

nlohmann::json HeadlessHost::tree() const {
    return dumpTree(runtime_->stage());
}

nlohmann::json HeadlessHost::pending() const {
    Motion& m = runtime_->motion();
    return {{"transition", runtime_->scenes().inTransition()},
            {"scene", runtime_->scenes().currentSceneName()},
            {"tweens", m.pendingTweens()},
            {"timers", m.pendingTimers()},
            {"motion", m.pendingBusyHooks()}};
}

} // namespace platform
