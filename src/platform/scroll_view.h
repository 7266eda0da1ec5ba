// A vertical scroll view: clipped content dragged with momentum, clamped at both ends.
#pragma once

#include "platform/display_object.h"

#include <optional>

namespace platform {

class Motion;
class Rect;

struct ScrollViewOptions {
    double width = 320;
    double height = 480;
    std::optional<Color> background; // none: no background
    bool horizontalScrollDisabled = true;
    bool verticalScrollDisabled = false;
    TouchListener listener; // called with every touch the view gets; its result is ignored
};

// add<T>() and insert() put objects into the scrolled content; the view's own children are its
// background and the content group. Placed by its top-left corner.
class ScrollView : public Group {
  public:
    explicit ScrollView(ScrollViewOptions options);
    ~ScrollView() override;
    const char* typeName() const override { return "scrollView"; }
    double width() const override { return options_.width; }
    double height() const override { return options_.height; }
    Bounds localBounds() const override;
    Point pivot() const override;

    Group* content() const { return content_; }
    // Takes over a touch in progress: further events of it come here, the drag starts at its
    // current point, and the listener gets it as "began".
    void takeFocus(const TouchEvent& event);
    // A locked view does not move at all.
    void setLocked(bool locked) { locked_ = locked; }
    bool isLocked() const { return locked_; }
    // The content's vertical offset: 0 at the top, negative when scrolled down.
    double scrollY() const;
    void scrollToY(double y); // clamped
    double maxScroll() const; // how far the content can go up (>= 0)
    bool isMoving() const { return velocity_ != 0 || dragging_; }

  protected:
    Group& target() override { return *content_; }
    const Group& target() const override { return *content_; }

  private:
    bool handleTouch(const TouchEvent& event);
    void frame(double nowMs);
    ScrollViewOptions options_;
    Rect* background_ = nullptr;
    Group* content_ = nullptr;
    bool locked_ = false;
    bool dragging_ = false;
    double grabY_ = 0;
    double grabContentY_ = 0;
    double lastY_ = 0;
    double lastMs_ = 0;
    double velocity_ = 0; // content units per ms
    std::uint64_t hook_ = 0;
    Motion* motion_ = nullptr;
};

} // namespace platform
