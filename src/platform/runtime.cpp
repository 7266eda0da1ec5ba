/*
 * Keeps a list of the live Runtime objects and lets the free functions reach the newest one, so
 * app code needs no pointer to its host. A Runtime builds the stage, puts one layer on it and
 * hands that layer, with its own clock, to the scene manager. Its methods step the clock in
 * frames, move keyboard focus between text fields and run menu entries by name.
 */
#include "platform/runtime.h"

#include "platform/guard.h"
#include "platform/text_field.h"

#include <cassert>
#include <cmath>

namespace platform {

namespace {
std::vector<Runtime*>& runtimes() {
    static std::vector<Runtime*> all;
    return all;
}
} // namespace

Runtime::Runtime(const DisplayMetrics& metrics) : metrics_(metrics), device_(currentDevice()) {
    runtimes().push_back(this);
    stage_ = std::make_unique<Stage>(this);
    Group* layer = stage_->add<Group>();
    layer->setName("scenes");
    scenes_ = std::make_unique<SceneManager>(layer, &motion_, metrics_.cw);
}

// The scenes go first, because destroying them removes their views from a layer the stage owns.
Runtime::~Runtime() {
    scenes_.reset();
    stage_.reset();
    auto& all = runtimes();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Runtime::advance(double ms) {
    // Equal frames of at most 1/60 s that end exactly at now + ms.
    const double start = motion_.now();
    ms = std::max(0.0, ms);
    // With frames of 1/60 s, 50 ms makes 3 frames; the 1e-9 keeps a rounding excess from making it
    // 4. Zero or negative input still runs one frame, at the present time.
    const int frames = std::max(1, int(std::ceil(ms / frameMs - 1e-9)));
    for (int i = 1; i <= frames; ++i) {
        motion_.advanceTo(i == frames ? start + ms : start + ms * i / frames);
    }
}

TextField* Runtime::keyboardFocus() const {
    return static_cast<TextField*>(keyboardFocus_.get());
}

void Runtime::setKeyboardFocus(TextField* field) {
    TextField* old = keyboardFocus();
    if (old == field) {
        return;
    }
    // Stored before the events go out, so an "ended" handler that asks for the focus already gets
    // the new field.
    keyboardFocus_ = field;
    if (old) {
        old->contentChanged();
        UserInputEvent e{"ended", old->text(), {}, {}, old};
        old->notifyEvent(e);
    }
    if (field) {
        field->contentChanged();
        UserInputEvent e{"began", field->text(), {}, {}, field};
        field->notifyEvent(e);
    }
}

void Runtime::addMenuEntry(MenuEntry entry) {
    menu_.push_back(std::move(entry));
    if (menuChanged_) {
        menuChanged_();
    }
}

bool Runtime::runMenuEntry(const std::string& menu, const std::string& label) {
    for (const auto& e : menu_) {
        if (e.menu == menu && e.label == label) {
            // A copy, because the action may add entries and so move the vector's storage under e.
            auto action = e.action;
            if (action) {
                guarded("menu entry", action);
            }
            return true;
        }
    }
    return false;
}

Runtime& runtime() {
    assert(!runtimes().empty() && "no host is running");
    return *runtimes().back();
}

bool hasRuntime() {
    return !runtimes().empty();
}

TweenHandle tweenTo(DisplayObject* object, Tween tween) {
    return runtime().motion().to(object, std::move(tween));
}

TimerHandle performWithDelay(double ms, std::function<void()> action) {
    return runtime().motion().performWithDelay(ms, std::move(action));
}

Stage& stage() {
    return runtime().stage();
}

SceneManager& scenes() {
    return runtime().scenes();
}

const DisplayMetrics& displayMetrics() {
    return runtime().metrics();
}

} // namespace platform
