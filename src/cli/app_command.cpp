// lentcal [OPTIONS]: the simulator window on the app's start-up, in the chosen device profile,
// at real time or at a given moment.
#include "app/app_context.h"
#include "app/lentcal_app.h"
#include "app/palette.h"
#include "app/push_start_up.h"
#include "cli/command.h"
#include "cli/session.h"
#include "cli/simulator_menu.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/window_module.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: lentcal [OPTIONS]\n%s"
                 "  --zoom N           window pixels per content unit (default 2)\n"
                 "  --screenshot FILE  save a picture of the window after --screenshot-after ms\n"
                 "                     (default 3000) and quit\n",
                 cli::sessionFlagsHelp());
    return 2;
}

int runApp(int argc, char** argv) {
    std::string loadError;
    const platform::WindowModule* windowHost = platform::windowModule(loadError);
    if (!windowHost) {
        std::fprintf(stderr, "lentcal: %s\n", loadError.c_str());
        return 2;
    }
    windowHost->useWidgetApplication(); // before anything below makes the application
    cli::SessionOptions options;
    platform::WindowOptions window;
    window.trayMark = app::palette::purple;
    // The callback handles the flags that only the window has. It returns how many arguments it
    // used, 2 for a flag with its value, and 0 for one it does not accept.
    const bool parsed =
        cli::parseArguments(argc, argv, options, [&](const std::string& arg, const char* next) {
            if (arg == "--zoom" && next) {
                window.zoom = std::atof(next);
                // atof gives 0 for text that is no number, so "--zoom abc" is refused along with
                // zero and negative values.
                return window.zoom > 0 ? 2 : 0;
            }
            if (arg == "--screenshot" && next) {
                window.screenshotPath = next;
                // The default wait applies only if no positive one has been set, so the two
                // screenshot flags work in either order: "--screenshot-after 500" keeps its 500
                // when it comes first and overrides the 3000 when it comes second.
                if (window.screenshotAfterMs <= 0) {
                    window.screenshotAfterMs = 3000;
                }
                return 2;
            }
            if (arg == "--screenshot-after" && next) {
                window.screenshotAfterMs = std::atof(next);
                return 2;
            }
            return 0;
        });
    if (!parsed) {
        return usage();
    }
    // Declared before the app, whose callback holds a reference to it, so that it is destroyed
    // after the app.
    cli::SimulatorMenu simulatorMenu;
    app::LentcalApp app([&simulatorMenu](platform::Runtime& runtime, app::AppContext& started) {
        simulatorMenu.add(runtime, started.settings.calendar);
        app::addPushMenu(runtime);
    });
    cli::SessionFolders folders;
    std::string error;
    platform::DeviceInfo device;
    // The steps stop at the first failure, so `error` holds that step's message. They also fill
    // window.now and `device`, which the lines below use, and so must come before the window
    // opens.
    if (!folders.prepare(options, false, error) ||
        !cli::applySessionOptions(options, false, window.now, device, error) ||
        !cli::applyPushBase(options, false, app.pushService(), error)) {
        std::fprintf(stderr, "lentcal: %s\n", error.c_str());
        return 2;
    }
    platform::setCurrentDevice(device); // the window's process runs on it
    const int code = windowHost->runWindowHost(
        app, platform::displayMetricsFor(device.pixelWidth, device.pixelHeight), window);
    // Requests on their way would end on Qt's network thread while the process unloads.
    platform::http::waitForPending(3000);
    return code;
}

} // namespace

// Registration happens while static objects are initialised, before main runs.
LENTCAL_COMMAND(app, "", "the simulator window (default)", runApp);
