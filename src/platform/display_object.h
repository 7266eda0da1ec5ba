// The display tree: objects placed in content units, groups that own their children.
#pragma once

#include "platform/color.h"
#include "platform/input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Group;
class Stage;

struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned box; `empty` for a group without children.
struct Bounds {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    bool empty = true;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    bool contains(double x, double y) const;
    Bounds united(const Bounds& o) const;
};

// What a screen reader calls an object. `none`: a container or a picture with nothing to say.
enum class AccessibleRole { none, button, link, tab, textField, cell, text, image };

// Reference points of a box, by anchor fractions.
enum class RefPoint {
    topLeft,
    topCenter,
    topRight,
    centerLeft,
    center,
    centerRight,
    bottomLeft,
    bottomCenter,
    bottomRight
};
Point anchorOf(RefPoint point);

// The base of every display object. Created only through a group (Group::add); the group owns
// it, and removeSelf() frees it and its children at once.
class DisplayObject {
  public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Type name in tree dumps: "group", "rect", "polygon", "image", "text", ...
    virtual const char* typeName() const = 0;

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    // Fractions of the object's size that its position refers to; (0, 0) is the top-left corner.
    // On a group, setting an anchor positions it by that point of its children's bounds.
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    virtual void setAnchor(double ax, double ay);
    void setAnchorX(double ax) { setAnchor(ax, anchorY_); }
    void setAnchorY(double ay) { setAnchor(anchorX_, ay); }
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    void setScale(double sx, double sy);

    double alpha() const { return alpha_; }
    void setAlpha(double alpha); // clamped to 0..1
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // Receives touches and taps even while invisible or fully transparent.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool hitTestable) { hitTestable_ = hitTestable; }
    // False: takes no touch or tap at all, however visible (an object fading out).
    bool isTouchable() const { return touchable_; }
    void setTouchable(bool touchable) { touchable_ = touchable; }

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // For screen readers: the role and the name read out, in the page's language. Without a
    // role of its own an object has its kind's (a text: text; a button: button, named by its
    // label; a text field: text field); pictures have none until named.
    void setAccessible(AccessibleRole role, const std::string& name);
    AccessibleRole accessibleRole() const;
    std::string accessibleName() const;
    // Decorative, or said already by another object: readers skip it and everything under it.
    void setHiddenFromReaders(bool hidden) { hiddenFromReaders_ = hidden; }
    bool isHiddenFromReaders() const { return hiddenFromReaders_; }
    // While shown, readers see only this object and what is under it (an overlay over the page).
    void setReaderModal(bool modal) { readerModal_ = modal; }
    bool isReaderModal() const { return readerModal_; }

    // Fill colour where the object has one (rect, polygon, text); others ignore it.
    virtual bool hasFill() const { return false; }
    virtual Color fillColor() const { return {}; }
    virtual void setFillColor(const Color&) {}

    // Unscaled size in content units (a group: its children's bounds).
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Bounds in the parent's coordinates (scale and position applied).
    Bounds boundsInParent() const;
    // Bounds in stage (content) coordinates.
    Bounds contentBounds() const;
    // A point of the object's own coordinates in stage coordinates.
    Point localToContent(double x, double y) const;

    Group* parent() const { return parent_; }
    Stage* stage() const; // null when not under a stage
    void toFront();
    void toBack();
    // Frees the object and everything under it now; its tweens stop. `this` is gone afterwards.
    void removeSelf();

    // Listeners; each returns true to stop the event reaching objects behind.
    ListenerId addTouchListener(TouchListener listener);
    ListenerId addTapListener(TapListener listener);
    void removeListener(ListenerId id);
    void removeAllListeners();
    bool hasTouchListeners() const;
    bool hasTapListeners() const;

    // A token that turns null when the object is freed (see WeakRef).
    const std::shared_ptr<DisplayObject*>& lifeToken() const { return life_; }

    // Internal: the point of the object's own coordinates that its position refers to.
    virtual Point pivot() const;
    // Internal: the object's own box in its own coordinates ((0,0)-(w,h) for most).
    virtual Bounds localBounds() const;
    // Internal: after a change of place, size or look, the groups above refresh bounds and caches;
    // contentChanged() refreshes the object's own too.
    void changed();
    void contentChanged();
    virtual void onChanged() {}
    // Internal: the role and name of the object's kind, where it has no role of its own.
    virtual AccessibleRole kindRole() const { return AccessibleRole::none; }
    virtual std::string kindName() const { return {}; }
    // Internal: deliver to this object's listeners; true when one stopped the event.
    bool deliverTouch(const TouchEvent& event);
    bool deliverTap(const TapEvent& event);

  protected:
    friend class Group;
    Group* parent_ = nullptr;

  private:
    double x_ = 0;
    double y_ = 0;
    double anchorX_ = 0;
    double anchorY_ = 0;
    double xScale_ = 1;
    double yScale_ = 1;
    double alpha_ = 1;
    bool visible_ = true;
    bool hitTestable_ = false;
    bool touchable_ = true;
    std::string name_;
    AccessibleRole role_ = AccessibleRole::none;
    std::string accessibleName_;
    bool hiddenFromReaders_ = false;
    bool readerModal_ = false;
    struct Listener {
        ListenerId id;
        TouchListener touch;
        TapListener tap;
    };
    std::vector<Listener> listeners_;
    std::shared_ptr<DisplayObject*> life_;
};

// A pointer that knows when its object has been freed.
template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* object) : life_(object ? object->lifeToken() : nullptr) {}
    T* get() const { return life_ && *life_ ? static_cast<T*>(*life_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

  private:
    std::shared_ptr<DisplayObject*> life_;
};

// Holds children at local coordinates, drawn in order (the last on top). Plain groups are placed
// by their origin; a group with an anchor (setAnchor / positionBy) is placed by that point of
// its children's bounds, which stays at x, y as children are added, moved or removed.
class Group : public DisplayObject {
    friend class DisplayObject;

  public:
    Group();
    ~Group() override;
    const char* typeName() const override { return "group"; }

    // Creates a child on top: auto* t = group->add<Text>("Hello", "Roboto-Medium.ttf", 12);
    template <class T, class... Args> T* add(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        adopt(std::move(object), -1);
        return raw;
    }
    // Moves an object from its parent into this group, on top (or at `index`).
    void insert(DisplayObject* object);
    void insert(int index, DisplayObject* object);
    // Frees every child.
    void removeChildren();

    int numChildren() const { return int(target().children_.size()); }
    DisplayObject* child(int index) const;          // null when out of range
    int indexOf(const DisplayObject* object) const; // -1 when not a child
    // The objects actually held by this group (a scroll view: its frame, not its content).
    const std::vector<std::unique_ptr<DisplayObject>>& ownChildren() const { return children_; }

    // Places the group by a point of its children's bounds (plain again with setPlain()).
    void positionBy(RefPoint point);
    void setAnchor(double ax, double ay) override;
    void setPlain();
    bool isBoundsPositioned() const { return boundsPositioned_; }

    // Union of the children's bounds in the group's own coordinates.
    Bounds childrenBounds() const;
    double width() const override { return childrenBounds().width(); }
    double height() const override { return childrenBounds().height(); }
    Point pivot() const override;
    Bounds localBounds() const override { return childrenBounds(); }

    // Caches the group's drawing as a picture until something under it changes.
    void setCacheAsImage(bool cache) { cacheAsImage_ = cache; }
    bool cacheAsImage() const { return cacheAsImage_; }
    // Internal: the renderer's cache, dropped on change.
    std::shared_ptr<void>& renderCache() { return renderCache_; }
    void onChanged() override;

    // Internal: takes ownership into target() at `index` (-1: on top).
    void adopt(std::unique_ptr<DisplayObject> object, int index);
    std::unique_ptr<DisplayObject> release(DisplayObject* object);

  protected:
    // Where add and insert put new children (a scroll view: its scrolled content).
    virtual Group& target() { return *this; }
    virtual const Group& target() const { return *this; }
    void adoptOwn(std::unique_ptr<DisplayObject> object, int index);

  private:
    std::vector<std::unique_ptr<DisplayObject>> children_;
    bool boundsPositioned_ = false;
    bool cacheAsImage_ = false;
    mutable bool boundsValid_ = false;
    mutable Bounds bounds_;
    std::shared_ptr<void> renderCache_;
};

} // namespace platform
