/*
 * Builds a push button out of child objects and turns touches on it into a pressed look and
 * callbacks. The constructor picks the look, pictures or a rectangle, and registers handleTouch as
 * the button's own touch listener. From then on handleTouch drives setPressed, which switches
 * whichever children exist, and calls the handlers kept in options_. The stage's focus for a touch
 * id is taken at began and given back at ended or cancelled.
 */
#include "platform/button.h"

#include "platform/image.h"
#include "platform/shapes.h"
#include "platform/stage.h"
#include "platform/text.h"

namespace platform {

Button::Button(ButtonOptions options) : options_(std::move(options)) {
    double w = options_.width;
    double h = options_.height;
    if (!options_.defaultFile.empty()) {
        // A requested size counts only when both sides are positive: width 80 with height 0 still
        // loads the picture at its natural size.
        defaultImage_ = w > 0 && h > 0 ? add<Image>(options_.defaultFile, w, h)
                                       : add<Image>(options_.defaultFile);
        w = defaultImage_->width();
        h = defaultImage_->height();
        if (!options_.overFile.empty()) {
            // Takes the size read back from the default picture, so swapping the two leaves the
            // button's size unchanged.
            overImage_ = add<Image>(options_.overFile, w, h);
            overImage_->setVisible(false);
        }
    } else {
        w = w > 0 ? w : defaultButtonWidth;
        h = h > 0 ? h : defaultButtonHeight;
        shape_ = add<Rect>(w, h, options_.fillDefault);
    }
    // A rectangle gets its Text even for an empty label; a picture button without one leaves
    // label_ null, hence the null tests below.
    if (!options_.label.empty() || shape_) {
        label_ = add<Text>(options_.label, options_.font, options_.fontSize, options_.labelDefault);
        label_->setAnchor(0.5, 0.5);
        label_->setPosition(w / 2, h / 2);
    }
    addTouchListener([this](const TouchEvent& e) { return handleTouch(e); });
}

std::string Button::label() const {
    return label_ ? label_->text() : std::string();
}

void Button::setPressed(bool pressed) {
    pressed_ = pressed;
    // The constructor makes overImage_ only after defaultImage_, so testing the first covers both.
    if (overImage_) {
        overImage_->setVisible(pressed);
        defaultImage_->setVisible(!pressed);
    }
    if (shape_) {
        shape_->setFillColor(pressed ? options_.fillOver : options_.fillDefault);
    }
    if (label_) {
        label_->setFillColor(pressed ? options_.labelOver : options_.labelDefault);
    }
}

bool Button::handleTouch(const TouchEvent& e) {
    Stage* s = stage();
    const bool inside = contentBounds().contains(e.x, e.y);
    // A handler may free this button, so self is tested before options_ is read again for onEvent.
    WeakRef<Button> self(this);
    switch (e.phase) {
    case TouchPhase::began:
        if (s) {
            s->setFocus(this, e.id);
        }
        setPressed(true);
        if (options_.onPress) {
            options_.onPress(e);
        }
        break;
    case TouchPhase::moved:
        // Sliding off the button drops the pressed look and sliding back restores it, while the
        // touch goes on.
        setPressed(inside);
        break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
        if (s && s->focus(e.id) == this) {
            s->setFocus(nullptr, e.id);
        }
        setPressed(false);
        if (e.phase == TouchPhase::ended && inside && options_.onRelease) {
            // The copy keeps the function alive while it runs, even if it frees the button and
            // options_ with it.
            auto release = options_.onRelease;
            release(e);
        }
        break;
    }
    if (self && options_.onEvent) {
        auto onEvent = options_.onEvent;
        onEvent(e);
    }
    return true;
}

} // namespace platform
