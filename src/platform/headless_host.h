// The headless host: offscreen Qt, a virtual clock moved only when told, injected input, PNG
// frames.
#pragma once

#include "platform/display_config.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/snapshot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class HeadlessHost {
  public:
    // Metrics of the current device (platform/device.h) unless given.
    HeadlessHost();
    explicit HeadlessHost(const DisplayMetrics& metrics);
    ~HeadlessHost();

    Runtime& runtime() { return *runtime_; }
    // Fixes the random source of this runtime and of every one a restart makes.
    void seedRandom(std::uint32_t seed);
    void start(AppDelegate& app); // app.start(runtime) and one frame

    // Clock: moves time on in 1/60 s frames; settle() runs until nothing is pending
    // (no transition, tween or timer), at most `limitMs`, after waiting (in real time, at most
    // 10 s) for the answers to the HTTP requests on their way.
    void advance(double ms);
    void settle(double limitMs = 60000);
    double now() const;

    // Input at content coordinates; each call is followed by one frame.
    void touch(TouchPhase phase, double x, double y, int id = 0);
    void tap(double x, double y); // began + ended at one point (and so a tap)
    // began at (x0, y0), `steps` moves over `ms`, ended at (x1, y1).
    void drag(double x0, double y0, double x1, double y1, double ms = 200, int steps = 10);
    bool key(const std::string& keyName); // "down" and "up"; true when handled
    bool keyPhase(const std::string& keyName, const std::string& phase);
    void typeText(const std::string& text); // to the focused text field

    Frame render(double scale = 2) const;
    bool renderPng(const std::string& path, double scale = 2) const;
    nlohmann::json tree() const;
    // {"transition": bool, "scene": name, "tweens": n, "timers": n, "motion": coasting views}
    nlohmann::json pending() const;

  private:
    std::unique_ptr<Runtime> runtime_;
    AppDelegate* app_ = nullptr;
    std::optional<std::uint32_t> seed_;
};

} // namespace platform
