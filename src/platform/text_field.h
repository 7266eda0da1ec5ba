// A single-line text field for numbers (a numeric keypad on a phone) with keyboard focus.
#pragma once

#include "platform/display_object.h"

#include <string>

namespace platform {

// Drawn as a white box with the text in it; a touch on it takes the keyboard focus.
class TextField : public DisplayObject {
  public:
    TextField(double width, double height);
    ~TextField() override;
    const char* typeName() const override { return "textField"; }
    double width() const override { return width_; }
    double height() const override { return height_; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text); // no event
    void setFont(const std::string& font, double size);
    const std::string& font() const { return font_; }
    double fontSize() const { return fontSize_; }
    void setPlaceholder(const std::string& text) { placeholder_ = text; }
    const std::string& placeholder() const { return placeholder_; }
    void setUserInputListener(UserInputListener listener) { listener_ = std::move(listener); }

    // Keyboard focus (one field of a stage at a time); "began" and "ended" go to the listener.
    void focus();
    void blur();
    bool hasFocus() const;
    // Host side: typed text, kept as typed (control characters dropped); "\n" submits; "\b"
    // deletes the last character.
    void typeText(const std::string& typed);
    void submit();

    AccessibleRole kindRole() const override { return AccessibleRole::textField; }

    // Internal: hands an event to the listener.
    void notifyEvent(const UserInputEvent& event);

  private:
    double width_;
    double height_;
    std::string text_;
    std::string font_ = "Roboto-Regular.ttf";
    double fontSize_ = 16;
    std::string placeholder_;
    UserInputListener listener_;
};

} // namespace platform
