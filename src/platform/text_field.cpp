/*
 * Holds the text of an input field and turns host keystrokes into edits and listener events. Focus
 * is not stored here: the runtime reached through the stage keeps one focused field, and focus,
 * blur and hasFocus ask or change it there. typeText goes through its input byte by byte, edits
 * text_, calls changed() and then notifies the listener.
 */
#include "platform/text_field.h"

#include "platform/guard.h"
#include "platform/runtime.h"

namespace platform {

TextField::TextField(double width, double height) : width_(width), height_(height) {
    addTouchListener([this](const TouchEvent& e) {
        if (e.phase == TouchPhase::began) {
            focus();
        }
        return true;
    });
}

TextField::~TextField() = default;

void TextField::setText(const std::string& text) {
    text_ = text;
    changed();
}

void TextField::setFont(const std::string& font, double size) {
    font_ = font;
    fontSize_ = size;
    changed();
}

void TextField::focus() {
    Stage* s = stage();
    if (s && s->runtime()) {
        s->runtime()->setKeyboardFocus(this);
    }
}

// Clears the focus only when this field has it, so blurring one field cannot take the keyboard
// from another.
void TextField::blur() {
    Stage* s = stage();
    if (s && s->runtime() && s->runtime()->keyboardFocus() == this) {
        s->runtime()->setKeyboardFocus(nullptr);
    }
}

bool TextField::hasFocus() const {
    Stage* s = stage();
    return s && s->runtime() && s->runtime()->keyboardFocus() == this;
}

void TextField::typeText(const std::string& typed) {
    // A listener may destroy the field between two characters, so the reference is checked before
    // members are touched again.
    WeakRef<TextField> self(this);
    for (char c : typed) {
        if (!self) {
            return; // a listener removed the field
        }
        if (c == '\n' || c == '\r') {
            submit();
            continue;
        }
        const std::string old = text_;
        if (c == '\b') {
            if (text_.empty()) {
                continue;
            }
            // The whole last character, however many UTF-8 bytes it takes.
            while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) {
                text_.pop_back();
            }
            // The loop stops at the character's first byte, which goes here: for "é" (C3 A9) the
            // loop drops A9 and this drops C3.
            if (!text_.empty()) {
                text_.pop_back();
            }
            changed();
            notifyEvent({"editing", text_, old, "", this});
            continue;
        }
        // The cast matters where char is signed: a UTF-8 byte such as C3 would be negative there
        // and be dropped as a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            continue; // control characters type nothing
        }
        // Kept as typed: what the text means is for the screen that reads it to judge.
        text_ += c;
        changed();
        notifyEvent({"editing", text_, old, std::string(1, c), this});
    }
}

void TextField::submit() {
    notifyEvent({"submitted", text_, {}, {}, this});
}

void TextField::notifyEvent(const UserInputEvent& event) {
    if (listener_) {
        // A copy is called, because the listener may replace itself or destroy the field while it
        // runs.
        auto listener = listener_;
        guarded("text field listener", [&] { listener(event); });
    }
}

} // namespace platform
