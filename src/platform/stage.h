// The root of the display tree: hit testing, touch focus, and the app-wide ("Runtime") listeners.
#pragma once

#include "platform/display_object.h"

#include <map>
#include <vector>

namespace platform {

class Runtime;

class Stage : public Group {
  public:
    explicit Stage(Runtime* runtime = nullptr);
    ~Stage() override;
    const char* typeName() const override { return "stage"; }
    Runtime* runtime() const { return runtime_; }

    // All further events of the touch go to `object` only (null: back to hit testing).
    void setFocus(DisplayObject* object, int touchId = 0);
    DisplayObject* focus(int touchId = 0) const;

    // Last-resort listeners, called when no object stopped the event.
    ListenerId addRuntimeTouchListener(TouchListener listener);
    // Hardware keys; listeners are asked newest first until one handles the key.
    ListenerId addKeyListener(KeyListener listener);
    void removeRuntimeListener(ListenerId id);

    // Objects under a stage point that can receive events, front to back: the leaves drawn
    // there, and the objects that listen for touches whose touch area (touch_targets.h) holds it.
    std::vector<DisplayObject*> hitTest(double x, double y) const;

    // Host side: a touch at stage coordinates. Taps follow an "ended" close to its start.
    void dispatchTouch(TouchPhase phase, double x, double y, int touchId = 0);
    // Host side: a tap on its own (no touch sequence).
    bool dispatchTap(double x, double y);
    // Host side: true when a listener handled the key.
    bool dispatchKey(const std::string& keyName, const std::string& phase);

  private:
    struct TouchState {
        double xStart = 0;
        double yStart = 0;
        bool moved = false;
        WeakRef<DisplayObject> focus;
    };
    // Offers a touch to the listener that took its focus, else to `receivers` (when null, those
    // at the touch's point), front to back.
    bool deliverTouch(const TouchEvent& event,
                      const std::vector<WeakRef<DisplayObject>>* receivers = nullptr);
    // Who is offered an event at a stage point, front to back: each hit and the groups above it.
    std::vector<WeakRef<DisplayObject>> receiversAt(double x, double y) const;
    // Offers a tap to those of `receivers` still there and taking hits, front to back.
    bool deliverTap(const TapEvent& event, const std::vector<WeakRef<DisplayObject>>& receivers);
    Runtime* runtime_;
    std::map<int, TouchState> touches_;
    std::uint64_t nextListener_ = 1;
    std::vector<std::pair<ListenerId, TouchListener>> runtimeTouch_;
    std::vector<std::pair<ListenerId, KeyListener>> keys_;
};

// A touch that travels no more than this from its start still ends in a tap (content units).
constexpr double tapSlop = 10;

} // namespace platform
