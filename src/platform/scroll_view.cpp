/*
 * Moves a content group up and down inside a fixed window, by finger and then by momentum.
 * handleTouch() ties the content to the finger and measures its speed; on release it registers
 * frame() as a frame hook if the speed is high enough. frame() moves the content, slows it and
 * unregisters itself when it stops or a new drag begins. Both go through scrollToY(), which clamps
 * the position, and both use lastMs_ as the time of the previous step.
 */
#include "platform/scroll_view.h"

#include "platform/guard.h"
#include "platform/motion.h"
#include "platform/runtime.h"
#include "platform/shapes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A throw keeps about 74% of its speed after 100 ms (0.997 to the power 100).
constexpr double friction = 0.997;    // velocity kept per ms of momentum
constexpr double stopVelocity = 0.02; // content units per ms
constexpr double staleMs = 100;       // a finger held still this long throws nothing
} // namespace

ScrollView::ScrollView(ScrollViewOptions options) : options_(std::move(options)) {
    if (options_.background) {
        auto bg = std::make_unique<Rect>(options_.width, options_.height, *options_.background);
        background_ = bg.get();
        adoptOwn(std::move(bg), -1);
    }
    auto content = std::make_unique<Group>();
    content_ = content.get();
    content_->setName("content");
    adoptOwn(std::move(content), -1);
    addTouchListener([this](const TouchEvent& e) { return handleTouch(e); });
}

// The hook's callback holds a bare pointer to this view, so it must not outlast it.
ScrollView::~ScrollView() {
    if (motion_ && hook_) {
        motion_->removeFrameHook(hook_);
    }
}

Bounds ScrollView::localBounds() const {
    return {0, 0, options_.width, options_.height, false};
}

Point ScrollView::pivot() const {
    return {anchorX() * options_.width, anchorY() * options_.height};
}

double ScrollView::scrollY() const {
    return content_->y();
}

// Content that ends at 1200 in a view 480 high gives 720, so its y may run from -720 to 0. Content
// shorter than the view gives 0 and cannot scroll.
double ScrollView::maxScroll() const {
    const Bounds b = content_->childrenBounds();
    return b.empty ? 0 : std::max(0.0, b.yMax - options_.height);
}

void ScrollView::scrollToY(double y) {
    content_->setY(std::clamp(y, -maxScroll(), 0.0));
}

void ScrollView::takeFocus(const TouchEvent& event) {
    TouchEvent began = event;
    began.phase = TouchPhase::began;
    handleTouch(began);
}

bool ScrollView::handleTouch(const TouchEvent& event) {
    Stage* s = stage();
    Runtime* rt = s ? s->runtime() : nullptr;
    const double now = rt ? rt->now() : 0;
    WeakRef<ScrollView> self(this);
    switch (event.phase) {
    case TouchPhase::began:
        if (s) {
            s->setFocus(this, event.id);
        }
        dragging_ = true;
        velocity_ = 0;
        grabY_ = event.y;
        grabContentY_ = content_->y();
        lastY_ = event.y;
        lastMs_ = now;
        break;
    case TouchPhase::moved:
        if (dragging_ && !locked_ && !options_.verticalScrollDisabled) {
            // Measured from the grab point, not added up event by event: content at -100 grabbed
            // at 300 stands at -140 when the finger reaches 260. After a drag past the end, the
            // finger must come back the same way before the content moves again.
            scrollToY(grabContentY_ + (event.y - grabY_));
            // Two events at the same clock time would divide by zero, so the second keeps the
            // earlier speed.
            if (now > lastMs_) {
                velocity_ = (event.y - lastY_) / (now - lastMs_);
            }
            lastY_ = event.y;
            lastMs_ = now;
        }
        break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
        if (s && s->focus(event.id) == this) {
            s->setFocus(nullptr, event.id);
        }
        dragging_ = false;
        if (locked_ || now - lastMs_ > staleMs || std::abs(velocity_) < stopVelocity) {
            velocity_ = 0;
        }
        if (velocity_ != 0 && rt && !hook_) {
            motion_ = &rt->motion();
            // From here on lastMs_ is the time of the last momentum step, so the first frame
            // covers just the time since the release.
            lastMs_ = now;
            hook_ = motion_->addFrameHook([this](double ms) { frame(ms); }, true);
        }
        break;
    }
    if (self && options_.listener) {
        TouchEvent e = event;
        e.target = this;
        // A copy keeps the function alive during the call even if the listener destroys this view.
        auto listener = options_.listener;
        guarded("scroll listener", [&] { listener(e); });
    }
    return true;
}

// The speed falls by elapsed time, not by frame count: at -1 unit per ms, a 16 ms step moves the
// content 16 units up and leaves a speed of about -0.95.
void ScrollView::frame(double nowMs) {
    const double dt = nowMs - lastMs_;
    lastMs_ = nowMs;
    if (!dragging_ && velocity_ != 0 && dt > 0) {
        const double before = content_->y();
        scrollToY(before + velocity_ * dt);
        velocity_ *= std::pow(friction, dt);
        // An unchanged position means the clamp held the content at its top or bottom, so the
        // remaining momentum is dropped.
        const bool atEnd = content_->y() == before;
        if (std::abs(velocity_) < stopVelocity || atEnd) {
            velocity_ = 0;
        }
    }
    if (dragging_ || velocity_ == 0) {
        motion_->removeFrameHook(hook_);
        // Zero stands for no hook, which lets the next release register one.
        hook_ = 0;
        if (!dragging_) {
            velocity_ = 0;
        }
    }
}

} // namespace platform
