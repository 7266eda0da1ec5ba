// The headless driver of the host: offscreen Qt, a virtual clock moved only when told, injected
// input, PNG frames.
#pragma once

#include "platform/display_config.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "platform/snapshot.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class HeadlessHost : public Host {
  public:
    // Metrics of the current device (platform/device.h) unless given. The random source starts
    // from `defaultSeed` (seedRandom changes it), so a run without a seed of its own replays
    // exactly too; the window host leaves it to the system.
    HeadlessHost();
    explicit HeadlessHost(const DisplayMetrics& metrics);
    // On this device, with its metrics (its runtime's device; the process's is left alone).
    explicit HeadlessHost(const DeviceInfo& device);
    static constexpr std::uint32_t defaultSeed = 5489;

    // Clock: settle() runs until nothing is pending (no transition, tween or timer), at most
    // `limitMs`, after waiting (in real time, at most 10 s) for the answers to the HTTP requests
    // on their way.
    void settle(double limitMs = 60000);
    double now() const;

    void tap(double x, double y); // began + ended at one point (and so a tap)
    // began at (x0, y0), `steps` moves over `ms`, ended at (x1, y1).
    void drag(double x0, double y0, double x1, double y1, double ms = 200, int steps = 10);
    bool key(const std::string& keyName); // "down" and "up"; true when handled

    Frame render(double scale = 2) const;
    bool renderPng(const std::string& path, double scale = 2); // then frameShown()
    nlohmann::json tree() const;
    // {"transition": bool, "scene": name, "tweens": n, "timers": n, "motion": coasting views}
    nlohmann::json pending() const;

  protected:
    void inputDelivered() override { advance(frameMs); }
    void stepped() override;
};

} // namespace platform
