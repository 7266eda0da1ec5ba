// The app's display world: metrics, clock and motion, the wall clock's moment, the stage, scenes,
// keyboard focus, the device, the launch arguments, the event bus, the local reminders, the push
// plug-ins and the system pages' records.
// A host owns one and moves its clock; app code reaches it through runtime().
#pragma once

#include "platform/device.h"
#include "platform/display_config.h"
#include "platform/events.h"
#include "platform/local_reminders.h"
#include "platform/motion.h"
#include "platform/onesignal_plugin.h"
#include "platform/push.h"
#include "platform/scene.h"
#include "platform/stage.h"
#include "platform/system_ui.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform {

class TextField;

// A host menu entry (window host: the menu bar; headless host: callable by label).
struct MenuEntry {
    std::string menu; // "Device", "Date", "Data", "Push"...
    std::string label;
    std::function<void()> action;
    bool checked = false; // shown with a check mark
};

class Runtime {
  public:
    explicit Runtime(const DisplayMetrics& metrics);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const DisplayMetrics& metrics() const { return metrics_; }
    Stage& stage() { return *stage_; }
    Motion& motion() { return motion_; }
    SceneManager& scenes() { return *scenes_; }
    double now() const { return motion_.now(); } // ms since the runtime began
    // Moves the clock on by `ms` in frames of at most 1/60 s, ending exactly at now + ms.
    void advance(double ms);
    // The window background (white unless set).
    Color background() const { return background_; }
    void setBackground(Color color) { background_ = color; }

    // The source of the app's random choices: seeded by the system unless a host fixes it (the
    // headless host always does), so a scripted session can be replayed exactly.
    std::mt19937& random() { return random_; }
    void seedRandom(std::uint32_t seed) { random_.seed(seed); }

    // The wall clock's fixed moment, in seconds since 1970 (none: the system clock). The host moves
    // it with its clock and carries it into the runtime of a restart.
    const std::optional<double>& wallNow() const { return wallNow_; }
    void setWallNow(std::optional<double> seconds) { wallNow_ = seconds; }

    // The arguments the app was launched with: {"notification": EVENT} when the user started it by
    // opening a notification, otherwise null. The host carries them into the runtime of a restart,
    // which starts as the same launch.
    const nlohmann::json& launchArguments() const { return launchArguments_; }
    void setLaunchArguments(nlohmann::json arguments) { launchArguments_ = std::move(arguments); }

    // The device the app runs on: at first the one in use when the runtime is made (the running
    // runtime's, or the process's), carried by the host into the runtime of a restart.
    // currentDevice() and setCurrentDevice() reach it while this runtime is the running one.
    const DeviceInfo& device() const { return device_; }
    void setDevice(const DeviceInfo& device) { device_ = device; }

    // The app's event bus of this runtime (the host reports the application's exit on it).
    events::Bus& events() { return events_; }

    // The push plug-ins of this runtime: the platform's notification events and OneSignal's.
    push::Events& push() { return push_; }
    onesignal::Plugin& oneSignal() { return oneSignal_; }
    // The addresses, alerts and shares handed to the system in this runtime.
    SystemPages& systemPages() { return systemPages_; }

    // The device's local reminders (kept by the host across restarts, as the device keeps them).
    LocalReminders& reminders() { return reminders_; }

    // The text field typed text goes to (null: none).
    TextField* keyboardFocus() const;
    void setKeyboardFocus(TextField* field); // sends "ended" / "began" to the fields

    // Entries the host shows in its menu; the app adds them at start.
    void addMenuEntry(MenuEntry entry);
    const std::vector<MenuEntry>& menu() const { return menu_; }
    bool runMenuEntry(const std::string& menu, const std::string& label); // false: no such entry
    // Called when the menu changed (the window host rebuilds its menu bar).
    void setMenuChanged(std::function<void()> callback) { menuChanged_ = std::move(callback); }

    // Asks the host to stop the app and start it again on a runtime with these metrics (a new
    // device profile); hosts honour it after the current frame.
    void requestRestart(const DisplayMetrics& metrics) {
        restart_ = std::make_unique<DisplayMetrics>(metrics);
    }
    const DisplayMetrics* restartRequest() const { return restart_.get(); }

  private:
    DisplayMetrics metrics_;
    DeviceInfo device_;
    Motion motion_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<SceneManager> scenes_;
    Color background_{1, 1, 1, 1};
    std::mt19937 random_{std::random_device{}()};
    std::optional<double> wallNow_;
    nlohmann::json launchArguments_;
    events::Bus events_;
    push::Events push_;
    onesignal::Plugin oneSignal_;
    SystemPages systemPages_;
    WeakRef<DisplayObject> keyboardFocus_;
    LocalReminders reminders_;
    std::vector<MenuEntry> menu_;
    std::function<void()> menuChanged_;
    std::unique_ptr<DisplayMetrics> restart_;
};

// The runtime of the running host (the last one made that is still alive).
Runtime& runtime();
bool hasRuntime();

// Shorthands on runtime().
TweenHandle tweenTo(DisplayObject* object, Tween tween);
TimerHandle performWithDelay(double ms, std::function<void()> action);
Stage& stage();
SceneManager& scenes();
const DisplayMetrics& displayMetrics();

} // namespace platform
