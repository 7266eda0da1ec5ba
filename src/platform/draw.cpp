// Drawing the display tree with QPainter.
#include "platform/button.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/qt_internal.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/text.h"
#include "platform/text_field.h"

#include <cmath>

namespace platform::qt {

namespace {

// Ties a cached rendering to the scale it was made at, in device pixels per group unit, and to the
// children's bounds that place it. validPicture casts whatever renderCache holds to this type
// without a check, so nothing else may be stored there.
struct GroupPicture {
    QImage image;
    double scale = 0;
    Bounds bounds;
};

void drawRect(QPainter& p, const Rect& r) {
    const QRectF box(0, 0, r.width(), r.height());
    p.fillRect(box, color(r.fillColor()));
}

void drawPolygon(QPainter& p, const Polygon& poly) {
    QPolygonF shape;
    for (const Point& v : poly.vertices()) {
        shape << QPointF(v.x, v.y);
    }
    // draw restores only transform and opacity between objects, so a pen left by an earlier text
    // or field would outline the shape.
    p.setPen(Qt::NoPen);
    std::shared_ptr<QImage> texture;
    // A fill image that gives no picture falls back to the plain fill colour.
    if (!poly.fillImage().empty()) {
        texture = picture(displayFilePath(poly.fillImage()));
    }
    if (texture) {
        p.setBrush(QBrush(*texture));
    } else {
        p.setBrush(color(poly.fillColor()));
    }
    p.drawPolygon(shape);
}

// The lightest file of a picture that still has the pixels it is drawn with: a frame drawn at
// 2x need not decode the "@4x" file the device's scale chose (its "@2x" sibling is the same
// picture). Empty when the chosen file is the only fit.
std::string lighterVariant(const std::string& chosen, const QSize& wanted) {
    const size_t at = chosen.rfind('@');
    const size_t dot = chosen.rfind('.');
    // The '@' must come before the last dot, or there is no scale suffix to swap; an empty wanted
    // size gives nothing to compare against.
    if (wanted.isEmpty() || at == std::string::npos || dot == std::string::npos || dot < at) {
        return {};
    }
    const std::string stem = chosen.substr(0, at);
    const std::string ext = chosen.substr(dot);
    for (const std::string& candidate : {stem + ext, stem + "@2x" + ext}) {
        if (candidate == chosen) {
            return {};
        }
        const QSize size = fileImageSize(candidate);
        if (size.isValid() && size.width() >= wanted.width() && size.height() >= wanted.height()) {
            return candidate;
        }
    }
    return {};
}

// The pixels an image covers under a transform to the device.
QSize wantedPixels(const Image& img, const QTransform& t) {
    // Each hypot is the length a unit step along one image axis has on the device, so rotation
    // does not change the result: a width of 100 under a 1.5 scale and a quarter turn (m11 = 0,
    // m12 = 1.5) still gives 150.
    return QSize(int(std::ceil(img.width() * std::hypot(t.m11(), t.m12()))),
                 int(std::ceil(img.height() * std::hypot(t.m21(), t.m22()))));
}

// Starts decoding the file an image is drawn from under a transform, weighed by the pixels it
// covers.
void decodeImageAhead(const Image& img, const QTransform& t) {
    // Goes through the same two helpers as drawImage, so that the file decoded early is the one
    // drawn later.
    const QSize wanted = wantedPixels(img, t);
    const std::string lighter = lighterVariant(img.loadedPath(), wanted);
    decodeAhead(lighter.empty() ? img.loadedPath() : lighter,
                double(wanted.width()) * wanted.height());
}

void drawImage(QPainter& p, const Image& img) {
    if (!img.isLoaded()) {
        return;
    }
    const std::string lighterFile =
        lighterVariant(img.loadedPath(), wantedPixels(img, p.worldTransform()));
    if (!lighterFile.empty()) {
        // When the lighter file gives no picture, control falls through to the image's own one.
        if (auto lighter = picture(lighterFile)) {
            // The target is in the image's units, so the file chosen changes the sharpness and not
            // the size on screen.
            p.drawImage(QRectF(0, 0, img.width(), img.height()), *lighter);
            return;
        }
    }
    if (!img.picture()) {
        return;
    }
    // The cast is unchecked: whatever fills img.picture() must store a QImage.
    const auto* picture = static_cast<const QImage*>(img.picture().get());
    p.drawImage(QRectF(0, 0, img.width(), img.height()), *picture);
}

void drawText(QPainter& p, const Text& t) {
    if (t.text().empty()) {
        return;
    }
    const FontEntry& f = font(t.font(), t.fontSize());
    setPainterFont(p, f);
    p.setPen(color(t.fillColor()));
    // Qt takes this point as the baseline; moving it down by the ascent puts the top of the line
    // at the object's y = 0.
    p.drawText(QPointF(0, f.ascent), str(t.text()));
}

void drawWrappedText(QPainter& p, const WrappedText& t) {
    const FontEntry& f = font(t.font(), t.fontSize());
    setPainterFont(p, f);
    p.setPen(color(t.fillColor()));
    p.drawText(QRectF(0, 0, t.width(), t.height()), wrappedTextFlags(t), str(t.text()));
}

void drawTextField(QPainter& p, const TextField& field) {
    const QRectF box(0, 0, field.width(), field.height());
    p.fillRect(box, Qt::white);
    p.setPen(QPen(field.hasFocus() ? QColor(60, 120, 220) : color(textFieldBorder), 1));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the half-unit inset keeps the whole stroke inside: at
    // width 100 it runs from 0.5 to 99.5 and covers 0 to 100.
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const FontEntry& f = font(field.font(), field.fontSize());
    setPainterFont(p, f);
    const bool empty = field.text().empty();
    p.setPen(empty ? color(textFieldHint) : QColor(0, 0, 0));
    const QRectF inner = box.adjusted(4, 0, -4, 0);
    const QString shown = str(empty ? field.placeholder() : field.text());
    p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (field.hasFocus()) {
        // The 4 matches the left inset of `inner`. Text 30 wide puts the caret at 4 + 30 + 1 = 35;
        // an empty field puts it at 5, in front of the placeholder.
        const double x = 4 + (empty ? 0 : f.metrics.horizontalAdvance(shown)) + 1;
        p.fillRect(QRectF(x, (field.height() - f.height) / 2, 1, f.height), QColor(60, 120, 220));
    }
}

void drawChildren(QPainter& p, const Group& g, bool caching) {
    for (const auto& c : g.ownChildren()) {
        draw(p, *c, caching);
    }
}

// The group's picture when it was drawn at this scale.
const GroupPicture* validPicture(const Group& g, double scale) {
    auto* cached = static_cast<const GroupPicture*>(const_cast<Group&>(g).renderCache().get());
    // The tolerance absorbs rounding in multiplied transforms. Only the scale is compared, so
    // whatever changes the group's content must also drop its renderCache.
    return cached && std::abs(cached->scale - scale) <= 1e-6 ? cached : nullptr;
}

void drawCachedGroup(QPainter& p, Group& g) {
    const double scale = std::hypot(p.transform().m11(), p.transform().m12());
    auto* cached = const_cast<GroupPicture*>(validPicture(g, scale));
    if (!cached) {
        auto made = std::make_shared<GroupPicture>();
        made->scale = scale;
        made->bounds = g.childrenBounds();
        const Bounds& b = made->bounds;
        // Rounded up with a pixel to spare: 50.2 units at scale 2 give 101 + 1 = 102 pixels.
        const int w = int(std::ceil(b.width() * scale)) + 1;
        const int h = int(std::ceil(b.height() * scale)) + 1;
        made->image = blankPicture(std::max(1, w), std::max(1, h));
        QPainter inner(&made->image);
        // A new painter starts with default hints; without the copy, cached content would be
        // smoothed differently from content drawn directly.
        inner.setRenderHints(p.renderHints());
        inner.scale(scale, scale);
        // Points are translated first and then scaled: with xMin = -10 and scale 2, x = -10 lands
        // on pixel 0 and x = 5 on pixel 30.
        inner.translate(-b.xMin, -b.yMin);
        // The inner painter starts at full opacity, so the group's own alpha stays out of the
        // picture and is applied by `p` when the whole is drawn.
        drawChildren(inner, g, true);
        inner.end();
        // The group now shares ownership, which keeps `cached` valid after `made` goes out of
        // scope.
        g.renderCache() = made;
        cached = made.get();
    }
    if (cached->bounds.empty) {
        return;
    }
    const Bounds& b = cached->bounds;
    p.drawImage(
        QRectF(b.xMin, b.yMin, cached->image.width() / scale, cached->image.height() / scale),
        cached->image);
}

} // namespace

// QTransform applies the last call to a point first: pivot, then scale, then position. At (100,
// 50) with pivot (10, 10) and scale 2, local (10, 10) lands on (100, 50) and (0, 0) on (80, 30).
QTransform localTransform(const DisplayObject& o) {
    const Point pv = o.pivot();
    QTransform t;
    t.translate(o.x(), o.y());
    t.scale(o.xScale(), o.yScale());
    t.translate(-pv.x, -pv.y);
    return t;
}

void draw(QPainter& p, const DisplayObject& o, bool caching) {
    if (!o.isVisible() || o.alpha() <= 0) {
        return;
    }
    const QTransform saved = p.transform();
    const double opacity = p.opacity();
    p.setTransform(localTransform(o), true);
    p.setOpacity(opacity * o.alpha());
    // A ScrollView is also a Group, so it has to be tested first, or it would be drawn without its
    // clip.
    if (const auto* scroll = dynamic_cast<const ScrollView*>(&o)) {
        // The clip is not undone by the two restoring lines at the end, hence save and restore
        // here. Intersecting keeps the clip of an enclosing scroll view in force.
        p.save();
        p.setClipRect(QRectF(0, 0, scroll->width(), scroll->height()), Qt::IntersectClip);
        drawChildren(p, *scroll, caching);
        p.restore();
    } else if (const auto* g = dynamic_cast<const Group*>(&o)) {
        if (caching && g->cacheAsImage()) {
            drawCachedGroup(p, const_cast<Group&>(*g));
        } else {
            drawChildren(p, *g, caching);
        }
    } else if (const auto* t = dynamic_cast<const Text*>(&o)) {
        drawText(p, *t);
    } else if (const auto* r = dynamic_cast<const Rect*>(&o)) {
        drawRect(p, *r);
    } else if (const auto* img = dynamic_cast<const Image*>(&o)) {
        drawImage(p, *img);
    } else if (const auto* poly = dynamic_cast<const Polygon*>(&o)) {
        drawPolygon(p, *poly);
    } else if (const auto* w = dynamic_cast<const WrappedText*>(&o)) {
        drawWrappedText(p, *w);
    } else if (const auto* field = dynamic_cast<const TextField*>(&o)) {
        drawTextField(p, *field);
    }
    p.setTransform(saved);
    p.setOpacity(opacity);
}

// Follows the same walk as draw, without a painter: the same objects are skipped, and a group with
// a valid cached picture is passed over because draw will not visit its children.
void decodePicturesAhead(const QTransform& parent, const DisplayObject& o, bool caching) {
    if (!o.isVisible() || o.alpha() <= 0) {
        return;
    }
    // Local on the left means it is applied first, as with the combining setTransform in draw; the
    // scale must come out the same for validPicture to match.
    const QTransform t = localTransform(o) * parent;
    if (const auto* g = dynamic_cast<const Group*>(&o)) {
        if (caching && g->cacheAsImage() && validPicture(*g, std::hypot(t.m11(), t.m12()))) {
            return;
        }
        for (const auto& c : g->ownChildren()) {
            decodePicturesAhead(t, *c, caching);
        }
    } else if (const auto* img = dynamic_cast<const Image*>(&o)) {
        if (img->isLoaded()) {
            decodeImageAhead(*img, t);
        }
    } else if (const auto* poly = dynamic_cast<const Polygon*>(&o)) {
        if (!poly->fillImage().empty()) {
            decodeAhead(displayFilePath(poly->fillImage()));
        }
    }
}

// Needs no tree or painter: a 100 x 50 image at scale 2 is wanted at 200 x 100 and weighed as
// 20000.
void decodeAheadAtScale(const Image& image, double scale) {
    decodeImageAhead(image, QTransform::fromScale(scale, scale));
}

} // namespace platform::qt
