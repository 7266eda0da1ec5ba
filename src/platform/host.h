// The seam between the app and its hosts: the app is a delegate, and a host runs it. One host
// interface does what both drivers share (start, the frame loop, input, system pages, quitting);
// the window driver (window_host.h) and the headless driver (headless_host.h) sit behind it.
#pragma once

#include "platform/display_config.h"
#include "platform/input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;
class Runtime;
class SystemPresenter;
struct LocalReminder;

class AppDelegate {
  public:
    virtual ~AppDelegate() = default;
    // Builds the app into the runtime (stage, scenes, menu entries). Called once per runtime.
    virtual void start(Runtime& runtime) = 0;
    // Called before the runtime goes away (close databases, save state).
    virtual void stop() {}
};

class Host {
  public:
    // A runtime of these metrics; `pages` shows the system's alerts, shares and addresses of
    // each runtime the host makes until it quits (null: they are only recorded).
    Host(const DisplayMetrics& metrics, std::unique_ptr<SystemPresenter> pages);
    virtual ~Host(); // quits when the driver has not
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Runtime& runtime() const { return *runtime_; }
    // Starts the app on the runtime and runs its first frame.
    void start(AppDelegate& app);

    // The frame loop's step: moves the clock on by `ms` in frames of at most 1/60 s, the wall
    // clock with it, delivers the local reminders that came due, then honours a restart the app
    // asked for: the app stops, and starts again on a new runtime with the asked metrics (and the
    // old one's reminders, wall clock and launch arguments).
    void advance(double ms);

    // Input at content coordinates, the hardware keys ("back") and typing into the focused text
    // field; each is followed by the driver's frame (a frame of the clock, or a repaint).
    void touch(TouchPhase phase, double x, double y, int id = 0);
    bool keyPhase(const std::string& keyName, const std::string& phase); // true when handled
    void typeText(const std::string& text);
    // A reader's press of an object it reads (the action "Press"): its scroll view brings it
    // into view if need be, then a touch begins and ends at the middle of its part on the
    // screen. False, and nothing touched, when no reader element of the screen is that object
    // or it takes no touch.
    bool press(const DisplayObject* object);

    // Fixes the random source of this runtime and of every one a restart makes.
    void seedRandom(std::uint32_t seed);

    // A frame is on the screen (or handed on): the work start-up put off till the first frame
    // runs now. Nothing is lost when a driver never calls it: what looks at that work's results
    // runs it first.
    void frameShown();

    // Delivers the earliest local reminder now (the Push menu, scripts); false when none.
    bool deliverNextReminder();

    // Stops the app and reports the application's exit; later calls do nothing.
    void quit();

  protected:
    // After each input: the headless driver moves the clock one frame, the window repaints.
    virtual void inputDelivered() = 0;
    // After each step of the clock, before a restart is honoured (events of the system).
    virtual void stepped() {}
    // After a restart replaced the runtime.
    virtual void runtimeReplaced() {}
    // A local reminder came due: the headless driver opens it at once, the window shows it.
    virtual void presentReminder(const LocalReminder&, std::function<void()> open) { open(); }

    // Pictures made while the first screen is built start decoding at once, for drawing at
    // this many pixels per unit (0: each when it is first drawn).
    double firstScreenDecodeScale_ = 0;

  private:
    void makeRuntime(const DisplayMetrics& metrics, const std::vector<LocalReminder>& kept = {});

    std::unique_ptr<SystemPresenter> pages_; // outlives every runtime that points at it
    std::unique_ptr<Runtime> runtime_;
    AppDelegate* app_ = nullptr;
    std::optional<std::uint32_t> seed_;
    bool quit_ = false;
};

} // namespace platform
