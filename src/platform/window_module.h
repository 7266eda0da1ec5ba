// The window host lives in a library of its own, loaded when the first window opens, so that the
// headless commands start without the widget libraries.
#pragma once

#include "platform/window_host.h"

#include <string>

namespace platform {

struct WindowModule {
    void (*useWidgetApplication)();
    int (*runWindowHost)(AppDelegate& app, const DisplayMetrics& metrics,
                         const WindowOptions& options);
};

// The window host's library beside the executable or in its installed folder, loaded on the first
// call; null (with `error`) when it is missing or cannot be loaded.
const WindowModule* windowModule(std::string& error);

} // namespace platform
