// The window host: a phone-sized window showing the content area letterboxed, at real time.
#pragma once

#include "platform/color.h"
#include "platform/display_config.h"
#include "platform/host.h"

#include <optional>
#include <string>

namespace platform {

struct WindowOptions {
    double zoom = 2; // window pixels per content unit (the window shrinks to fit the screen)
    std::string title = "lentcal";
    // Takes a picture of the window's content after this many ms and closes (0: never).
    double screenshotAfterMs = 0;
    std::string screenshotPath;
    std::optional<double> now; // the wall clock's fixed moment at start (none: the system clock)
    Color trayMark;            // the square shown in the desktop's notification area
};

// Runs the app in a window until it is closed; returns the exit code. Mouse is touch, Escape and
// Backspace are "back" (Backspace edits a focused text field), the menu bar shows the app's
// entries, and alerts use real dialogs.
int runWindowHost(AppDelegate& app, const DisplayMetrics& metrics,
                  const WindowOptions& options = {});

} // namespace platform
