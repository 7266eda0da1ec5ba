/*
 * Presents the current screen's elements to the desktop's screen readers and moves a keyboard
 * focus among them. Qt asks the factory for the canvas's interface, which takes its children from
 * the reader; a child holds an object, not a position, and looks itself up again for each answer
 * that depends on the screen. These answers come from one cached list, read anew when a frame
 * passes and, after a press or a scroll, at the next question. Interfaces are made on demand and
 * kept by object, so an element that moves in the list keeps its interface.
 */
#include "platform/window_reader.h"

#include "platform/display_config.h"
#include "platform/host.h"
#include "platform/qt_internal.h"
#include "platform/runtime.h"
#include "platform/text_field.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <set>

namespace platform {

namespace {

// The key under which the constructor leaves the reader on its canvas, and by which the factory
// finds it again.
constexpr const char* readerProperty = "lentcalReader";

QAccessible::Role qtRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::button:
        return QAccessible::Button;
    case AccessibleRole::link:
        return QAccessible::Link;
    case AccessibleRole::tab:
        return QAccessible::PageTab;
    case AccessibleRole::textField:
        return QAccessible::EditableText;
    case AccessibleRole::cell:
        return QAccessible::Cell;
    case AccessibleRole::text:
        return QAccessible::StaticText;
    case AccessibleRole::image:
        return QAccessible::Graphic;
    case AccessibleRole::none:
        break;
    }
    return QAccessible::NoRole;
}

// One reader element: read from the reader's current list by its object, so it always says
// what the screen shows now, and turns invalid once its object has left the screen.
class ElementInterface : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ElementInterface(WindowReader& reader, const DisplayObject* object)
        : reader_(reader), object_(object) {}

    // The lookup may itself refresh the list, so this answer can turn false between two frames,
    // for example after a press.
    bool isValid() const override { return index() >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return reader_.canvas()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(reader_.canvas());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        const ReaderElement* e = element();
        if (!e) {
            return {};
        }
        if (kind == QAccessible::Name) {
            return qt::str(e->name);
        }
        // Only a text field has a value; its content is read from the object at this moment, not
        // from the cached list.
        if (kind == QAccessible::Value) {
            if (const auto* field = dynamic_cast<const TextField*>(e->object)) {
                return qt::str(field->text());
            }
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const ReaderElement* e = element();
        return e ? reader_.screenRect(e->bounds) : QRect();
    }
    QAccessible::Role role() const override {
        const ReaderElement* e = element();
        return e ? qtRole(e->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const ReaderElement* e = element();
        if (!e) {
            s.invalid = true;
            return s;
        }
        // Focus is for pressable elements only, as in focusIndex. The calls below cannot
        // invalidate `e`: element() has just left the list fresh, so they do not read it again.
        s.focusable = e->pressable;
        s.focused = e->pressable && reader_.focusIndex() == index();
        s.editable = e->role == AccessibleRole::textField;
        s.linked = e->role == AccessibleRole::link;
        s.readOnly = e->role == AccessibleRole::text;
        s.offscreen = e->shown.empty;
        return s;
    }
    // The action interface is offered only while the element is pressable, so a reader sees no
    // press on plain text.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const ReaderElement* e = element();
        if (type == QAccessible::ActionInterface && e && e->pressable) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override {
        const ReaderElement* e = element();
        return e && e->pressable ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            // An element that has left the screen gives index -1 here, which press refuses.
            reader_.press(index());
        }
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
    }

  private:
    int index() const { return reader_.indexOf(this); }
    // Points into the reader's list: use it at once and do not hold it across a refresh, which
    // replaces the elements.
    const ReaderElement* element() const {
        const int i = index();
        return i < 0 ? nullptr : &reader_.elements()[size_t(i)];
    }
    WindowReader& reader_;
    const DisplayObject* object_;
    friend class platform::WindowReader;
};

// The canvas: a pane whose children are the reader elements of the screen, in reading order.
class CanvasInterface : public QAccessibleWidget {
  public:
    CanvasInterface(QWidget* canvas, WindowReader& reader)
        : QAccessibleWidget(canvas, QAccessible::Pane, QStringLiteral("lentcal")), reader_(reader) {
    }
    int childCount() const override { return int(reader_.elements().size()); }
    QAccessibleInterface* child(int index) const override { return reader_.interfaceFor(index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return reader_.indexOf(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto& elements = reader_.elements();
        // Runs from the last element to the first, so where boxes overlap the one later in reading
        // order is found.
        for (size_t i = elements.size(); i-- > 0;) {
            if (reader_.screenRect(elements[i].bounds).contains(x, y)) {
                return reader_.interfaceFor(int(i));
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int focus = reader_.focusIndex();
        return focus < 0 ? nullptr : reader_.interfaceFor(focus);
    }

  private:
    WindowReader& reader_;
};

// Returning null for other objects leaves them to Qt's remaining factories, so ordinary widgets
// keep their usual interfaces.
QAccessibleInterface* readerFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    WindowReader* reader = widget ? readerOf(widget) : nullptr;
    return reader ? new CanvasInterface(widget, *reader) : nullptr;
}

// Building an event is pointless with no assistive tool listening, and the element is null when
// the focused control is gone from the refreshed list.
void announce(QAccessibleInterface* element, QAccessible::Event kind) {
    if (element && QAccessible::isActive()) {
        QAccessibleEvent event(element, kind);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void installReaderFactory() {
    // The initialiser of a static runs once, so many readers share one registration.
    static const bool installed = [] {
        QAccessible::installFactory(readerFactory);
        return true;
    }();
    (void)installed;
}

WindowReader* readerOf(QObject* canvas) {
    const QVariant v = canvas->property(readerProperty);
    return v.isValid() ? static_cast<WindowReader*>(v.value<void*>()) : nullptr;
}

// The property holds the bare address of this reader, so the object must stay where it is. The
// list starts stale and is first read when somebody asks.
WindowReader::WindowReader(QWidget* canvas, Host& host) : canvas_(canvas), host_(host) {
    installReaderFactory();
    canvas_->setProperty(readerProperty, QVariant::fromValue<void*>(this));
}

// The canvas must still exist here. Its property is cleared first, so that the factory can no
// longer reach this reader while the element interfaces, which refer to it, are deleted.
WindowReader::~WindowReader() {
    canvas_->setProperty(readerProperty, QVariant());
    for (const auto& entry : ids_) {
        QAccessible::deleteAccessibleInterface(entry.second);
    }
}

void WindowReader::frameChanged() {
    // The old order is copied because refresh replaces the list. These pointers are only compared
    // afterwards, never followed, as their objects may be gone.
    const std::vector<const DisplayObject*> before = [&] {
        std::vector<const DisplayObject*> objects;
        for (const ReaderElement& e : elements_) {
            objects.push_back(e.object);
        }
        return objects;
    }();
    refresh();
    // Interfaces of objects that left the screen go now, outside any question a reader asks.
    std::set<const DisplayObject*> shown;
    for (const ReaderElement& e : elements_) {
        shown.insert(e.object);
    }
    // erase returns the following entry, so the loop steps forward itself only when it keeps one.
    for (auto it = ids_.begin(); it != ids_.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        QAccessible::deleteAccessibleInterface(it->second);
        it = ids_.erase(it);
    }
    // The sizes are compared first, which also keeps std::equal from running past the end of the
    // new list. Objects A, B becoming B, A count as a change; the same objects with new names or
    // boxes do not.
    const bool reordered =
        before.size() != elements_.size() ||
        !std::equal(before.begin(), before.end(), elements_.begin(),
                    [](const DisplayObject* o, const ReaderElement& e) { return o == e.object; });
    if (reordered && QAccessible::isActive()) {
        QAccessibleEvent event(canvas_, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void WindowReader::refresh() {
    elements_ = readerElements(host_.runtime().stage());
    fresh_ = true;
}

// The reference stays the same, but its contents change at the next refresh, so indexes and
// element pointers taken from it are good only until then.
const std::vector<ReaderElement>& WindowReader::elements() {
    if (!fresh_) {
        refresh();
    }
    return elements_;
}

QAccessibleInterface* WindowReader::interfaceFor(int index) {
    const auto& list = elements();
    if (index < 0 || size_t(index) >= list.size()) {
        return nullptr;
    }
    const DisplayObject* object = list[size_t(index)].object;
    auto it = ids_.find(object);
    // Registering hands the new interface to Qt, which owns it from then on; only its id is kept
    // here, and deletion goes through that id.
    if (it == ids_.end()) {
        it = ids_.emplace(object, QAccessible::registerAccessibleInterface(
                                      new ElementInterface(*this, object)))
                 .first;
    }
    return QAccessible::accessibleInterface(it->second);
}

// An interface of another kind, such as the canvas's own, gives -1, and so does an element whose
// object is no longer listed.
int WindowReader::indexOf(const QAccessibleInterface* element) {
    const auto* mine = dynamic_cast<const ElementInterface*>(element);
    if (!mine) {
        return -1;
    }
    const auto& list = elements();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].object == mine->object_) {
            return int(i);
        }
    }
    return -1;
}

// The focus is remembered by object, so it follows its control when the list shifts. A control
// that is missing or not pressable gives -1 without being forgotten: if it returns, it has the
// focus again.
int WindowReader::focusIndex() {
    const DisplayObject* focused = focus_.get();
    if (!focused) {
        return -1;
    }
    const auto& list = elements();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].object == focused && list[i].pressable) {
            return int(i);
        }
    }
    return -1;
}

// Uses the shown part, not the whole box, so no frame is drawn around a control that is out of
// view.
std::optional<Bounds> WindowReader::focusBounds() {
    const int i = focusIndex();
    if (i < 0 || elements()[size_t(i)].shown.empty) {
        return std::nullopt;
    }
    return elements()[size_t(i)].shown;
}

// Steps through the pressable elements in reading order and wraps at both ends. With controls at
// 1, 4 and 6, forward from 6 gives 1 and backward from 1 gives 6; with no focus, forward starts at
// 1 and backward at 6.
void WindowReader::moveFocus(bool forward) {
    const auto& list = elements();
    std::vector<int> controls;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].pressable) {
            controls.push_back(int(i));
        }
    }
    if (controls.empty()) {
        focus_ = nullptr;
        return;
    }
    const int current = focusIndex();
    // No focus is -1, which is never among the controls, so the search then ends at end().
    auto at = std::find(controls.begin(), controls.end(), current);
    int next;
    if (at == controls.end()) {
        next = forward ? controls.front() : controls.back();
    } else if (forward) {
        next = std::next(at) == controls.end() ? controls.front() : *std::next(at);
    } else {
        next = at == controls.begin() ? controls.back() : *std::prev(at);
    }
    focus_ = list[size_t(next)].object;
    // Scrolling moves boxes, so the list is marked stale; `list` refers to that same cache and
    // must not be indexed with `next` after the refresh below.
    if (scrollIntoView(list[size_t(next)])) {
        fresh_ = false; // a control out of view comes into it
    }
    // The index is looked up again because the refresh may have shifted it.
    announce(interfaceFor(focusIndex()), QAccessible::Focus);
}

bool WindowReader::pressFocused() {
    return press(focusIndex());
}

// Shared by the keyboard and the readers' press action; an index out of range, including -1 for no
// focus, or an element that cannot be pressed gives false.
bool WindowReader::press(int index) {
    const auto& list = elements();
    if (index < 0 || size_t(index) >= list.size() || !list[size_t(index)].pressable) {
        return false;
    }
    const bool pressed = host_.press(list[size_t(index)].object);
    fresh_ = false; // the press may have changed the screen
    return pressed;
}

// Scales content units into the letterboxed canvas, then shifts them to the screen. Rounding goes
// outwards to cover partly touched pixels: with scale 2 and no offset, x from 10.3 to 20.3 becomes
// 20.6 to 40.6, then 20 to 41.
QRect WindowReader::screenRect(const Bounds& b) const {
    const DisplayMetrics& m = host_.runtime().metrics();
    const Letterbox box = letterbox(m.cw, m.ch, canvas_->width(), canvas_->height());
    const QPoint topLeft(int(std::floor(box.offsetX + b.xMin * box.scale)),
                         int(std::floor(box.offsetY + b.yMin * box.scale)));
    const QPoint bottomRight(int(std::ceil(box.offsetX + b.xMax * box.scale)),
                             int(std::ceil(box.offsetY + b.yMax * box.scale)));
    return QRect(canvas_->mapToGlobal(topLeft), canvas_->mapToGlobal(bottomRight));
}

} // namespace platform
