// Internal to the window host (not a public header): the display tree given to the desktop's
// screen readers through Qt's accessibility, and the reader's focus moved by the keyboard.
#pragma once

#include "platform/accessibility.h"

#include <QAccessible>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {

class Host;

// The reader elements of the window's screen, each with an accessible interface that lives as
// long as its object stays on the screen. Refreshed at most once per frame, when asked.
class WindowReader {
  public:
    WindowReader(QWidget* canvas, Host& host);
    ~WindowReader();
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    // A frame went by: the tree is read again, and the interfaces of what left the screen go.
    void frameChanged();
    const std::vector<ReaderElement>& elements();
    QAccessibleInterface* interfaceFor(int index);
    int indexOf(const QAccessibleInterface* element);

    // Tab and Shift+Tab: the next or previous control; Enter presses it.
    void moveFocus(bool forward);
    bool pressFocused();
    // The reader's focus, if still on the screen (-1: none).
    int focusIndex();
    // The focused control's box, in content units, for the window to draw around it.
    std::optional<Bounds> focusBounds();

    bool press(int index);
    // An element's box in the screen's pixels.
    QRect screenRect(const Bounds& bounds) const;
    QWidget* canvas() const { return canvas_; }

  private:
    void refresh();
    QWidget* canvas_;
    Host& host_;
    bool fresh_ = false;
    std::vector<ReaderElement> elements_;
    std::map<const DisplayObject*, QAccessible::Id> ids_; // interfaces made so far
    WeakRef<DisplayObject> focus_;
};

// Installs, once, the factory that gives a canvas with a WindowReader (its property
// "lentcalReader") its accessible interface.
void installReaderFactory();
// The canvas's reader, as the factory finds it.
WindowReader* readerOf(QObject* canvas);

} // namespace platform
