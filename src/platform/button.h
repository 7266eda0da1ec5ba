// Buttons: default and pressed pictures, or a rectangle with a label; they act on release inside.
#pragma once

#include "platform/display_object.h"

#include <functional>
#include <string>

namespace platform {

class Image;
class Rect;
class Text;

struct ButtonOptions {
    // Pictures (resources names); with none, the button is a rectangle with a label.
    std::string defaultFile;
    std::string overFile; // shown while pressed; empty: the default picture
    double width = 0;     // 0: the picture's natural size, or the default 120 x 40 for shapes
    double height = 0;
    Color fillDefault{1, 1, 1, 1};
    Color fillOver{0.8, 0.8, 0.8, 1};
    std::string label;
    std::string font = "Roboto-Medium.ttf";
    double fontSize = 14;
    Color labelDefault{0, 0, 0, 1};
    Color labelOver{0, 0, 0, 0.5};
    std::string id;
    // Called with the touch: onPress at "began", onRelease at "ended" inside the button,
    // onEvent for every phase. A listener returning true stops nothing more than it would
    // otherwise: the button always handles its touches.
    std::function<void(const TouchEvent&)> onPress;
    std::function<void(const TouchEvent&)> onRelease;
    std::function<void(const TouchEvent&)> onEvent;
};

constexpr double defaultButtonWidth = 120;
constexpr double defaultButtonHeight = 40;

// Placed by its top-left corner like every object; its size is its look's.
class Button : public Group {
  public:
    explicit Button(ButtonOptions options);
    const char* typeName() const override { return "button"; }
    const std::string& id() const { return options_.id; }
    bool isPressed() const { return pressed_; }
    std::string label() const;
    const ButtonOptions& options() const { return options_; }
    AccessibleRole kindRole() const override { return AccessibleRole::button; }
    std::string kindName() const override { return label(); }

  private:
    bool handleTouch(const TouchEvent& event);
    void setPressed(bool pressed);
    ButtonOptions options_;
    Image* defaultImage_ = nullptr;
    Image* overImage_ = nullptr;
    Rect* shape_ = nullptr;
    Text* label_ = nullptr;
    bool pressed_ = false;
};

} // namespace platform
