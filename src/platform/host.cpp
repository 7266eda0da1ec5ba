#include "platform/host.h"

#include "platform/accessibility.h"
#include "platform/events.h"
#include "platform/helper_threads.h"
#include "platform/http.h"
#include "platform/qt_internal.h"
#include "platform/runtime.h"
#include "platform/system_pages.h"
#include "platform/system_ui.h"
#include "platform/text_field.h"
#include "platform/wallclock.h"

#include <cmath>

namespace platform {

Host::Host(const DisplayMetrics& metrics, std::unique_ptr<SystemPresenter> pages)
    : pages_(std::move(pages)) {
    makeRuntime(metrics);
}

Host::~Host() {
    quit();
    // Pictures still decoding ahead would otherwise run on while the process ends.
    qt::dropDecodesAhead();
    qt::holdPictures(false);
    // Requests held for a first frame that never came go now, as they would have.
    http::sendHeldRequests();
    runtime_.reset();
    returnUntakenPages();
}

void Host::makeRuntime(const DisplayMetrics& metrics, const std::vector<LocalReminder>& kept) {
    runtime_ = std::make_unique<Runtime>(metrics);
    if (!quit_) {
        runtime_->systemPages().setPresenter(pages_.get());
    }
    if (seed_) {
        runtime_->seedRandom(*seed_);
    }
    LocalReminders& reminders = runtime_->reminders();
    for (const LocalReminder& reminder : kept) {
        reminders.schedule(reminder);
    }
    reminders.setPresenter([this](const LocalReminder& reminder, std::function<void()> open) {
        presentReminder(reminder, std::move(open));
    });
}

void Host::frameShown() {
    releaseHelperThreads();
    qt::holdPictures(false);
    returnUntakenPages();
    runtime_->reminders().runDeferred();
    http::sendHeldRequests();
}

bool Host::deliverNextReminder() {
    const bool delivered = runtime_->reminders().deliverNext();
    inputDelivered();
    return delivered;
}

void Host::start(AppDelegate& app) {
    app_ = &app;
    // The first screen's pictures decode on other threads while the rest of it is built; its
    // requests go once it is shown.
    qt::decodeImagesWhenMade(firstScreenDecodeScale_);
    if (firstScreenDecodeScale_ > 0) {
        // The first frame's pages are written once on another thread meanwhile; while it is
        // painted no picture is given back, and it draws the cached groups straight.
        const DisplayMetrics& m = runtime_->metrics();
        const double framePixels = std::lround(m.cw * firstScreenDecodeScale_) *
                                   double(std::lround(m.ch * firstScreenDecodeScale_));
        touchPagesAhead(std::size_t(framePixels * 4));
        qt::holdPictures(true);
    }
    http::holdRequests();
    app.start(*runtime_);
    runtime_->advance(0);
    qt::decodeImagesWhenMade(0);
}

void Host::advance(double ms) {
    // The wall clock moves with the virtual one (when it is fixed).
    const double before = runtime_->now();
    runtime_->advance(ms);
    advanceNow((runtime_->now() - before) / 1000);
    runtime_->reminders().deliverDue(runtime_->wallClock());
    stepped();
    const DisplayMetrics* asked = runtime_->restartRequest();
    if (!asked) {
        return;
    }
    const DisplayMetrics metrics = *asked;
    if (app_) {
        app_->stop();
    }
    // The device keeps its scheduled reminders while the app is not running (and stays the device
    // chosen), the date goes on as it was, and the app starts again as the same launch.
    const std::vector<LocalReminder> kept = runtime_->reminders().list();
    const std::optional<double> moment = runtime_->wallNow();
    nlohmann::json launch = runtime_->launchArguments();
    const DeviceInfo device = runtime_->device();
    runtime_.reset();
    makeRuntime(metrics, kept);
    runtime_->setDevice(device);
    runtime_->setWallNow(moment);
    runtime_->setLaunchArguments(std::move(launch));
    if (app_) {
        app_->start(*runtime_);
        runtime_->advance(0);
    }
    runtimeReplaced();
}

void Host::touch(TouchPhase phase, double x, double y, int id) {
    runtime_->stage().dispatchTouch(phase, x, y, id);
    inputDelivered();
}

bool Host::keyPhase(const std::string& keyName, const std::string& phase) {
    const bool handled = runtime_->stage().dispatchKey(keyName, phase);
    inputDelivered();
    return handled;
}

void Host::typeText(const std::string& text) {
    if (TextField* field = runtime_->keyboardFocus()) {
        field->typeText(text);
    }
    inputDelivered();
}

bool Host::press(const DisplayObject* object) {
    auto find = [&]() -> std::optional<ReaderElement> {
        for (ReaderElement& element : readerElements(runtime_->stage())) {
            if (element.object == object) {
                return element;
            }
        }
        return std::nullopt;
    };
    std::optional<ReaderElement> element = find();
    if (!element || !element->pressable) {
        return false;
    }
    if (scrollIntoView(*element)) {
        element = find(); // where the scroll brought it
    }
    if (!element || element->shown.empty) {
        return false;
    }
    const Point at = pressPoint(*element);
    touch(TouchPhase::began, at.x, at.y);
    touch(TouchPhase::ended, at.x, at.y);
    return true;
}

void Host::seedRandom(std::uint32_t seed) {
    seed_ = seed;
    runtime_->seedRandom(seed);
}

void Host::quit() {
    if (quit_) {
        return;
    }
    quit_ = true;
    if (app_) {
        app_->stop();
        runtime_->events().reportApplicationExit();
    }
    runtime_->systemPages().setPresenter(nullptr);
}

} // namespace platform
