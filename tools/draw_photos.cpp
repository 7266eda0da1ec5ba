// Paints the fifty featured photos, featured-images/day01.jpg ... day50.jpg, one scene per day.
// Usage: draw_photos [RESOURCES_DIR] [DAY...]. Subjects follow content/photo_subjects.txt.
#include "drawing_kit.h"

#include <QGuiApplication>
#include <algorithm>
#include <vector>

using namespace kit;

namespace {

// The scenes below work in this 900 by 600 pixel space, with y growing downwards. Many of their
// coordinates are plain numbers chosen for this size, so changing W or H alone would leave the
// drawings out of place.
constexpr int W = 900, H = 600;

// One photo being painted: the picture, its painter and the scene's own random source.
struct Canvas {
    // Four bytes a pixel; finish reads the scan lines as QRgb and depends on that.
    QImage image{W, H, QImage::Format_RGB32};
    // Declared after image, so it is destroyed first. A painter must not outlive the image it is
    // active on.
    QPainter p;
    // Helpers share this one source, so an added, removed or moved c.r call changes the numbers
    // that everything painted later in the scene receives.
    Random rnd;
    explicit Canvas(uint32_t seed) : rnd(seed) {
        image.fill(Qt::white);
        begin();
    }
    // Kept apart from the constructor because water has to close the painter and open it again.
    // QPainter::begin resets the painter's state, so the render hints are set here each time.
    void begin() {
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    double r(double lo, double hi) { return rnd.range(lo, hi); }
};

QColor rgb(int r, int g, int b, int a = 255) {
    return QColor(r, g, b, a);
}

QPainterPath rect(double x, double y, double w, double h) {
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

// Takes the centre and the two radii, whereas rect takes a corner and the full width and height.
QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// The first point needs moveTo; a path that began with lineTo would start from (0, 0). The points
// must be given in order around the shape, and the last side is closed here.
QPainterPath polygon(std::initializer_list<QPointF> pts) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Spreads the two colours over the height of the shape's bounding box, including any part of it
// outside the picture. A shape that runs past the bottom edge therefore shows just the upper part
// of its gradient.
void vertical(Canvas& c, const QPainterPath& shape, const QColor& top, const QColor& bottom) {
    const QRectF b = shape.boundingRect();
    QLinearGradient g(0, b.top(), 0, b.bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    c.p.fillPath(shape, g);
}

// ---- sky ----------------------------------------------------------------------------------

struct Sky {
    // Colours from the top of the picture down to the horizon line that is passed to sky.
    QColor top, middle, horizon;
};

const Sky dawn{rgb(62, 72, 128), rgb(168, 140, 170), rgb(250, 200, 168)};
const Sky morning{rgb(96, 150, 210), rgb(160, 196, 228), rgb(232, 236, 236)};
const Sky noon{rgb(52, 118, 196), rgb(110, 170, 222), rgb(206, 226, 240)};
const Sky grey{rgb(132, 138, 150), rgb(170, 174, 182), rgb(212, 212, 210)};
const Sky sunset{rgb(78, 58, 118), rgb(196, 110, 130), rgb(252, 186, 112)};
const Sky dusk{rgb(34, 32, 78), rgb(104, 74, 128), rgb(214, 136, 132)};
const Sky night{rgb(8, 12, 34), rgb(18, 26, 60), rgb(44, 54, 92)};
const Sky golden{rgb(120, 96, 140), rgb(220, 150, 110), rgb(252, 214, 134)};
const Sky twilight{rgb(22, 34, 78), rgb(70, 86, 140), rgb(236, 160, 120)};
const Sky storm{rgb(30, 28, 40), rgb(62, 58, 72), rgb(118, 98, 96)};

// Fills the whole picture, so it has to come before the other layers. The middle colour sits at
// 0.55 of the horizon height, for example y = 209 for a horizon of 380. Below the horizon the
// gradient continues with its last colour, so no gap shows behind an uneven hill line.
void sky(Canvas& c, const Sky& s, double horizon) {
    QLinearGradient g(0, 0, 0, horizon);
    g.setColorAt(0, s.top);
    g.setColorAt(0.55, s.middle);
    g.setColorAt(1, s.horizon);
    c.p.fillRect(QRectF(0, 0, W, H), g);
}

// Lays light over whatever is already painted, so its place in a scene decides what it brightens.
// The alpha drops to 35% of its value at 0.4 of the radius and to zero at the full radius, which
// is why filling the whole picture leaves the rest untouched. An active clip still limits it.
void glow(Canvas& c, QPointF at, double radius, const QColor& colour, double alpha) {
    QRadialGradient g(at, radius);
    g.setColorAt(0, withAlpha(colour, alpha));
    g.setColorAt(0.4, withAlpha(colour, alpha * 0.35));
    g.setColorAt(1, withAlpha(colour, 0));
    c.p.fillRect(QRectF(0, 0, W, H), g);
}

// The halo reaches nine times the disc's radius: a sun of radius 22 lights up to 198 pixels around
// it. The disc goes on last, so that it keeps a clear edge inside its own glow.
void sun(Canvas& c, QPointF at, double radius, const QColor& colour) {
    glow(c, at, radius * 9, colour, 0.55);
    c.p.fillPath(ellipse(at.x(), at.y(), radius, radius), mix(colour, Qt::white, 0.55));
}

// Cuts a second disc of the same size out of the first to leave a crescent. The cutter is moved
// right by 0.45 and up by 0.2 of the radius, 11.7 and 5.2 pixels for a radius of 26, so the bright
// part is at the lower left.
void moon(Canvas& c, QPointF at, double radius) {
    glow(c, at, radius * 6, rgb(200, 210, 240), 0.25);
    QPainterPath disc = ellipse(at.x(), at.y(), radius, radius);
    disc = disc.subtracted(ellipse(at.x() + radius * 0.45, at.y() - radius * 0.2, radius, radius));
    c.p.fillPath(disc, rgb(242, 238, 220));
}

// Places stars between the top edge and maxY, which must not be zero because the fade divides by
// it. The pen is switched off first, as drawEllipse would otherwise outline each star.
void stars(Canvas& c, int count, double maxY, double brightness = 1) {
    c.p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // A power above 1 pulls the random value towards 0, so the stars are denser near the top
        // of the sky.
        const double x = c.r(0, W), y = std::pow(c.r(0, 1), 1.3) * maxY;
        // The fourth power makes large stars rare: a draw of 0.5 gives a radius of about 0.64,
        // while the largest possible is 2.7.
        const double s = std::pow(c.r(0, 1), 4) * 2.2 + 0.5;
        // Fades with depth, down to 40% of the drawn brightness at maxY, so that stars thin out
        // towards the horizon.
        const double a = c.r(0.35, 1) * brightness * (1 - y / maxY * 0.6);
        c.p.setBrush(withAlpha(rgb(255, 250, 235), a));
        c.p.drawEllipse(QPointF(x, y), s, s);
    }
}

// A soft cloud: a cluster of fading discs around a centre.
void cloudAt(Canvas& c, QPointF centre, double w, const QColor& colour, double alpha) {
    // Seven discs are scattered widely across but little up and down, which gives the cluster a
    // flat, cloud-like outline. Where they overlap their alpha adds up, so the middle turns out
    // denser than the rim.
    for (int k = 0; k < 7; ++k) {
        const double bx = centre.x() + c.r(-w / 2, w / 2), by = centre.y() + c.r(-w / 10, w / 14);
        const double br = c.r(w / 6, w / 3.2);
        QRadialGradient g(QPointF(bx, by), br);
        g.setColorAt(0, withAlpha(colour, alpha));
        g.setColorAt(1, withAlpha(colour, 0));
        // The square around the disc is enough, because the gradient has reached alpha 0 at radius
        // br and its corners stay invisible.
        c.p.fillRect(QRectF(bx - br, by - br, 2 * br, 2 * br), g);
    }
}

// Scatters count clouds with centres between y0 and y1. The size factor scales the drawn width, so
// 1.6 turns the range 90 to 220 into 144 to 352 pixels.
void clouds(Canvas& c, int count, double y0, double y1, const QColor& colour, double alpha,
            double size = 1) {
    for (int i = 0; i < count; ++i) {
        // Centres may lie up to 50 pixels outside the picture, so that some clouds are cut by its
        // edge.
        const QPointF centre(c.r(-50, W + 50), c.r(y0, y1));
        cloudAt(c, centre, c.r(90, 220) * size, colour, alpha);
    }
}

// ---- land and water -----------------------------------------------------------------------

// A ridge line from left to right, closed down to the bottom edge.
QPainterPath ridge(double base, double amp, double freq, uint32_t seed, double sharp = 0,
                   double tilt = 0) {
    QPainterPath path;
    // The outline starts and ends 5 pixels outside the picture, which keeps its antialiased sides
    // out of view.
    path.moveTo(-5, H + 5);
    for (double x = -5; x <= W + 5; x += 3) {
        // The line comes from noise and the arguments alone, not from the canvas's random source.
        // The same arguments give the same ridge again, and day33 relies on that.
        double n = fbm(x * freq / 100, seed * 0.37, seed, 5);
        // Folds the noise so that it peaks with a crease where n is 0.5, then blends that in by
        // the share sharp. With sharp 0.7 and n 0.5 the result is 0.15 + 0.7 = 0.85, a pointed
        // crest instead of a middle height.
        if (sharp > 0)
            n = n * (1 - sharp) + (1 - std::fabs(2 * n - 1)) * sharp;
        // For n between 0 and 1 the line stays within amp of base, and a larger n means higher
        // ground. The tilt turns it about the centre of the picture: 120 raises the left edge by
        // 60 pixels and lowers the right one by 60.
        path.lineTo(x, base - (n - 0.5) * 2 * amp + tilt * (x - W / 2) / W);
    }
    path.lineTo(W + 5, H + 5);
    path.closeSubpath();
    return path;
}

// Fills from the ridge line down to the bottom of the picture and so covers what was painted there
// before. Hills must therefore be called from the farthest to the nearest.
void hill(Canvas& c, double base, double amp, double freq, uint32_t seed, const QColor& top,
          const QColor& bottom, double sharp = 0, double tilt = 0) {
    const QPainterPath shape = ridge(base, amp, freq, seed, sharp, tilt);
    // The gradient starts at base - amp, the height of the tallest crest when there is no tilt, so
    // the crest gets the top colour.
    QLinearGradient g(0, base - amp, 0, H);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    c.p.fillPath(shape, g);
}

// A smooth dome of land whose top is at (cx, top).
QPainterPath mound(double cx, double top, double halfWidth, double base) {
    QPainterPath path;
    path.moveTo(-5, base);
    // The slope begins 2.2 half widths from the centre. For a wide mound this point is outside the
    // picture, as in day17, where 450 - 572 gives x = -122, and the flat stretch beside it is then
    // not seen.
    path.lineTo(cx - halfWidth * 2.2, base);
    // The second control point is level with the summit and the first level with the base, so the
    // curve runs flat at both ends and the two halves join at the top without a corner.
    path.cubicTo(cx - halfWidth * 0.9, base, cx - halfWidth * 0.6, top, cx, top);
    path.cubicTo(cx + halfWidth * 0.6, top, cx + halfWidth * 0.9, base, cx + halfWidth * 2.2, base);
    path.lineTo(W + 5, base);
    path.lineTo(W + 5, H + 5);
    path.lineTo(-5, H + 5);
    path.closeSubpath();
    return path;
}

// Mirrors what lies above the waterline into the water, darkened and rippled.
void water(Canvas& c, double line, const QColor& tint, double strength = 0.55) {
    // The picture so far has to be complete in the image before it is copied, so the painter is
    // closed here. Opening it again drops the pen, brush, clip and transform, so water cannot be
    // called between save and restore. What is painted before the call gets a reflection; what
    // comes after it does not.
    c.p.end();
    const QImage above = c.image.copy(0, 0, W, static_cast<int>(line));
    c.begin();
    // Flipped top to bottom: its first row is the row directly above the waterline, so the
    // reflection meets its object there.
    const QImage mirrored = above.mirrored(false, true);
    // The mirrored image has just line rows, so the waterline should be at 300 or lower in the
    // picture. At 300 the 300 rows of water use up the reflection exactly.
    const int rows = H - static_cast<int>(line);
    for (int y = 0; y < rows; y += 2) {
        // The sideways shift grows with the distance from the waterline, which makes near water
        // look rougher. At y = 100 the wave swings by up to 4 pixels and the random part adds up
        // to 1.
        const double shift = std::sin(y * 0.35) * (1 + y * 0.03) + c.r(-1, 1) * y * 0.01;
        c.p.setOpacity(1);
        // Copies strips two rows high, each with its own shift, since one shift for the whole
        // image would move the reflection without rippling it.
        c.p.drawImage(QPointF(shift, line + y), mirrored, QRectF(0, y, W, 2));
    }
    // Strength is the share of the reflection that shows at the waterline. With 0.55 the tint
    // starts at alpha 0.45 there and reaches 0.8 at the bottom edge; the min keeps low strengths
    // from going above 1.
    QLinearGradient g(0, line, 0, H);
    g.setColorAt(0, withAlpha(tint, 1 - strength));
    g.setColorAt(1, withAlpha(tint, std::min(1.0, 1 - strength + 0.35)));
    c.p.fillRect(QRectF(0, line, W, rows), g);
    for (int i = 0; i < 160; ++i) {
        // The power 1.6 crowds the glints towards the waterline, and their length and width grow
        // with the distance from it. 100 pixels below the line a glint is 28 to 68 pixels long and
        // 2 thick.
        const double y = line + std::pow(c.r(0, 1), 1.6) * rows;
        const double len = 8 + (y - line) * c.r(0.2, 0.6);
        const double x = c.r(-20, W);
        c.p.setPen(QPen(withAlpha(Qt::white, c.r(0.05, 0.16)), 1 + (y - line) * 0.01));
        c.p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
}

// A path or road narrowing towards (vx, vy), swaying sideways as it goes.
QPainterPath road(double bottomX, double bottomWidth, double vx, double vy, double sway) {
    QPainterPath left, path;
    const int steps = 40;
    std::vector<QPointF> l, r;
    for (int i = 0; i <= steps; ++i) {
        // t runs from 0 just below the bottom edge to 1 at the vanishing point (vx, vy).
        const double t = static_cast<double>(i) / steps;
        const double y = H + 10 + (vy - H - 10) * t;
        // The sway is strongest in the lower part and dies out at t = 1, so the road still ends
        // exactly at vx. With sway 120 it bulges 80 pixels to the right at t = 1/3 and then swings
        // to the left from t = 2/3 on.
        const double cx =
            bottomX + (vx - bottomX) * t + std::sin(t * 3.14159 * 1.5) * sway * (1 - t);
        // The added 1 keeps the far end two pixels wide, so that the road does not vanish before
        // it reaches the horizon.
        const double half = bottomWidth / 2 * std::pow(1 - t, 1.25) + 1;
        l.push_back(QPointF(cx - half, y));
        r.push_back(QPointF(cx + half, y));
    }
    path.moveTo(l[0]);
    for (const QPointF& pt : l)
        path.lineTo(pt);
    // The right edge is walked backwards, from the far end to the viewer. In forward order the
    // outline would cross itself.
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

// Blades grow from 4 to almost 18 pixels between y0 and y1, so the lower ones look nearer. A pen
// is left set when this returns, and code that draws shapes with an outline has to clear it first.
void grass(Canvas& c, double y0, double y1, const QColor& colour, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = c.r(0, W), y = c.r(y0, y1);
        // The 1 in the divisor keeps it above zero when y0 and y1 are equal.
        const double h = 4 + (y - y0) / (y1 - y0 + 1) * 14;
        c.p.setPen(QPen(withAlpha(mix(colour, Qt::black, c.r(0, 0.3)), 0.6), 1.2));
        c.p.drawLine(QPointF(x, y), QPointF(x + c.r(-3, 3), y - h));
    }
}

// Scatters simple blossoms: a dark green blot underneath, one coloured disc and a pale yellow
// centre. The radius goes from 1.5 to about 6.5 pixels times size as y moves from y0 to y1. The
// pen is cleared at the start because grass may have left one.
void flowers(Canvas& c, double y0, double y1, std::initializer_list<QColor> colours, int count,
             double size = 1) {
    std::vector<QColor> palette(colours);
    c.p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double y = c.r(y0, y1);
        const double s = (1.5 + (y - y0) / (y1 - y0 + 1) * 5) * size;
        const double x = c.r(0, W);
        c.p.setBrush(withAlpha(mix(rgb(60, 110, 50), Qt::black, 0.2), 0.8));
        c.p.drawEllipse(QPointF(x, y + s * 0.8), s * 0.9, s * 0.5);
        // Picks the colour from the generator's state without drawing a new number, so it hangs on
        // the draw made for x. The palette must hold at least one colour, as the remainder by zero
        // is undefined.
        c.p.setBrush(palette[c.rnd.state % palette.size()]);
        c.p.drawEllipse(QPointF(x, y), s, s * 0.85);
        c.p.setBrush(withAlpha(rgb(255, 240, 150), 0.9));
        c.p.drawEllipse(QPointF(x, y), s * 0.3, s * 0.3);
    }
}

// Draws the leaf along the x axis from the origin first, which keeps its curves simple, and then
// places it.
QPainterPath leafPath(QPointF base, double length, double angleDeg, double width) {
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.3, -width, length * 0.75, -width * 0.9, length, 0);
    leaf.cubicTo(length * 0.75, width * 0.9, length * 0.3, width, 0, 0);
    // The mapping rotates the leaf about its base and then moves it to the given point. As y grows
    // downwards, a negative angle points up: -50 in day36 leans up and to the right.
    return QTransform().translate(base.x(), base.y()).rotate(angleDeg).map(leaf);
}

// ---- trees --------------------------------------------------------------------------------

void pine(Canvas& c, double x, double base, double h, const QColor& colour) {
    // The trunk goes first, and the lowest tier then hides its upper part.
    c.p.fillPath(rect(x - h * 0.02, base - h * 0.15, h * 0.04, h * 0.15),
                 mix(colour, Qt::black, 0.3));
    const int tiers = 5;
    for (int i = 0; i < tiers; ++i) {
        // For h = 100 the first tier spans from 100 down to 30 above the base with a half width of
        // 10. The fifth spans from 36 down to 10 with a half width of 32. Later tiers are painted
        // over the earlier ones, so each overlaps the one above it.
        const double top = base - h + i * h * 0.16,
                     bottom = base - h * 0.1 - (tiers - 1 - i) * h * 0.05;
        const double half = h * (0.1 + i * 0.055);
        c.p.fillPath(polygon({{x, top}, {x + half, bottom}, {x - half, bottom}}),
                     mix(colour, Qt::black, i * 0.04));
    }
}

// Takes 27 numbers from the random source, three for each of nine leaf discs, so no two crowns in
// a scene are alike. The trunk tapers to half its foot width and ends among the discs.
void roundTree(Canvas& c, double x, double base, double h, const QColor& colour) {
    c.p.fillPath(polygon({{x - h * 0.04, base},
                          {x + h * 0.04, base},
                          {x + h * 0.02, base - h * 0.5},
                          {x - h * 0.02, base - h * 0.5}}),
                 mix(colour, rgb(60, 40, 30), 0.6));
    for (int k = 0; k < 9; ++k) {
        const double bx = x + c.r(-h * 0.28, h * 0.28),
                     by = base - h * 0.62 + c.r(-h * 0.25, h * 0.15);
        const double br = c.r(h * 0.14, h * 0.24);
        // The gradient's centre is moved up and to the left of the disc, which gives the crown a
        // lit side and a shaded one.
        QRadialGradient g(QPointF(bx - br * 0.3, by - br * 0.4), br * 1.4);
        g.setColorAt(0, mix(colour, Qt::white, 0.18));
        g.setColorAt(1, mix(colour, Qt::black, 0.2));
        c.p.fillPath(ellipse(bx, by, br, br * 0.9), g);
    }
}

// Draws one limb and calls itself for the next ones, with depth counting down to 0. The angle is
// in radians, and the y part is negated, so M_PI / 2 points straight up. Depth must start at 0 or
// more, since a negative value would miss the stop at 0.
void branch(Canvas& c, QPointF from, double angle, double length, double width, int depth,
            const QColor& colour, std::vector<QPointF>* tips) {
    const QPointF to = from + QPointF(std::cos(angle) * length, -std::sin(angle) * length);
    c.p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(from, to);
    // The last limbs report their ends in tips, which may be null when the caller has no use for
    // them.
    if (depth == 0) {
        if (tips)
            tips->push_back(to);
        return;
    }
    // Two children while depth is above 3, then three. A tree of depth 6 thus ends in 2 * 2 * 2 *
    // 3 * 3 * 3 = 216 tips, and one of depth 7 in 432.
    const int kids = depth > 3 ? 2 : 3;
    for (int k = 0; k < kids; ++k) {
        // The offset k - (kids - 1) / 2 is -1, 0 and 1 for three children and -0.5 and 0.5 for
        // two, so they fan out evenly to both sides. The last random part keeps the middle child
        // from running dead straight.
        const double spread = c.r(0.25, 0.6) * (k - (kids - 1) / 2.0) * 1.6 + c.r(-0.15, 0.15);
        branch(c, to, angle + spread, length * c.r(0.62, 0.8), width * 0.66, depth - 1, colour,
               tips);
    }
}

// Grows a tree upwards from (x, base) with a first limb of 0.32 h and a thickness of 0.05 h. The
// returned tips let a scene hang things on the twigs, as day35 does with its blossoms. A round pen
// stays set afterwards.
std::vector<QPointF> bareTree(Canvas& c, double x, double base, double h, const QColor& colour,
                              int depth = 6) {
    std::vector<QPointF> tips;
    branch(c, QPointF(x, base), M_PI / 2 + c.r(-0.05, 0.05), h * 0.32, h * 0.05, depth, colour,
           &tips);
    return tips;
}

// The two curves of the trunk bend differently, which makes it look twisted. The crown is made of
// flat, slightly transparent ovals that reach 0.38 h to each side before their own width is added.
void oliveTree(Canvas& c, double x, double base, double h) {
    const QColor trunk = rgb(92, 78, 62);
    QPainterPath t;
    t.moveTo(x - h * 0.07, base);
    t.cubicTo(x - h * 0.02, base - h * 0.2, x - h * 0.12, base - h * 0.35, x - h * 0.02,
              base - h * 0.5);
    t.lineTo(x + h * 0.04, base - h * 0.48);
    t.cubicTo(x, base - h * 0.3, x + h * 0.1, base - h * 0.2, x + h * 0.07, base);
    t.closeSubpath();
    c.p.fillPath(t, trunk);
    for (int k = 0; k < 14; ++k) {
        const double bx = x + c.r(-h * 0.38, h * 0.38),
                     by = base - h * 0.62 + c.r(-h * 0.22, h * 0.14);
        const double br = c.r(h * 0.1, h * 0.18);
        // A new shade between two dull greens for each oval, so the crown does not merge into one
        // flat patch.
        const QColor leaf = mix(rgb(122, 138, 96), rgb(170, 182, 150), c.r(0, 1));
        c.p.fillPath(ellipse(bx, by, br * 1.3, br * 0.8), withAlpha(leaf, 0.85));
    }
}

// The trunk leans to the right: its foot is centred on x, but its top lies 0.11 h beside it, where
// the fronds start.
void palm(Canvas& c, double x, double base, double h, const QColor& colour) {
    QPainterPath trunk;
    trunk.moveTo(x - h * 0.025, base);
    trunk.quadTo(x + h * 0.05, base - h * 0.5, x + h * 0.1, base - h);
    trunk.lineTo(x + h * 0.12, base - h);
    trunk.quadTo(x + h * 0.08, base - h * 0.5, x + h * 0.025, base);
    trunk.closeSubpath();
    c.p.fillPath(trunk, colour);
    const QPointF top(x + h * 0.11, base - h);
    for (int k = 0; k < 7; ++k) {
        const double a = -M_PI * 0.05 - k * M_PI / 6.5;
        QPainterPath frond;
        const QPointF end =
            top + QPointF(std::cos(a) * h * 0.42, -std::sin(a) * h * 0.42 + h * 0.12);
        const QPointF mid =
            top + QPointF(std::cos(a) * h * 0.22, -std::sin(a) * h * 0.22 - h * 0.05);
        frond.moveTo(top);
        // One curve leads to the tip and the other back to the crown. Their control points are
        // 0.07 h apart, and this small distance is what gives the frond its width.
        frond.quadTo(mid + QPointF(0, -h * 0.04), end);
        frond.quadTo(mid + QPointF(0, h * 0.03), top);
        c.p.fillPath(frond, colour);
    }
}

// ---- buildings and things -----------------------------------------------------------------

void house(Canvas& c, double x, double base, double w, double h, const QColor& wall,
           const QColor& roof, bool lit, double roofH = -1) {
    // The default of -1 asks for a roof of 0.45 of the wall height. The roof stands on top of h,
    // so a house reaches h + roofH above its base.
    if (roofH < 0)
        roofH = h * 0.45;
    c.p.fillPath(rect(x, base - h, w, h), wall);
    c.p.fillPath(
        polygon(
            {{x - w * 0.06, base - h}, {x + w / 2, base - h - roofH}, {x + w * 1.06, base - h}}),
        roof);
    const QColor pane = lit ? rgb(255, 206, 120) : mix(wall, Qt::black, 0.45);
    const double ww = w * 0.16, wh = h * 0.24;
    // The right window starts at 0.64 and is 0.16 wide, so it ends at 0.8. Both windows are then
    // 0.2 of the width away from their side of the wall.
    for (double fx : {0.2, 0.64})
        c.p.fillPath(rect(x + w * fx, base - h * 0.72, ww, wh), pane);
    // The glow comes last, so that it warms the wall around the windows and a little of the
    // surroundings too.
    if (lit)
        glow(c, QPointF(x + w / 2, base - h * 0.6), w * 0.9, rgb(255, 190, 110), 0.25);
}

// Here x is the left edge, while chapel and crossShape take the centre. The right 22% of the front
// is painted in the shade colour, which reads as light from the left. The door is optional, but
// the window is always painted.
void flatHouse(Canvas& c, double x, double base, double w, double h, const QColor& wall,
               const QColor& shade, bool door) {
    c.p.fillPath(rect(x, base - h, w, h), wall);
    c.p.fillPath(rect(x + w * 0.78, base - h, w * 0.22, h), shade);
    c.p.fillPath(rect(x - 2, base - h - 3, w + 4, 4), mix(wall, Qt::white, 0.3));
    if (door)
        c.p.fillPath(rect(x + w * 0.3, base - h * 0.45, w * 0.18, h * 0.45),
                     mix(shade, Qt::black, 0.35));
    c.p.fillPath(rect(x + w * 0.58, base - h * 0.75, w * 0.12, h * 0.15),
                 mix(shade, Qt::black, 0.3));
}

// Draws an upright centred on x and a bar 0.6 h wide whose top is at 0.75 h. For h = 170 the bar
// is 102 pixels wide and both beams are 11.9 thick.
void crossShape(Canvas& c, double x, double base, double h, const QColor& colour) {
    const double t = h * 0.07;
    c.p.fillPath(rect(x - t / 2, base - h, t, h), colour);
    c.p.fillPath(rect(x - h * 0.3, base - h * 0.75, h * 0.6, t), colour);
}

// Here s is the width of the walls. The ridge of the roof is at 0.98 s and the cross adds 0.3 s,
// so the whole stands 1.28 s high: 192 pixels for the 150 in day17.
void chapel(Canvas& c, double x, double base, double s, const QColor& wall, const QColor& roof) {
    c.p.fillPath(rect(x - s * 0.5, base - s * 0.6, s, s * 0.6), wall);
    c.p.fillPath(
        polygon(
            {{x - s * 0.58, base - s * 0.6}, {x, base - s * 0.98}, {x + s * 0.58, base - s * 0.6}}),
        roof);
    c.p.fillPath(rect(x - s * 0.12, base - s * 0.32, s * 0.24, s * 0.32),
                 mix(wall, Qt::black, 0.5));
    crossShape(c, x, base - s * 0.98, s * 0.3, roof);
}

// The centre of the head is one head radius below base - h, so h is the full height of the figure.
// Lean moves the head and shoulders sideways while the feet stay where they are.
void figure(Canvas& c, double x, double base, double h, const QColor& colour, double lean = 0) {
    const double head = h * 0.13;
    c.p.fillPath(ellipse(x + lean * h * 0.05, base - h + head, head * 0.8, head), colour);
    QPainterPath body;
    body.moveTo(x - h * 0.13, base);
    body.quadTo(x - h * 0.16, base - h * 0.55, x - h * 0.09 + lean * h * 0.04, base - h * 0.76);
    body.quadTo(x + lean * h * 0.04, base - h * 0.8, x + h * 0.09 + lean * h * 0.04,
                base - h * 0.76);
    body.quadTo(x + h * 0.16, base - h * 0.55, x + h * 0.13, base);
    body.closeSubpath();
    c.p.fillPath(body, colour);
}

// The point (x, y) is the middle of the body and not the ground: the feet end at y + 0.9 s. The
// head is on the right.
void sheep(Canvas& c, double x, double y, double s) {
    c.p.fillPath(ellipse(x, y, s, s * 0.62), rgb(236, 232, 220));
    c.p.fillPath(ellipse(x - s * 0.2, y - s * 0.2, s * 0.6, s * 0.35), rgb(248, 246, 238));
    c.p.fillPath(ellipse(x + s * 0.95, y - s * 0.12, s * 0.3, s * 0.24), rgb(60, 56, 52));
    c.p.setPen(QPen(rgb(60, 56, 52), s * 0.12));
    for (double fx : {-0.5, -0.2, 0.3, 0.6})
        c.p.drawLine(QPointF(x + s * fx, y + s * 0.5), QPointF(x + s * fx, y + s * 0.9));
    c.p.setPen(Qt::NoPen);
}

// ---- interiors ----------------------------------------------------------------------------

// A room: wall with a soft light falling from one side, and a floor below `floorY`.
void room(Canvas& c, double floorY, const QColor& wall, const QColor& floor, double lightX) {
    c.p.fillRect(QRectF(0, 0, W, floorY), wall);
    // Painted before the floor, which then covers the part of the light that falls below floorY.
    glow(c, QPointF(lightX, floorY * 0.45), W * 0.7, mix(wall, rgb(255, 240, 210), 0.7), 0.6);
    vertical(c, rect(0, floorY, W, H - floorY), floor, mix(floor, Qt::black, 0.35));
}

// The view uses just the middle and horizon colours of the sky, since a window shows a low part of
// it. The scene behind it is covered, so things seen through the window have to be painted
// afterwards.
void windowLight(Canvas& c, QRectF frame, const Sky& outside, const QColor& wood) {
    QLinearGradient g(0, frame.top(), 0, frame.bottom());
    g.setColorAt(0, outside.middle);
    g.setColorAt(1, outside.horizon);
    c.p.fillRect(frame, g);
    // The bars scale with the window, 10 pixels for a width of 200. The pen is centred on the
    // outline, so half of the frame lies outside the given rectangle.
    c.p.setPen(QPen(wood, frame.width() * 0.05));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRect(frame);
    c.p.drawLine(QPointF(frame.center().x(), frame.top()),
                 QPointF(frame.center().x(), frame.bottom()));
    c.p.drawLine(QPointF(frame.left(), frame.center().y()),
                 QPointF(frame.right(), frame.center().y()));
    c.p.setPen(Qt::NoPen);
}

// A table seen from a little above: its top from y to y + depth, its front edge below.
void table(Canvas& c, double y, double depth, const QColor& wood) {
    // Things on the table need a base between y and y + depth. In day06 the top runs from 360 to
    // 510, with the loaf at 470 and the cup at 478.
    vertical(c, rect(0, y, W, depth), mix(wood, Qt::white, 0.1), wood);
    for (int i = 0; i < 18; ++i) {
        const double gy = y + c.r(0, depth);
        c.p.setPen(QPen(withAlpha(mix(wood, Qt::black, 0.4), 0.25), c.r(0.8, 2)));
        c.p.drawLine(QPointF(0, gy), QPointF(W, gy + c.r(-4, 4)));
    }
    c.p.setPen(Qt::NoPen);
    vertical(c, rect(0, y + depth, W, 26), mix(wood, Qt::black, 0.35), mix(wood, Qt::black, 0.55));
    // Covers the room below the table's edge down to the bottom. The rectangle is H high and runs
    // out of the picture, so just the beginning of this gradient is visible.
    vertical(c, rect(0, y + depth + 26, W, H), mix(wood, Qt::black, 0.7),
             mix(wood, Qt::black, 0.85));
}

// Must be called before the object that throws the shadow, or it would darken the object's foot.
void shadowUnder(Canvas& c, double cx, double cy, double rx, double ry) {
    QRadialGradient g(QPointF(cx, cy), rx);
    g.setColorAt(0, withAlpha(Qt::black, 0.35));
    g.setColorAt(1, withAlpha(Qt::black, 0));
    c.p.save();
    // A radial gradient is round, so the painter is squeezed vertically around the centre to make
    // it an ellipse. Moving to the centre, scaling and moving back keeps (cx, cy) in place, and
    // save and restore keep the squeeze away from later drawing. The divisor rx must not be zero.
    c.p.translate(cx, cy);
    c.p.scale(1, ry / rx);
    c.p.translate(-cx, -cy);
    c.p.fillRect(QRectF(cx - rx, cy - rx, 2 * rx, 2 * rx), g);
    c.p.restore();
}

// The flame reaches from 2.2 s above the point to 0.7 s below it. The halo is 14 s wide, so a
// small flame still lights a good part of a scene: for the candle in day10, s is 9.68 and the halo
// about 135 pixels.
void flame(Canvas& c, double x, double y, double s) {
    glow(c, QPointF(x, y), s * 14, rgb(255, 180, 90), 0.55);
    QPainterPath f;
    f.moveTo(x, y - s * 2.2);
    f.cubicTo(x + s * 0.9, y - s * 0.8, x + s * 0.8, y + s * 0.6, x, y + s * 0.7);
    f.cubicTo(x - s * 0.8, y + s * 0.6, x - s * 0.9, y - s * 0.8, x, y - s * 2.2);
    c.p.fillPath(f, rgb(255, 214, 120));
    c.p.fillPath(ellipse(x, y + s * 0.1, s * 0.35, s * 0.55), rgb(255, 250, 220));
}

void candle(Canvas& c, double x, double base, double h, double w) {
    shadowUnder(c, x, base, w * 1.6, w * 0.3);
    vertical(c, rect(x - w / 2, base - h, w, h), rgb(246, 236, 214), rgb(214, 196, 168));
    c.p.fillPath(ellipse(x, base - h, w / 2, w * 0.12), rgb(252, 244, 226));
    c.p.setPen(QPen(rgb(50, 40, 30), 1.5));
    c.p.drawLine(QPointF(x, base - h), QPointF(x, base - h - w * 0.18));
    c.p.setPen(Qt::NoPen);
    // With s = 0.22 w the flame ends about 0.196 w above the wax, just over the end of the wick at
    // 0.18 w.
    flame(c, x, base - h - w * 0.35, w * 0.22);
}

// The spout points right and reaches 1.45 s from x, so the lamp needs more room on that side. The
// flame sits over the spout at 1.38 s, which is 127 pixels from x for the lamp of size 92 in
// day44.
void oilLamp(Canvas& c, double x, double base, double s) {
    shadowUnder(c, x, base, s * 1.5, s * 0.25);
    QPainterPath body;
    body.moveTo(x - s, base - s * 0.35);
    body.cubicTo(x - s, base + s * 0.05, x + s * 0.6, base + s * 0.05, x + s * 1.3,
                 base - s * 0.45);
    body.lineTo(x + s * 1.45, base - s * 0.55);
    body.cubicTo(x + s * 0.7, base - s * 0.6, x - s * 0.4, base - s * 0.75, x - s, base - s * 0.35);
    body.closeSubpath();
    vertical(c, body, rgb(196, 128, 82), rgb(128, 72, 44));
    c.p.fillPath(ellipse(x - s * 0.05, base - s * 0.58, s * 0.3, s * 0.08), rgb(80, 44, 26));
    flame(c, x + s * 1.38, base - s * 0.66, s * 0.18);
}

// Both kinds narrow from w at the rim to 0.8 w at the foot. Glass is built from transparent layers
// and returns early; clay gets a solid body and a dark opening.
void cup(Canvas& c, double x, double base, double w, double h, bool glass) {
    shadowUnder(c, x, base, w * 0.9, w * 0.18);
    QPainterPath body;
    body.moveTo(x - w / 2, base - h);
    body.lineTo(x + w / 2, base - h);
    body.lineTo(x + w * 0.4, base);
    body.lineTo(x - w * 0.4, base);
    body.closeSubpath();
    if (glass) {
        c.p.fillPath(body, withAlpha(rgb(210, 230, 240), 0.35));
        // The water is a plain rectangle cut to the cup's outline, so it follows the slanting
        // sides. It fills 0.62 of the height.
        c.p.fillPath(rect(x - w * 0.46, base - h * 0.62, w * 0.92, h * 0.62).intersected(body),
                     withAlpha(rgb(170, 205, 225), 0.5));
        c.p.fillPath(rect(x - w * 0.34, base - h * 0.92, w * 0.08, h * 0.8),
                     withAlpha(Qt::white, 0.45));
        c.p.fillPath(ellipse(x, base - h, w / 2, w * 0.1), withAlpha(Qt::white, 0.3));
        return;
    }
    vertical(c, body, rgb(190, 120, 80), rgb(130, 76, 48));
    c.p.fillPath(ellipse(x, base - h, w / 2, w * 0.1), rgb(90, 50, 30));
}

// The oval is centred 0.2 w above the base but is 0.24 w high on each side, so it dips 0.04 w
// below the base. For a loaf of 230 that is 9 pixels, and it seems to press into its shadow.
void loaf(Canvas& c, double x, double base, double w) {
    shadowUnder(c, x, base, w * 0.65, w * 0.12);
    QPainterPath shape = ellipse(x, base - w * 0.2, w / 2, w * 0.24);
    QRadialGradient g(QPointF(x - w * 0.15, base - w * 0.34), w * 0.6);
    g.setColorAt(0, rgb(236, 184, 112));
    g.setColorAt(1, rgb(150, 88, 40));
    c.p.fillPath(shape, g);
    c.p.setPen(QPen(rgb(246, 214, 160), w * 0.025, Qt::SolidLine, Qt::RoundCap));
    for (double fx : {-0.25, 0.0, 0.25})
        c.p.drawLine(QPointF(x + w * fx - w * 0.06, base - w * 0.3),
                     QPointF(x + w * fx + w * 0.06, base - w * 0.14));
    c.p.setPen(Qt::NoPen);
}

// Goes around the outline from the left of the neck down the right side, along the foot and back
// up the left. The left curves mirror the right ones, so a change to one side has to be repeated
// on the other.
void jar(Canvas& c, double x, double base, double h, const QColor& top, const QColor& bottom) {
    shadowUnder(c, x, base, h * 0.5, h * 0.1);
    QPainterPath j;
    j.moveTo(x - h * 0.12, base - h);
    j.lineTo(x + h * 0.12, base - h);
    j.cubicTo(x + h * 0.14, base - h * 0.8, x + h * 0.42, base - h * 0.7, x + h * 0.36,
              base - h * 0.3);
    j.cubicTo(x + h * 0.32, base - h * 0.05, x + h * 0.18, base, x, base);
    j.cubicTo(x - h * 0.18, base, x - h * 0.32, base - h * 0.05, x - h * 0.36, base - h * 0.3);
    j.cubicTo(x - h * 0.42, base - h * 0.7, x - h * 0.14, base - h * 0.8, x - h * 0.12, base - h);
    j.closeSubpath();
    // This gradient runs across the jar, not down it. The colour named top becomes the highlight
    // at 0.35 of the width and bottom becomes the darker sides, which makes the body look round.
    QLinearGradient g(x - h * 0.4, 0, x + h * 0.4, 0);
    g.setColorAt(0, mix(bottom, Qt::black, 0.2));
    g.setColorAt(0.35, top);
    g.setColorAt(1, mix(bottom, Qt::black, 0.35));
    c.p.fillPath(j, g);
    c.p.fillPath(ellipse(x, base - h, h * 0.14, h * 0.035), mix(bottom, Qt::black, 0.5));
}

// ---- finishing ----------------------------------------------------------------------------

// Softens the vector edges, adds a canvas-like mottling, fine grain and a gentle vignette.
QImage finish(QImage image, uint32_t seed) {
    // Shrinks the picture to 600 by 400 and enlarges it again, and the loss of detail is the
    // softening. It has to come before the grain below, which would otherwise be blurred as well.
    image = image.scaled(W * 2 / 3, H * 2 / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < H; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // Broad blotches that change over about 60 pixels. For noise between 0 and 1 this
            // moves the brightness by at most 5 levels either way.
            const double mottle = (fbm(x / 60.0, y / 60.0, seed, 3) - 0.5) * 10;
            // The factors 0.87 and 0.5 turn the noise by about 30 degrees. It is stretched to 9
            // pixels along and 4 across, so it forms slanting streaks like brush strokes.
            const double u = (x * 0.87 + y * 0.5) / 9.0, v = (y * 0.87 - x * 0.5) / 4.0;
            const double stroke = (valueNoise(u, v, seed + 7) - 0.5) * 2.5;
            const double grain = (lattice(x, y, seed + 3) - 0.5) * 4;
            const double dx = (x - W / 2.0) / W, dy = (y - H / 2.0) / H;
            // At a corner dx and dy are both 0.5 in size, which gives 1 - 0.5 * 0.42 = 0.79. The
            // corners therefore lose about a fifth of their brightness, and the centre keeps its
            // full value.
            const double vignette = 1 - (dx * dx + dy * dy) * 0.42;
            const double add = mottle + stroke + grain;
            // The same amount is added to red, green and blue, so the texture changes brightness
            // rather than hue. The clamp is needed because qRgb keeps just the low 8 bits, and a
            // value of 260 would wrap round to 4.
            auto ch = [&](int v) {
                return std::clamp(static_cast<int>(v * vignette + add), 0, 255);
            };
            line[x] = qRgb(ch(qRed(line[x])), ch(qGreen(line[x])), ch(qBlue(line[x])));
        }
    }
    return image;
}

// ---- the fifty scenes ---------------------------------------------------------------------

using Scene = void (*)(Canvas&);

// The sun's centre and the far field share y = 372, and the field is painted afterwards, so the
// sun looks half risen. The tree stands at 462, on the nearer field whose line is around 420.
void day01(Canvas& c) { // winter field at dawn, lone tree
    sky(c, dawn, 380);
    sun(c, QPointF(640, 372), 16, rgb(255, 200, 150));
    clouds(c, 5, 80, 220, rgb(240, 190, 200), 0.25);
    hill(c, 372, 10, 0.8, 3, rgb(150, 150, 190), rgb(190, 186, 214));
    hill(c, 420, 18, 0.5, 5, rgb(226, 222, 236), rgb(246, 240, 244));
    glow(c, QPointF(640, 430), 400, rgb(255, 210, 190), 0.25);
    bareTree(c, 300, 462, 230, rgb(58, 48, 62));
    // Ovals up to 40 pixels to each side but barely over a pixel high, which read as soft ripples
    // in the snow.
    for (int i = 0; i < 40; ++i)
        c.p.fillPath(ellipse(c.r(0, W), c.r(470, 600), c.r(10, 40), 1.2),
                     withAlpha(rgb(180, 170, 200), 0.4));
}

void day02(Canvas& c) { // village street, pale grey sky
    sky(c, grey, 420);
    clouds(c, 8, 40, 240, rgb(236, 236, 238), 0.3);
    const QColor walls[] = {rgb(206, 196, 178), rgb(186, 176, 164), rgb(220, 208, 188),
                            rgb(170, 160, 150)};
    double x = -30;
    // Houses are added from left to right until they pass the right edge, so their number depends
    // on the widths drawn. The first one starts at -30 to be cut by the picture's edge.
    for (int i = 0; x < W; ++i) {
        const double w = c.r(110, 170), h = c.r(150, 230);
        house(c, x, 440, w, h, walls[i % 4], rgb(120, 84, 72), false, c.r(40, 70));
        // The door takes 0.42 to 0.58 of the width, which is the space that house leaves free
        // between its two windows.
        c.p.fillPath(rect(x + w * 0.42, 440 - h * 0.35, w * 0.16, h * 0.35), rgb(96, 72, 60));
        x += w + c.r(6, 18);
    }
    vertical(c, rect(0, 440, W, 160), rgb(150, 146, 140), rgb(110, 106, 100));
    // The square term widens the gaps between the lines towards the viewer. The line for i = 8 is
    // at 592, and the later ones fall below the picture.
    for (int i = 0; i < 12; ++i)
        c.p.fillPath(rect(0, 450 + i * 13 + i * i * 0.6, W, 1.2), withAlpha(Qt::black, 0.12));
}

void day03(Canvas& c) { // fishing boat pulled up on a lake shore
    sky(c, morning, 300);
    clouds(c, 6, 60, 200, Qt::white, 0.35);
    hill(c, 290, 26, 0.6, 8, rgb(110, 140, 150), rgb(130, 156, 160));
    hill(c, 305, 12, 1.2, 9, rgb(80, 116, 110), rgb(90, 120, 110));
    // Called after the hills so that the lake mirrors them, and before the shore and the boat,
    // which stand on land and must not be reflected.
    water(c, 318, rgb(60, 110, 140), 0.5);
    QPainterPath shore;
    shore.moveTo(0, 450);
    shore.cubicTo(300, 420, 600, 470, W, 440);
    shore.lineTo(W, H);
    shore.lineTo(0, H);
    shore.closeSubpath();
    vertical(c, shore, rgb(214, 196, 160), rgb(170, 150, 116));
    QPainterPath hull;
    hull.moveTo(330, 455);
    hull.lineTo(610, 440);
    hull.cubicTo(590, 480, 560, 500, 500, 505);
    hull.lineTo(380, 508);
    hull.cubicTo(350, 500, 336, 480, 330, 455);
    hull.closeSubpath();
    // Painted ahead of the hull, which then hides the upper half of the shadow.
    shadowUnder(c, 470, 512, 170, 16);
    vertical(c, hull, rgb(60, 110, 150), rgb(36, 70, 100));
    c.p.fillPath(rect(330, 452, 282, 8).intersected(hull.united(rect(330, 440, 282, 20))),
                 rgb(236, 228, 210));
    c.p.setPen(QPen(rgb(110, 80, 60), 4));
    c.p.drawLine(QPointF(470, 450), QPointF(462, 330));
    c.p.setPen(Qt::NoPen);
}

// The mound is painted over the sun's glow and the near hill over the mound's foot, from far to
// near. The cross comes last with its foot at 356, six pixels below the top of the mound, so no
// gap can show under it.
void day04(Canvas& c) { // wooden cross on a hill, soft purple sunset
    sky(c, sunset, 420);
    clouds(c, 6, 120, 300, rgb(240, 160, 170), 0.3, 1.4);
    sun(c, QPointF(520, 395), 22, rgb(255, 190, 120));
    hill(c, 410, 20, 0.6, 11, rgb(110, 72, 118), rgb(90, 60, 100));
    c.p.fillPath(mound(470, 350, 160, 470), rgb(58, 36, 70));
    hill(c, 520, 14, 0.8, 13, rgb(44, 28, 54), rgb(30, 20, 40));
    crossShape(c, 470, 356, 170, rgb(40, 24, 36));
}

void day05(Canvas& c) { // mountain path between pines
    sky(c, morning, 320);
    hill(c, 240, 110, 0.35, 21, rgb(150, 170, 200), rgb(170, 186, 210), 0.7);
    hill(c, 330, 50, 0.5, 22, rgb(96, 130, 120), rgb(110, 140, 120), 0.3);
    hill(c, 430, 30, 0.6, 23, rgb(90, 126, 84), rgb(120, 150, 90));
    c.p.fillPath(road(470, 300, 520, 335, 120), rgb(196, 178, 146));
    for (int i = 0; i < 14; ++i) {
        const bool left = i % 2 == 0;
        // Depth 0 is nearest and 1 farthest. A near pine stands at 590 and is 350 high; the
        // farthest stands at 380, is 90 high and has the haziest colour. Depth also draws both
        // sides in towards the end of the road, and even and odd passes keep the trees left and
        // right of it.
        const double depth = c.r(0, 1);
        const double x =
            left ? c.r(-20, 330) * (1 - depth * 0.3) + depth * 150 : c.r(640, 920) - depth * 150;
        const double base = 380 + (1 - depth) * 210;
        pine(c, x, base, 90 + (1 - depth) * 260,
             mix(rgb(36, 70, 56), rgb(90, 126, 120), depth * 0.6));
    }
}

void day06(Canvas& c) { // table with a loaf of bread and a cup of water
    room(c, 330, rgb(196, 170, 140), rgb(150, 110, 80), 220);
    windowLight(c, QRectF(90, 50, 200, 230), morning, rgb(120, 90, 64));
    // Light from the window falling on the wall. The table is painted afterwards and covers the
    // part below 360, so the wood keeps its own colours.
    glow(c, QPointF(190, 360), 380, rgb(255, 230, 190), 0.35);
    table(c, 360, 150, rgb(140, 96, 62));
    loaf(c, 400, 470, 230);
    cup(c, 620, 478, 78, 120, true);
}

void day07(Canvas& c) { // market stall with baskets of fruit in warm light
    room(c, 380, rgb(214, 170, 120), rgb(170, 120, 80), 600);
    // The striped awning: pieces 100 pixels wide whose lower edge hangs to 140 in the middle and
    // 120 at the sides.
    for (int i = 0; i < 9; ++i)
        c.p.fillPath(polygon({{i * 100.0, 0},
                              {i * 100.0 + 100, 0},
                              {i * 100.0 + 100, 120},
                              {i * 100.0 + 50, 140},
                              {i * 100.0, 120}}),
                     i % 2 ? rgb(236, 226, 206) : rgb(176, 66, 60));
    glow(c, QPointF(620, 300), 520, rgb(255, 210, 140), 0.4);
    table(c, 380, 110, rgb(150, 104, 66));
    const QColor fruit[] = {rgb(238, 140, 40), rgb(200, 40, 40), rgb(150, 180, 50),
                            rgb(240, 200, 60)};
    for (int b = 0; b < 4; ++b) {
        const double bx = 150 + b * 200, by = 430;
        shadowUnder(c, bx, by + 40, 110, 20);
        QPainterPath basket;
        basket.moveTo(bx - 90, by - 10);
        basket.lineTo(bx + 90, by - 10);
        basket.lineTo(bx + 70, by + 40);
        basket.lineTo(bx - 70, by + 40);
        basket.closeSubpath();
        // The fruit goes in before the basket, whose front then hides the lower halves. The heap
        // is limited by the distance from the middle: up to 34 pixels high at the centre, but 6.8
        // at 80 pixels to the side.
        for (int k = 0; k < 26; ++k) {
            const double fx = bx + c.r(-80, 80),
                         fy = by - 10 - c.r(0, 34) * (1 - std::fabs(fx - bx) / 100);
            const QColor f = fruit[b];
            QRadialGradient g(QPointF(fx - 6, fy - 6), 22);
            g.setColorAt(0, mix(f, Qt::white, 0.35));
            g.setColorAt(1, mix(f, Qt::black, 0.3));
            c.p.fillPath(ellipse(fx, fy, 17, 16), g);
        }
        vertical(c, basket, rgb(196, 150, 90), rgb(130, 90, 50));
        c.p.setPen(QPen(withAlpha(rgb(90, 60, 30), 0.5), 2));
        for (int k = 0; k < 4; ++k)
            c.p.drawLine(QPointF(bx - 85 + k * 5, by + k * 12),
                         QPointF(bx + 85 - k * 5, by + k * 12));
        c.p.setPen(Qt::NoPen);
    }
}

// A dune field: sharp crests from folded sines, with the lee side of each crest in shadow.
double duneHeight(double x, double amp, uint32_t seed) {
    // A sine folded with fabs has corners at its zeros, and 1 minus that turns them into sharp
    // crests. The crests of the first wave are 210 pi, about 660 pixels, apart and those of the
    // second about 305. The powers narrow them, and the sum stays at or below 1.05 amp.
    const double a = 1 - std::fabs(std::sin(x / 210.0 + seed));
    const double b = 1 - std::fabs(std::sin(x / 97.0 + seed * 2.3));
    return amp * (std::pow(a, 1.6) * 0.75 + std::pow(b, 2) * 0.3);
}

void dune(Canvas& c, double base, double amp, uint32_t seed, const QColor& lit,
          const QColor& shade) {
    QPainterPath crest, shape;
    for (double x = -5; x <= W + 5; x += 3) {
        const QPointF pt(x, base - duneHeight(x, amp, seed));
        // True on the first pass only, where x is -5 and the path has to start.
        if (x < -4)
            crest.moveTo(pt);
        else
            crest.lineTo(pt);
    }
    shape = crest;
    shape.lineTo(W + 5, H + 5);
    shape.lineTo(-5, H + 5);
    shape.closeSubpath();
    vertical(c, shape, lit, mix(lit, shade, 0.3));
    c.p.save();
    // The shading strips below are plain rectangles, and the clip keeps them from showing above
    // the curved crest.
    c.p.setClipPath(shape);
    for (double x = -5; x <= W + 5; x += 2) {
        // Positive where the sand falls away to the right. These slopes get the shade, so the
        // light seems to come from the left, and rising ground is skipped.
        const double drop = duneHeight(x, amp, seed) - duneHeight(x + 2, amp, seed);
        if (drop <= 0)
            continue;
        const double y = base - duneHeight(x, amp, seed);
        QLinearGradient g(0, y, 0, y + amp * 0.9);
        // A steeper fall gives a darker strip: a drop of 0.5 over the two pixels gives alpha 0.45,
        // and 0.7 is the limit.
        g.setColorAt(0, withAlpha(shade, std::min(0.7, drop * 0.9)));
        g.setColorAt(1, withAlpha(shade, 0));
        // Strips are 2.5 wide at a step of 2, so they overlap and leave no light seams.
        c.p.fillRect(QRectF(x, y - 1, 2.5, amp * 0.9), g);
    }
    c.p.restore();
    // Stroked after restore, because the clip would cut off the upper half of the line.
    c.p.strokePath(crest, QPen(withAlpha(mix(lit, Qt::white, 0.45), 0.7), 1.6));
}

// Nearer dunes get a lower base and a larger amplitude. Each has its own seed, so the crests do
// not line up, and the order from far to near lets the front ones cover the others.
void day08(Canvas& c) { // desert dunes under a clear sky
    sky(c, noon, 360);
    dune(c, 330, 40, 31, rgb(230, 186, 130), rgb(180, 120, 80));
    dune(c, 400, 60, 32, rgb(236, 176, 112), rgb(176, 110, 66));
    dune(c, 500, 70, 33, rgb(242, 190, 124), rgb(190, 120, 70));
}

// Half of the shorter side as the corner radius turns both ends into half circles, for upright and
// lying shapes alike.
QPainterPath capsule(const QRectF& r) {
    QPainterPath path;
    const double radius = std::min(r.width(), r.height()) / 2;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A hand seen from above, fingers pointing along `angle` (degrees) from the wrist.
void hand(Canvas& c, QPointF wrist, double angle, double s, const QColor& skin) {
    // From here on the wrist is the origin and the fingers point along the x axis. The forearm
    // runs 2.6 s backwards from it, so it can reach out of the picture.
    c.p.save();
    c.p.translate(wrist);
    c.p.rotate(angle);
    c.p.fillPath(capsule(QRectF(-s * 2.6, -s * 0.48, s * 2.6, s * 0.96)),
                 mix(skin, Qt::black, 0.12));
    c.p.fillPath(ellipse(s * 0.4, 0, s * 0.62, s * 0.56), skin);
    for (int f = 0; f < 4; ++f) {
        const double fy = -s * 0.39 + f * s * 0.26;
        // The second finger is the longest at about 0.81 s and the fourth the shortest at about
        // 0.61 s, because 1.3 lies nearest to index 1.
        const double len = s * (0.85 - std::fabs(f - 1.3) * 0.14);
        c.p.fillPath(capsule(QRectF(s * 0.55, fy - s * 0.11, len, s * 0.23)),
                     mix(skin, Qt::white, 0.04));
    }
    c.p.fillPath(capsule(QRectF(s * 0.1, -s * 0.78, s * 0.62, s * 0.24)), skin);
    c.p.restore();
}

void day09(Canvas& c) { // hands sharing a bowl of rice on a woven mat
    c.p.fillRect(QRectF(0, 0, W, H), rgb(186, 150, 96));
    for (int i = 0; i < 40; ++i) {
        c.p.fillRect(QRectF(i * 24, 0, 12, H), withAlpha(rgb(140, 100, 56), 0.35));
        c.p.fillRect(QRectF(0, i * 24 + (i % 2) * 6, W, 10), withAlpha(rgb(220, 190, 130), 0.25));
    }
    shadowUnder(c, 470, 330, 200, 150);
    QRadialGradient bowl(QPointF(430, 270), 190);
    bowl.setColorAt(0, rgb(120, 70, 50));
    bowl.setColorAt(1, rgb(70, 36, 26));
    c.p.fillPath(ellipse(450, 300, 170, 150), bowl);
    c.p.fillPath(ellipse(450, 300, 140, 122), rgb(236, 232, 220));
    for (int i = 0; i < 700; ++i) {
        // The square root spreads the grains evenly over the disc. With a plain random distance
        // they would crowd around the middle, where a ring has less area.
        const double a = c.r(0, 2 * M_PI), d = std::sqrt(c.r(0, 1));
        const QPointF pt(450 + std::cos(a) * d * 132, 300 + std::sin(a) * d * 114);
        c.p.save();
        c.p.translate(pt);
        c.p.rotate(c.r(0, 180));
        c.p.fillPath(ellipse(0, 0, 4.5, 2),
                     withAlpha(mix(rgb(255, 252, 240), rgb(200, 190, 170), c.r(0, 1)), 0.9));
        c.p.restore();
    }
    // The two angles, -38 and 142, are half a turn apart, so the hands reach towards each other
    // over the bowl from opposite corners.
    hand(c, QPointF(250, 500), -38, 72, rgb(150, 100, 70));
    hand(c, QPointF(690, 110), 142, 68, rgb(214, 168, 132));
}

void day10(Canvas& c) { // a candle burning in a dark window at night
    c.p.fillRect(QRectF(0, 0, W, H), rgb(28, 22, 26));
    const QRectF frame(210, 60, 480, 380);
    c.p.fillRect(frame, rgb(14, 22, 50));
    c.p.save();
    // Stars are scattered over the full width and the moon has a wide glow, so both are clipped to
    // the window. The clip ends before the frame is drawn, since half of its thick line lies
    // outside the rectangle.
    c.p.setClipRect(frame);
    stars(c, 120, 440, 0.8);
    moon(c, QPointF(600, 130), 26);
    c.p.restore();
    c.p.setPen(QPen(rgb(50, 36, 30), 14));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRect(frame);
    c.p.drawLine(QPointF(450, 60), QPointF(450, 440));
    c.p.drawLine(QPointF(210, 250), QPointF(690, 250));
    c.p.setPen(Qt::NoPen);
    vertical(c, rect(170, 440, 560, 34), rgb(80, 58, 44), rgb(50, 36, 28));
    // The base at 452 lies within the sill, which runs from 440 to 474, so the candle stands on
    // it.
    candle(c, 450, 452, 120, 44);
    glow(c, QPointF(450, 300), 420, rgb(255, 170, 90), 0.25);
}

void walledTown(Canvas& c, double x0, double base, const QColor& stone, const QColor& shade) {
    for (int i = 0; i < 9; ++i) {
        const double w = c.r(40, 80), h = c.r(40, 110), x = x0 + i * 52;
        // A house ends 50 above the base and the wall painted later begins 70 above it. The
        // overlap of 20 hides the feet of the houses.
        c.p.fillPath(rect(x, base - 60 - h, w, h + 10), mix(stone, shade, c.r(0, 0.5)));
        c.p.fillPath(rect(x + w * 0.3, base - 40 - h, 8, 12), rgb(255, 200, 120));
    }
    c.p.fillPath(rect(x0 - 10, base - 70, 500, 70), stone);
    // Battlements 12 wide at a step of 22, which leaves gaps of 10. They start two pixels lower
    // than needed so that they join the wall.
    for (double x = x0 - 10; x < x0 + 490; x += 22)
        c.p.fillPath(rect(x, base - 82, 12, 14), stone);
    for (double tx : {x0 + 20, x0 + 240, x0 + 450}) {
        c.p.fillPath(rect(tx - 24, base - 130, 48, 130), mix(stone, shade, 0.3));
        for (double x = tx - 24; x < tx + 24; x += 16)
            c.p.fillPath(rect(x, base - 142, 10, 14), mix(stone, shade, 0.3));
    }
}

void day11(Canvas& c) { // walled old town beside a calm sea at dusk
    sky(c, dusk, 360);
    clouds(c, 5, 100, 260, rgb(230, 150, 160), 0.22, 1.5);
    stars(c, 40, 160, 0.6);
    // The town's base is the waterline used below, 362, so the reflection joins the foot of the
    // wall.
    walledTown(c, 420, 362, rgb(150, 110, 120), rgb(80, 60, 80));
    water(c, 362, rgb(40, 36, 80), 0.55);
}

void rock(Canvas& c, double x, double base, double w, double h, const QColor& colour) {
    QPainterPath path;
    const int n = 12;
    // Thirteen points along a half ellipse from left to right, each moved in or out by up to 12%.
    // Closing the path gives the rock a straight foot.
    for (int i = 0; i <= n; ++i) {
        const double a = M_PI * i / n;
        const double rr = 1 + c.r(-0.12, 0.12);
        const QPointF pt(x - std::cos(a) * w / 2 * rr, base - std::sin(a) * h * rr);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    QLinearGradient g(x - w / 2, base - h, x + w / 3, base);
    g.setColorAt(0, mix(colour, Qt::white, 0.25));
    g.setColorAt(1, mix(colour, Qt::black, 0.35));
    c.p.fillPath(path, g);
}

void day12(Canvas& c) { // large grey rocks on a coast, gentle waves
    sky(c, morning, 300);
    clouds(c, 7, 50, 220, Qt::white, 0.3);
    // The rocks come later, so they get no reflection.
    water(c, 300, rgb(70, 120, 150), 0.6);
    for (int i = 0; i < 7; ++i) {
        const double y = 360 + i * 30;
        c.p.setPen(QPen(withAlpha(Qt::white, 0.35), 2 + i * 0.5));
        QPainterPath foam;
        foam.moveTo(0, y);
        for (double x = 0; x <= W; x += 30)
            foam.lineTo(x, y + std::sin(x * 0.02 + i) * 4);
        // drawPath would also fill the wave with the current brush. There is none here, because
        // water has just opened the painter again and sets a pen only.
        c.p.drawPath(foam);
    }
    c.p.setPen(Qt::NoPen);
    rock(c, 160, 560, 360, 230, rgb(120, 120, 124));
    rock(c, 420, 590, 260, 150, rgb(108, 106, 110));
    rock(c, 760, 560, 300, 190, rgb(130, 128, 130));
    rock(c, 600, 420, 120, 50, rgb(110, 110, 116));
    // The strip of sand goes over the rocks and hides their straight feet below 560.
    vertical(c, rect(0, 560, W, 40), rgb(200, 190, 170), rgb(170, 160, 140));
}

// A wooden chair seen from the side, its seat towards the facing direction.
void chair(Canvas& c, double x, double base, double s, bool facingRight, const QColor& wood) {
    // All horizontal offsets are multiplied by d, so one set of numbers serves both directions.
    const double d = facingRight ? 1 : -1;
    // Here x is the back leg; the seat extends 0.62 s from it in the facing direction. For the
    // chairs in day13 that gives fronts at about 387 and 513, facing each other across a gap of
    // 126.
    const double back = x, front = x + d * s * 0.62;
    auto bar = [&](double x0, double y0, double x1, double y1, double w) {
        c.p.setPen(QPen(wood, w, Qt::SolidLine, Qt::RoundCap));
        c.p.drawLine(QPointF(x0, y0), QPointF(x1, y1));
    };
    bar(back, base, back - d * s * 0.06, base - s * 1.45, s * 0.07);
    bar(front, base, front, base - s * 0.6, s * 0.06);
    bar(back, base - s * 0.6, front + d * s * 0.04, base - s * 0.62, s * 0.09);
    for (int k = 0; k < 3; ++k) {
        const double y = base - s * (0.85 + k * 0.2);
        bar(back, y, back - d * s * 0.02, y, s * 0.05);
    }
    c.p.fillPath(polygon({{back - d * s * 0.04, base - s * 0.8},
                          {back + d * s * 0.01, base - s * 0.8},
                          {back - d * s * 0.02, base - s * 1.42},
                          {back - d * s * 0.08, base - s * 1.42}}),
                 wood);
    bar(back, base - s * 0.25, front, base - s * 0.25, s * 0.035);
    c.p.setPen(Qt::NoPen);
}

void day13(Canvas& c) { // two chairs facing each other on a porch in the evening
    sky(c, golden, 380);
    sun(c, QPointF(450, 350), 18, rgb(255, 200, 130));
    hill(c, 360, 14, 0.7, 41, rgb(120, 100, 110), rgb(110, 90, 100));
    vertical(c, rect(0, 420, W, 180), rgb(150, 104, 70), rgb(96, 62, 40));
    // The joints between the boards spread with the square of i, from 430 at the far end to 571
    // for i = 8, which makes the floor come towards the viewer.
    for (int i = 0; i < 10; ++i)
        c.p.fillPath(rect(0, 430 + i * i * 2.2, W, 1.5), withAlpha(Qt::black, 0.2));
    c.p.fillPath(rect(0, 0, 36, 420), rgb(90, 60, 44));
    c.p.fillPath(rect(864, 0, 36, 420), rgb(90, 60, 44));
    c.p.fillPath(rect(0, 0, W, 30), rgb(90, 60, 44));
    c.p.fillPath(rect(0, 366, W, 10), rgb(100, 70, 50));
    for (double x = 50; x < W; x += 38)
        c.p.fillPath(rect(x, 376, 7, 44), rgb(100, 70, 50));
    shadowUnder(c, 330, 520, 90, 10);
    shadowUnder(c, 570, 520, 90, 10);
    chair(c, 300, 520, 140, true, rgb(60, 40, 30));
    chair(c, 600, 520, 140, false, rgb(60, 40, 30));
}

// Here M_PI / 2 points down, because the sine is added to y as it is, unlike in branch. Each ray
// is a thin triangle 900 long that fades out 500 pixels below its source, so its far end has no
// visible edge.
void rays(Canvas& c, QPointF from, double spread, int count, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double a = M_PI / 2 + c.r(-spread, spread);
        const double w = c.r(0.02, 0.05);
        QPainterPath ray;
        ray.moveTo(from);
        ray.lineTo(from + QPointF(std::cos(a - w) * 900, std::sin(a - w) * 900));
        ray.lineTo(from + QPointF(std::cos(a + w) * 900, std::sin(a + w) * 900));
        ray.closeSubpath();
        QLinearGradient g(from, from + QPointF(0, 500));
        g.setColorAt(0, withAlpha(rgb(255, 246, 210), alpha));
        g.setColorAt(1, withAlpha(rgb(255, 246, 210), 0));
        c.p.fillPath(ray, g);
    }
}

void day14(Canvas& c) { // sunlight breaking through clouds over green hills
    sky(c, Sky{rgb(90, 110, 150), rgb(150, 170, 196), rgb(220, 226, 214)}, 360);
    clouds(c, 14, 30, 200, rgb(120, 126, 146), 0.45, 1.6);
    clouds(c, 6, 60, 160, rgb(250, 248, 240), 0.35, 1.2);
    glow(c, QPointF(480, 110), 260, rgb(255, 248, 220), 0.45);
    rays(c, QPointF(480, 60), 0.55, 11, 0.2);
    // These two clouds are painted over the point where the rays meet, so that the light seems to
    // come from behind them.
    cloudAt(c, QPointF(480, 62), 260, rgb(236, 236, 242), 0.7);
    cloudAt(c, QPointF(470, 50), 160, rgb(250, 250, 252), 0.6);
    hill(c, 340, 45, 0.9, 51, rgb(120, 160, 90), rgb(110, 150, 80));
    hill(c, 400, 55, 0.7, 52, rgb(100, 150, 70), rgb(86, 130, 60));
    hill(c, 480, 50, 0.6, 53, rgb(120, 170, 70), rgb(90, 140, 56));
    for (int i = 0; i < 6; ++i)
        roundTree(c, c.r(0, W), c.r(420, 470), c.r(30, 50), rgb(60, 100, 50));
}

void day15(Canvas& c) { // high peak glowing white in morning light
    sky(c, Sky{rgb(80, 120, 190), rgb(170, 180, 214), rgb(250, 214, 196)}, 380);
    QPainterPath peak;
    peak.moveTo(-5, H);
    peak.lineTo(-5, 420);
    peak.lineTo(180, 330);
    peak.lineTo(300, 250);
    peak.lineTo(390, 160);
    peak.lineTo(450, 95);
    peak.lineTo(520, 170);
    peak.lineTo(600, 230);
    peak.lineTo(700, 300);
    peak.lineTo(905, 380);
    peak.lineTo(905, H);
    peak.closeSubpath();
    vertical(c, peak, rgb(250, 240, 236), rgb(140, 150, 180));
    c.p.save();
    // Keeps the shaded side and the random rock streaks inside the outline of the mountain.
    c.p.setClipPath(peak);
    // Covers what lies to the right of the summit at (450, 95), following the same points as the
    // outline. A change to the right slope of peak has to be made here as well.
    c.p.fillPath(
        polygon({{450, 95}, {520, 170}, {600, 230}, {700, 300}, {905, 380}, {905, H}, {470, H}}),
        withAlpha(rgb(110, 120, 170), 0.45));
    for (int i = 0; i < 20; ++i) {
        const double x = c.r(250, 700), y = c.r(150, 360);
        c.p.fillPath(polygon({{x, y}, {x + c.r(-20, 20), y + c.r(40, 90)}, {x + 6, y + 10}}),
                     withAlpha(rgb(90, 100, 140), 0.35));
    }
    c.p.restore();
    glow(c, QPointF(420, 140), 300, rgb(255, 220, 200), 0.3);
    hill(c, 470, 30, 0.8, 61, rgb(60, 80, 90), rgb(40, 56, 60), 0.4);
    for (int i = 0; i < 24; ++i)
        pine(c, c.r(0, W), c.r(500, 600), c.r(60, 120), rgb(30, 50, 46));
}

void day16(Canvas& c) { // a full measuring basket of grain on a farm table
    room(c, 300, rgb(170, 140, 106), rgb(120, 90, 60), 700);
    windowLight(c, QRectF(620, 40, 200, 200), morning, rgb(110, 80, 56));
    table(c, 330, 180, rgb(150, 108, 70));
    shadowUnder(c, 450, 520, 230, 30);
    QPainterPath basket;
    basket.moveTo(260, 370);
    basket.lineTo(640, 370);
    basket.lineTo(600, 520);
    basket.cubicTo(520, 540, 380, 540, 300, 520);
    basket.closeSubpath();
    QPainterPath heap;
    heap.moveTo(255, 372);
    heap.cubicTo(320, 300, 580, 300, 645, 372);
    heap.closeSubpath();
    vertical(c, heap, rgb(236, 200, 120), rgb(200, 160, 80));
    for (int i = 0; i < 900; ++i) {
        // A parabola that is 320 at the middle and meets the rim at 372 for x = 260 and 640. It
        // follows the heap's curve closely, so the grains cover the heap without floating above
        // it.
        const double x = c.r(262, 638), top = 372 - (1 - std::pow((x - 450) / 190, 2)) * 52;
        const double y = c.r(top, 372);
        c.p.fillPath(ellipse(x, y, 3, 1.8),
                     withAlpha(mix(rgb(250, 220, 150), rgb(180, 130, 60), c.r(0, 1)), 0.8));
    }
    // Comes after the heap and the grains, so that the basket's front hides their lower edge. The
    // rim at the end covers the line where they meet.
    vertical(c, basket, rgb(176, 126, 70), rgb(110, 74, 40));
    c.p.setPen(QPen(withAlpha(rgb(80, 50, 24), 0.6), 3));
    for (int k = 1; k < 6; ++k)
        c.p.drawLine(QPointF(262 + k * 7, 370 + k * 26), QPointF(638 - k * 7, 370 + k * 26));
    c.p.setPen(Qt::NoPen);
    c.p.fillPath(rect(255, 362, 390, 14), rgb(150, 100, 54));
}

void day17(Canvas& c) { // a stone staircase leading up to a small chapel
    sky(c, morning, 300);
    clouds(c, 5, 40, 160, Qt::white, 0.35);
    c.p.fillPath(mound(450, 220, 260, 420), rgb(120, 150, 90));
    hill(c, 470, 30, 0.6, 71, rgb(100, 140, 80), rgb(80, 120, 60));
    chapel(c, 450, 232, 150, rgb(240, 232, 214), rgb(150, 80, 60));
    for (int i = 0; i < 22; ++i) {
        // The steps are stacked upwards from 600 to 232, where the chapel stands. Their half width
        // shrinks from 200 to 32 on the last one, which makes the stairs lead away from the
        // viewer.
        const double t = i / 22.0;
        const double y = 600 - t * 368;
        const double half = 200 - t * 176;
        const double step = 368 / 22.0;
        c.p.fillPath(rect(450 - half, y - step, half * 2, step),
                     mix(rgb(196, 190, 180), rgb(150, 144, 136), i % 2));
        c.p.fillPath(rect(450 - half, y - step, half * 2, step * 0.3), withAlpha(Qt::white, 0.25));
    }
    for (int i = 0; i < 5; ++i)
        pine(c, i < 3 ? 120 + i * 70 : 650 + i * 40, 470 + i * 10, 120, rgb(40, 80, 56));
}

void skyline(Canvas& c, double base, double x0, double x1, const QColor& colour) {
    for (double x = x0; x < x1;) {
        const double w = c.r(14, 34), h = c.r(14, 46);
        c.p.fillPath(rect(x, base - h, w, h), colour);
        if (c.r(0, 1) < 0.2)
            c.p.fillPath(ellipse(x + w / 2, base - h, w / 2, w / 2.5), colour);
        // The next house starts two pixels before this one ends, so no sky shows between them.
        // Widths are at least 14, so x moves on by 12 or more and the loop ends.
        x += w - 2;
    }
}

void day18(Canvas& c) { // a dusty road winding towards a distant city
    sky(c, Sky{rgb(120, 150, 190), rgb(200, 196, 190), rgb(236, 214, 180)}, 330);
    skyline(c, 332, 380, 620, withAlpha(rgb(150, 140, 150), 0.8));
    // The plain is painted after the city and covers the feet of its houses.
    hill(c, 334, 8, 1, 81, rgb(200, 170, 130), rgb(186, 150, 106));
    // The road ends at (500, 332), in the middle of the skyline that spans 380 to 620.
    c.p.fillPath(road(300, 520, 500, 332, 260), rgb(220, 196, 150));
    glow(c, QPointF(500, 330), 300, rgb(250, 230, 200), 0.35);
    for (int i = 0; i < 18; ++i)
        c.p.fillPath(ellipse(c.r(0, W), c.r(360, 600), c.r(10, 40), c.r(3, 8)),
                     withAlpha(rgb(140, 120, 80), 0.35));
    oliveTree(c, 120, 520, 200);
    oliveTree(c, 800, 470, 150);
}

void day19(Canvas& c) { // an open gate in a garden wall with spring buds
    sky(c, morning, 300);
    hill(c, 330, 20, 0.6, 91, rgb(140, 190, 110), rgb(120, 170, 90));
    flowers(c, 380, 480, {rgb(250, 220, 80), rgb(255, 255, 255), rgb(230, 140, 180)}, 70);
    roundTree(c, 470, 380, 150, rgb(110, 160, 80));
    const QColor stone = rgb(176, 150, 120);
    QPainterPath wall = rect(0, 140, W, 460);
    QPainterPath arch;
    arch.moveTo(350, 600);
    arch.lineTo(350, 300);
    // Qt counts angles anticlockwise, so starting at 180 with a sweep of -180 runs from the left
    // end over the top to the right. A sweep of +180 would bend the arch downwards.
    arch.arcTo(QRectF(350, 220, 200, 160), 180, -180);
    arch.lineTo(550, 600);
    arch.closeSubpath();
    // A real hole in the wall, so the garden painted before it shows through the gate and nowhere
    // else.
    wall = wall.subtracted(arch);
    c.p.fillPath(wall, stone);
    c.p.save();
    // Keeps the rows of blocks out of the gate. Odd rows are moved by half a block so that the
    // joints do not line up.
    c.p.setClipPath(wall);
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 14; ++col) {
            const double x = col * 70 + (row % 2) * 35, y = 140 + row * 24;
            c.p.fillPath(
                rect(x + 2, y + 2, 66, 20),
                mix(stone, c.r(0, 1) < 0.5 ? rgb(200, 170, 140) : rgb(140, 116, 90), c.r(0, 0.6)));
        }
    c.p.restore();
    QPainterPath door;
    door.moveTo(552, 600);
    door.lineTo(552, 300);
    door.lineTo(640, 330);
    door.lineTo(640, 620);
    door.closeSubpath();
    vertical(c, door, rgb(110, 80, 50), rgb(70, 50, 30));
    std::vector<QPointF> tips;
    // The branch enters from outside the left edge, at an angle of 0.2 radians above the
    // horizontal. A depth of 5 gives 108 tips, and each gets a bud and a petal.
    branch(c, QPointF(-10, 150), 0.2, 170, 10, 5, rgb(80, 60, 50), &tips);
    for (const QPointF& t : tips) {
        c.p.fillPath(ellipse(t.x(), t.y(), 5, 4), rgb(170, 210, 110));
        c.p.fillPath(ellipse(t.x() + 4, t.y() - 3, 3.5, 3), rgb(250, 230, 240));
    }
}

void day20(Canvas& c) { // a vineyard with rows of bare vines on a slope
    sky(c, Sky{rgb(120, 150, 190), rgb(190, 200, 210), rgb(230, 226, 214)}, 260);
    hill(c, 250, 30, 0.5, 101, rgb(120, 130, 140), rgb(140, 140, 140));
    hill(c, 280, 10, 0.6, 102, rgb(170, 150, 110), rgb(140, 110, 76), 0, -60);
    const QPointF v(620, 270);
    // Rows run away from the viewer towards one point on the crest of the slope.
    for (int row = -12; row <= 14; ++row) {
        const QPointF foot(v.x() + row * 150, H + 40);
        c.p.setPen(QPen(withAlpha(rgb(110, 130, 70), 0.35), 10));
        // Follows the row to y = 292 instead of the vanishing point at 270, where the strips would
        // run together into one blot. The factor is 348 / 370, about 0.94.
        c.p.drawLine(foot, foot + (v - foot) * ((H + 40 - 292) / (H + 40 - v.y())));
        for (int k = 0; k < 18; ++k) {
            // The power 0.75 makes the steps shorter with distance: the first one covers 0.114 of
            // the row, so the vines stand closer together towards the crest.
            const double t = std::pow(k / 18.0, 0.75);
            const QPointF at = foot + (v - foot) * t;
            if (at.y() < 282 || at.x() < -20 || at.x() > W + 20)
                continue;
            // Size falls from 1.88 at the viewer to nearly 0.08 at the far end. Post, arms and pen
            // widths depend on it.
            const double s = (1 - t) * 1.8 + 0.08;
            c.p.setPen(QPen(rgb(80, 56, 40), 1 + s * 3, Qt::SolidLine, Qt::RoundCap));
            c.p.drawLine(at, at - QPointF(0, 40 * s));
            c.p.setPen(QPen(rgb(96, 70, 50), 0.8 + s * 1.4, Qt::SolidLine, Qt::RoundCap));
            c.p.drawLine(at - QPointF(0, 30 * s), at - QPointF(24 * s, 44 * s + c.r(0, 8) * s));
            c.p.drawLine(at - QPointF(0, 30 * s), at - QPointF(-22 * s, 42 * s + c.r(0, 8) * s));
        }
    }
    c.p.setPen(Qt::NoPen);
}

void day21(Canvas& c) { // a farmhouse with a lit doorway at sunset
    sky(c, sunset, 380);
    sun(c, QPointF(250, 370), 20, rgb(255, 180, 110));
    hill(c, 390, 16, 0.6, 111, rgb(110, 70, 90), rgb(90, 60, 70));
    vertical(c, rect(0, 430, W, 170), rgb(100, 70, 60), rgb(60, 40, 36));
    const QColor dark = rgb(50, 34, 40);
    c.p.fillPath(rect(460, 300, 260, 140), dark);
    c.p.fillPath(polygon({{440, 300}, {590, 210}, {740, 300}}), dark);
    c.p.fillPath(rect(660, 200, 24, 60), dark);
    c.p.fillPath(rect(565, 360, 44, 80), rgb(255, 196, 110));
    glow(c, QPointF(587, 420), 180, rgb(255, 180, 90), 0.45);
    c.p.fillPath(rect(490, 330, 34, 28), rgb(255, 190, 110));
    // The light on the ground starts with the door's own width, 565 to 609, at the threshold and
    // widens to 140 pixels at the bottom edge.
    c.p.fillPath(polygon({{565, 440}, {609, 440}, {660, 600}, {520, 600}}),
                 withAlpha(rgb(255, 190, 110), 0.3));
    roundTree(c, 800, 440, 170, rgb(40, 30, 36));
}

void column(Canvas& c, double x, double base, double w, double h) {
    // The bright stop at 0.35 is left of the middle and both edges are dark, which makes the flat
    // rectangle look round.
    QLinearGradient g(x - w / 2, 0, x + w / 2, 0);
    g.setColorAt(0, rgb(170, 150, 120));
    g.setColorAt(0.35, rgb(250, 236, 210));
    g.setColorAt(1, rgb(150, 126, 100));
    c.p.fillRect(QRectF(x - w / 2, base - h, w, h), g);
    for (int k = 1; k < 5; ++k)
        c.p.fillRect(QRectF(x - w / 2 + k * w / 5, base - h, 1.5, h), withAlpha(Qt::black, 0.08));
    // The top slab sits above h. In day22 that puts its upper edge at 440 - 320 - 16 = 104,
    // exactly where the beam ends.
    c.p.fillRect(QRectF(x - w * 0.7, base - h - 16, w * 1.4, 16), rgb(226, 208, 180));
    c.p.fillRect(QRectF(x - w * 0.7, base - 12, w * 1.4, 12), rgb(200, 180, 150));
}

void day22(Canvas& c) { // columns of an old temple courtyard in sunlight
    sky(c, noon, 420);
    vertical(c, rect(0, 420, W, 180), rgb(226, 206, 170), rgb(186, 160, 120));
    c.p.fillRect(QRectF(0, 60, W, 40), rgb(220, 200, 170));
    c.p.fillRect(QRectF(0, 96, W, 8), rgb(180, 156, 126));
    for (int i = 0; i < 6; ++i) {
        const double x = 80 + i * 150;
        // Each shadow is painted before its own column, which then stands on the near end of it.
        // It falls to the right, matching the highlight on the left of the shafts.
        c.p.fillPath(polygon({{x + 20, 440}, {x + 50, 440}, {x + 180, 600}, {x + 120, 600}}),
                     withAlpha(rgb(120, 90, 60), 0.3));
        column(c, x, 440, 56, 320);
    }
}

void day23(Canvas& c) { // a hillside town of white houses above a valley
    sky(c, noon, 300);
    clouds(c, 6, 40, 160, Qt::white, 0.4);
    hill(c, 260, 20, 0.5, 131, rgb(140, 150, 170), rgb(150, 160, 170));
    c.p.fillPath(mound(560, 170, 300, 420), rgb(150, 150, 100));
    std::vector<QPointF> spots;
    for (int i = 0; i < 60; ++i) {
        // The parabola stands in for the mound's slope: 170 at the centre and about 273 at x =
        // 350. Spots start 24 below it, so the houses stand on the hill and not in the sky.
        const double x = c.r(350, 760), top = 170 + std::pow((x - 560) / 300, 2) * 210;
        spots.push_back(QPointF(x, c.r(top + 24, 420)));
    }
    // Houses lower on the hill are nearer and must be painted later to overlap those behind them.
    // The spots come in random order, so they are sorted by y first.
    std::sort(spots.begin(), spots.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    for (const QPointF& s : spots) {
        const double w = c.r(24, 38) * (0.8 + (s.y() - 200) / 800);
        flatHouse(c, s.x(), s.y(), w, w * c.r(0.6, 0.9), rgb(248, 246, 240), rgb(196, 198, 212),
                  true);
    }
    c.p.fillPath(rect(540, 120, 28, 70), rgb(248, 246, 240));
    c.p.fillPath(ellipse(554, 120, 14, 12), rgb(150, 90, 70));
    hill(c, 460, 40, 0.4, 132, rgb(100, 140, 80), rgb(80, 120, 60));
    for (int i = 0; i < 10; ++i)
        oliveTree(c, c.r(0, W), c.r(480, 600), c.r(60, 110));
}

void day24(Canvas& c) { // a river flowing gently under a stone bridge
    sky(c, morning, 330);
    clouds(c, 5, 40, 200, Qt::white, 0.35);
    hill(c, 300, 30, 0.5, 141, rgb(110, 150, 110), rgb(100, 140, 90));
    for (int i = 0; i < 10; ++i)
        roundTree(c, c.r(0, W), c.r(310, 340), c.r(60, 110), rgb(70, 120, 70));
    QPainterPath bridge = rect(0, 250, W, 110);
    for (double ax : {120.0, 450.0, 780.0}) {
        QPainterPath arch;
        // Starts at 361, one pixel below the bridge, so that cutting the arch leaves no thin line
        // along the lower edge. The arches are 260 wide and 330 apart, which leaves piers of 70.
        arch.moveTo(ax - 130, 361);
        arch.arcTo(QRectF(ax - 130, 280, 260, 160), 180, -180);
        arch.closeSubpath();
        bridge = bridge.subtracted(arch);
    }
    QLinearGradient g(0, 250, 0, 360);
    g.setColorAt(0, rgb(190, 176, 150));
    g.setColorAt(1, rgb(140, 126, 104));
    c.p.fillPath(bridge, g);
    c.p.fillRect(QRectF(0, 236, W, 16), rgb(170, 156, 130));
    // The waterline is the springing line of the arches, so each half round and its reflection
    // form a full oval.
    water(c, 360, rgb(60, 100, 90), 0.45);
}

void day25(Canvas& c) { // an open book on a wooden lectern by a window
    room(c, 480, rgb(120, 96, 84), rgb(90, 64, 50), 250);
    windowLight(c, QRectF(110, 60, 220, 300), morning, rgb(70, 50, 40));
    // The patch of light starts at the window's lower corners, x = 110 and 330, and widens across
    // the floor. It is painted before the lectern, which thus stands in front of it.
    c.p.fillPath(polygon({{110, 360}, {330, 360}, {700, 600}, {300, 600}}),
                 withAlpha(rgb(255, 230, 190), 0.18));
    c.p.fillPath(rect(555, 330, 30, 230), rgb(90, 60, 40));
    c.p.fillPath(rect(500, 550, 140, 20), rgb(80, 54, 36));
    QPainterPath desk = polygon({{430, 330}, {710, 330}, {680, 260}, {460, 260}});
    vertical(c, desk, rgb(140, 96, 60), rgb(110, 74, 46));
    QPainterPath left = polygon({{470, 300}, {570, 310}, {570, 250}, {480, 234}});
    QPainterPath right = polygon({{570, 310}, {670, 300}, {660, 234}, {570, 250}});
    c.p.fillPath(left, rgb(244, 236, 218));
    c.p.fillPath(right, rgb(236, 226, 206));
    c.p.setPen(QPen(withAlpha(rgb(90, 80, 70), 0.4), 1.5));
    for (int k = 0; k < 6; ++k) {
        // The two pages share the edge at x = 570. Their lines fall towards it, with a step of 9
        // at the outside and 8.5 at the inside to follow the slant of the paper.
        c.p.drawLine(QPointF(488, 246 + k * 9), QPointF(560, 258 + k * 8.5));
        c.p.drawLine(QPointF(580, 258 + k * 8.5), QPointF(650, 246 + k * 9));
    }
    c.p.setPen(QPen(rgb(150, 30, 40), 3));
    c.p.drawLine(QPointF(570, 305), QPointF(575, 360));
    c.p.setPen(Qt::NoPen);
}

void day26(Canvas& c) { // a lighthouse on a cliff at twilight
    sky(c, twilight, 380);
    stars(c, 60, 200, 0.7);
    // The beam is painted before the water, so it is mirrored, and before the tower, which hides
    // its starting point. The cliff follows after the water because it stands in front of it.
    c.p.fillPath(polygon({{270, 140}, {900, 40}, {900, 240}}), withAlpha(rgb(255, 240, 200), 0.18));
    water(c, 380, rgb(30, 40, 80), 0.5);
    QPainterPath cliff;
    cliff.moveTo(-5, 600);
    cliff.lineTo(-5, 250);
    cliff.lineTo(200, 245);
    cliff.lineTo(330, 260);
    cliff.lineTo(380, 340);
    cliff.lineTo(420, 420);
    cliff.lineTo(470, 600);
    cliff.closeSubpath();
    vertical(c, cliff, rgb(50, 46, 70), rgb(26, 24, 40));
    c.p.fillPath(polygon({{240, 250}, {300, 250}, {290, 140}, {250, 140}}), rgb(236, 230, 226));
    c.p.fillPath(rect(248, 180, 44, 16), rgb(170, 50, 60));
    c.p.fillPath(rect(252, 120, 36, 20), rgb(255, 230, 160));
    c.p.fillPath(polygon({{246, 120}, {294, 120}, {270, 98}}), rgb(60, 50, 60));
    glow(c, QPointF(270, 130), 120, rgb(255, 230, 170), 0.6);
}

void day27(Canvas& c) { // a well in a village square with clay water jars
    sky(c, noon, 260);
    for (int i = 0; i < 6; ++i)
        flatHouse(c, i * 160 - 20, 330, 150, c.r(120, 180), rgb(230, 214, 186), rgb(196, 176, 146),
                  true);
    vertical(c, rect(0, 330, W, 270), rgb(214, 190, 150), rgb(170, 140, 100));
    for (int i = 0; i < 9; ++i)
        c.p.fillRect(QRectF(0, 340 + i * i * 3.4, W, 1.4), withAlpha(Qt::black, 0.08));
    shadowUnder(c, 480, 500, 200, 30);
    // The opening is painted before the well's front, which starts at y = 380 and hides the lower
    // half of the oval.
    c.p.fillPath(ellipse(450, 380, 120, 28), rgb(60, 50, 44));
    QPainterPath well = rect(330, 380, 240, 110);
    well.addPath(ellipse(450, 490, 120, 28));
    // The rectangle and the oval overlap. With the default odd-even rule the shared part would
    // become a hole; the winding rule keeps it filled, and simplified then joins the two into one
    // outline.
    well.setFillRule(Qt::WindingFill);
    vertical(c, well.simplified(), rgb(190, 176, 150), rgb(140, 124, 100));
    c.p.setPen(QPen(withAlpha(rgb(100, 90, 70), 0.5), 2));
    for (int k = 1; k < 4; ++k)
        c.p.drawLine(QPointF(332, 380 + k * 28), QPointF(568, 380 + k * 28));
    c.p.setPen(QPen(rgb(90, 64, 44), 10));
    c.p.drawLine(QPointF(350, 384), QPointF(350, 220));
    c.p.drawLine(QPointF(550, 384), QPointF(550, 220));
    c.p.drawLine(QPointF(340, 226), QPointF(560, 226));
    c.p.setPen(QPen(rgb(120, 100, 80), 2));
    c.p.drawLine(QPointF(450, 226), QPointF(450, 330));
    c.p.setPen(Qt::NoPen);
    for (int k = 0; k < 3; ++k)
        jar(c, 650 + k * 70, 540 - k * 20, 110 - k * 10, rgb(214, 130, 80), rgb(160, 84, 50));
    jar(c, 220, 560, 120, rgb(214, 130, 80), rgb(160, 84, 50));
}

// The top is a half circle whose diameter is the window's width, so r has to be at least half as
// high as it is wide for the straight sides to exist.
void archedWindow(Canvas& c, QRectF r, const QColor& light) {
    QPainterPath win;
    win.moveTo(r.left(), r.bottom());
    win.lineTo(r.left(), r.top() + r.width() / 2);
    win.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    win.lineTo(r.right(), r.bottom());
    win.closeSubpath();
    c.p.fillPath(win, light);
}

void day28(Canvas& c) { // a small church interior with rows of empty pews
    c.p.fillRect(QRectF(0, 0, W, H), rgb(150, 130, 120));
    // Walls, floor and back wall share the corners of the rectangle from (330, 150) to (570, 340).
    // These numbers have to change together or gaps open up.
    c.p.fillPath(polygon({{0, 0}, {330, 150}, {330, 340}, {0, 600}}), rgb(186, 166, 150));
    c.p.fillPath(polygon({{900, 0}, {570, 150}, {570, 340}, {900, 600}}), rgb(172, 152, 138));
    c.p.fillPath(polygon({{0, 600}, {330, 340}, {570, 340}, {900, 600}}), rgb(150, 126, 104));
    c.p.fillRect(QRectF(330, 150, 240, 190), rgb(206, 190, 176));
    for (int k = 0; k < 5; ++k) {
        const double x = 40 + k * 60, y0 = 40 + k * 27, h = 150 - k * 16;
        c.p.fillPath(
            polygon({{x, y0 + 30}, {x + 30, y0 + 28}, {x + 30, y0 + 28 + h}, {x, y0 + 34 + h}}),
            rgb(255, 236, 196));
        // The windows on the right mirror those on the left: x becomes 900 - x.
        c.p.fillPath(polygon({{900 - x, y0 + 30},
                              {870 - x, y0 + 28},
                              {870 - x, y0 + 28 + h},
                              {900 - x, y0 + 34 + h}}),
                     rgb(250, 230, 190));
    }
    archedWindow(c, QRectF(420, 180, 60, 120), rgb(255, 240, 200));
    c.p.fillRect(QRectF(400, 310, 100, 30), rgb(230, 220, 206));
    crossShape(c, 450, 300, 40, rgb(120, 90, 60));
    glow(c, QPointF(450, 240), 420, rgb(255, 236, 200), 0.45);
    c.p.fillPath(polygon({{430, 340}, {470, 340}, {560, 600}, {340, 600}}), rgb(140, 50, 50));
    // Pews, far to near: a back board, then the seat's edge, ending on a side panel at the aisle.
    for (int i = 0; i < 9; ++i) {
        // The power 1.4 packs the far pews closely: y is 352 for the first, about 438 for the
        // fifth and 580 for the ninth.
        const double t = std::pow(i / 8.0, 1.4);
        const double y = 352 + t * 228, h = 8 + t * 44;
        // Half the width of the aisle. It grows with y at nearly the same rate as the carpet's
        // edge, so the pews keep beside the carpet.
        const double aisle = 22 + (y - 340) * 0.34 + 14 * (1 - t);
        const double wall = 240 + (y - 340) * 1.73;
        const QColor wood = mix(rgb(110, 66, 42), rgb(70, 40, 26), t);
        for (double side : {-1.0, 1.0}) {
            const double inner = 450 + side * aisle, outer = 450 + side * wall;
            c.p.fillPath(
                polygon({{inner, y}, {outer, y}, {outer, y + h * 0.55}, {inner, y + h * 0.55}}),
                wood);
            c.p.fillPath(polygon({{inner, y + h * 0.55},
                                  {outer, y + h * 0.55},
                                  {outer, y + h * 0.7},
                                  {inner, y + h * 0.7}}),
                         mix(wood, rgb(200, 150, 110), 0.35));
            c.p.fillPath(
                rect(inner - (side > 0 ? 0 : 4 + t * 6), y - h * 0.15, 4 + t * 6, h * 1.05),
                mix(wood, Qt::black, 0.2));
        }
    }
}

void day29(Canvas& c) { // a night sky full of stars above a quiet plain
    sky(c, night, 470);
    c.p.save();
    c.p.translate(450, 250);
    c.p.rotate(-25);
    // Each patch has an alpha of just 0.035, so the band appears only where many overlap.
    // Multiplying two random numbers for the height crowds them towards the middle line. The
    // painter is turned by -25 degrees, so the band rises to the right.
    for (int i = 0; i < 260; ++i)
        c.p.fillPath(ellipse(c.r(-600, 600), c.r(-30, 30) * c.r(0.3, 1), c.r(10, 40), c.r(4, 14)),
                     withAlpha(rgb(180, 180, 230), 0.035));
    c.p.restore();
    stars(c, 700, 470, 1);
    hill(c, 470, 10, 0.7, 151, rgb(20, 22, 36), rgb(10, 12, 20));
    c.p.fillPath(rect(640, 452, 18, 14), rgb(255, 210, 140));
    glow(c, QPointF(649, 458), 60, rgb(255, 200, 120), 0.4);
}

void day30(Canvas& c) { // a child walking with a parent along a country lane
    sky(c, golden, 330);
    hill(c, 320, 18, 0.6, 161, rgb(150, 160, 110), rgb(130, 150, 90));
    c.p.fillPath(road(450, 700, 470, 318, 80), rgb(210, 180, 130));
    hill(c, 520, 20, 0.8, 162, withAlpha(rgb(90, 130, 60), 0.0), withAlpha(rgb(90, 130, 60), 0.0));
    // Trees come in pairs from far to near: the base moves down by 28 and the height grows by 20
    // with each pair, so the later ones stand in front of the earlier ones.
    for (int i = 0; i < 8; ++i) {
        roundTree(c, 60 + i * 30, 330 + i * 28, 120 + i * 20, rgb(70, 110, 60));
        roundTree(c, 860 - i * 30, 330 + i * 28, 120 + i * 20, rgb(80, 120, 60));
    }
    const QColor s = rgb(60, 44, 50);
    figure(c, 430, 470, 170, s);
    figure(c, 490, 470, 95, s);
    c.p.setPen(QPen(s, 7, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(QPointF(450, 390), QPointF(476, 420));
    c.p.setPen(Qt::NoPen);
    shadowUnder(c, 470, 472, 60, 8);
}

void arcade(Canvas& c, double top, double base, int count, const QColor& stone) {
    QPainterPath wall = rect(0, top, W, base - top);
    // The cast avoids an integer division, which would drop the remainder for counts that do not
    // divide 900.
    const double pitch = W / static_cast<double>(count);
    for (int i = 0; i < count; ++i) {
        // An opening takes 0.68 of the pitch with 0.16 on either side. Five arches give a pitch of
        // 180, openings of 122.4 and piers of 57.6 pixels between them.
        const double x = i * pitch + pitch * 0.16, w = pitch * 0.68;
        QPainterPath arch;
        arch.moveTo(x, base + 1);
        arch.lineTo(x, top + w * 0.7);
        arch.arcTo(QRectF(x, top + w * 0.2, w, w), 180, -180);
        arch.lineTo(x + w, base + 1);
        arch.closeSubpath();
        wall = wall.subtracted(arch);
    }
    vertical(c, wall, mix(stone, Qt::white, 0.15), mix(stone, Qt::black, 0.2));
}

void day31(Canvas& c) { // a pool of still water surrounded by stone arches
    sky(c, noon, 300);
    hill(c, 300, 10, 0.5, 171, rgb(110, 150, 100), rgb(120, 150, 100));
    arcade(c, 90, 330, 5, rgb(210, 190, 160));
    c.p.fillRect(QRectF(0, 40, W, 50), rgb(190, 120, 90));
    vertical(c, rect(0, 330, W, 20), rgb(200, 184, 156), rgb(170, 150, 120));
    // Painted last so that the arches, the roof and the stone edge above 350 are all mirrored in
    // the pool.
    water(c, 350, rgb(50, 100, 110), 0.55);
}

void reeds(Canvas& c, double base, int count, const QColor& colour) {
    for (int i = 0; i < count; ++i) {
        const double x = c.r(-20, W + 20), h = c.r(80, 220);
        QPainterPath blade;
        const double lean = c.r(-30, 30);
        // The blade starts 20 pixels below base, so its five pixel wide foot is out of sight when
        // base is the bottom edge. Both curves meet in a point at the top.
        blade.moveTo(x - 2.5, base + 20);
        blade.quadTo(x + lean * 0.3, base - h * 0.5, x + lean, base - h);
        blade.quadTo(x + lean * 0.3 + 4, base - h * 0.5, x + 2.5, base + 20);
        c.p.fillPath(blade, colour);
        if (c.r(0, 1) < 0.3)
            c.p.fillPath(ellipse(x + lean, base - h, 4, 16), mix(colour, rgb(90, 60, 40), 0.5));
    }
}

void day32(Canvas& c) { // sunrise over a wide lake, reeds in the foreground
    sky(c, dawn, 340);
    clouds(c, 6, 80, 260, rgb(250, 180, 170), 0.25, 1.4);
    sun(c, QPointF(450, 330), 28, rgb(255, 200, 130));
    hill(c, 338, 8, 1, 181, rgb(110, 90, 120), rgb(100, 80, 110));
    water(c, 342, rgb(90, 70, 110), 0.6);
    for (int i = 0; i < 40; ++i) {
        // The sun's path on the water, centred under it at x = 450. The bars get wider and fainter
        // towards the viewer, and those from i = 29 on fall below the picture. It comes after
        // water, which would otherwise tint it.
        const double y = 345 + i * 6 + i * i * 0.1, w = 10 + i * 3 + c.r(0, 20);
        c.p.fillPath(rect(450 - w / 2 + c.r(-10, 10), y, w, 2),
                     withAlpha(rgb(255, 220, 160), 0.5 - i * 0.01));
    }
    reeds(c, 600, 70, rgb(40, 30, 40));
}

void day33(Canvas& c) { // a row of olive trees on a terraced hillside
    sky(c, noon, 250);
    hill(c, 220, 30, 0.5, 191, rgb(150, 160, 170), rgb(160, 170, 170));
    for (int i = 0; i < 6; ++i) {
        const double y = 250 + i * 60 + i * i * 4;
        hill(c, y, 10, 0.5, 192 + i, mix(rgb(200, 170, 120), rgb(170, 140, 90), i / 6.0),
             rgb(160, 130, 80));
        // Subtracting the same ridge moved down by 8 + 2 i leaves a narrow band that follows the
        // ground exactly. This works only while both calls use the seed and shape of the hill
        // above.
        c.p.fillPath(ridge(y, 10, 0.5, 192 + i).subtracted(ridge(y + 8 + i * 2, 10, 0.5, 192 + i)),
                     mix(rgb(176, 160, 140), rgb(130, 110, 90), i / 6.0));
        // Integer division gives 6, 6, 5, 5, 4 and 4 trees, while their height grows from 40 to
        // 150. The last terrace has y = 650, below the picture, so just the upper parts of its
        // trees can be seen.
        const int trees = 6 - i / 2;
        for (int k = 0; k < trees; ++k)
            oliveTree(c, (k + 0.5) * W / trees + c.r(-30, 30), y - 2, 40 + i * 22);
    }
}

// A bell tent: curved canvas sides up to a pole, a door flap that may glow from inside.
void tent(Canvas& c, double x, double base, double w, const QColor& cloth, bool lit) {
    // The height follows from the width, so a caller scales a tent with one number. The pole adds
    // another 0.1 w on top.
    const double h = w * 0.75;
    QPainterPath body;
    body.moveTo(x - w / 2, base);
    body.cubicTo(x - w * 0.46, base - h * 0.45, x - w * 0.2, base - h * 0.78, x, base - h);
    body.cubicTo(x + w * 0.2, base - h * 0.78, x + w * 0.46, base - h * 0.45, x + w / 2, base);
    body.closeSubpath();
    QLinearGradient g(x - w / 2, 0, x + w / 2, 0);
    g.setColorAt(0, mix(cloth, Qt::white, 0.1));
    g.setColorAt(1, mix(cloth, Qt::black, 0.3));
    c.p.fillPath(body, g);
    // The max keeps the pole one pixel thick on small tents: w = 50 gives 1, and w = 110 gives
    // 2.2.
    c.p.setPen(QPen(mix(cloth, Qt::black, 0.5), std::max(1.0, w * 0.02)));
    c.p.drawLine(QPointF(x, base - h), QPointF(x, base - h - w * 0.1));
    c.p.setPen(Qt::NoPen);
    QPainterPath door;
    door.moveTo(x - w * 0.13, base);
    door.quadTo(x - w * 0.04, base - h * 0.3, x, base - h * 0.5);
    door.quadTo(x + w * 0.04, base - h * 0.3, x + w * 0.13, base);
    door.closeSubpath();
    c.p.fillPath(door, lit ? rgb(255, 200, 120) : mix(cloth, Qt::black, 0.5));
    if (lit)
        glow(c, QPointF(x, base - w * 0.1), w * 1.1, rgb(255, 190, 110), 0.28);
}

void day34(Canvas& c) { // tents of a festival camp in a valley at dusk
    sky(c, dusk, 330);
    stars(c, 50, 180, 0.7);
    hill(c, 280, 70, 0.9, 201, rgb(70, 60, 100), rgb(60, 50, 86), 0.6);
    hill(c, 380, 40, 0.5, 202, rgb(60, 50, 80), rgb(50, 42, 66));
    vertical(c, rect(0, 420, W, 180), rgb(50, 40, 60), rgb(30, 24, 40));
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6 + row * 2; ++i) {
            const double w = 50 + row * 30;
            tent(c, c.r(0, W), 410 + row * 70 + c.r(-10, 10), w,
                 mix(rgb(200, 180, 160), rgb(120, 100, 110), 0.6 - row * 0.2), c.r(0, 1) < 0.6);
        }
}

void day35(Canvas& c) { // a flowering almond tree against a blue sky
    sky(c, noon, 600);
    clouds(c, 4, 60, 200, Qt::white, 0.35);
    hill(c, 540, 12, 0.6, 211, rgb(120, 170, 90), rgb(100, 150, 70));
    // A depth of 7 gives 432 tips, and with four blossoms each the crown gets 1728 of them. They
    // are painted after the whole tree and so lie over the twigs.
    const std::vector<QPointF> tips = bareTree(c, 450, 560, 420, rgb(70, 50, 46), 7);
    for (const QPointF& t : tips)
        for (int k = 0; k < 4; ++k) {
            const double bx = t.x() + c.r(-14, 14), by = t.y() + c.r(-14, 14);
            c.p.fillPath(ellipse(bx, by, 7, 6),
                         withAlpha(mix(rgb(255, 255, 255), rgb(244, 180, 200), c.r(0, 1)), 0.9));
            c.p.fillPath(ellipse(bx, by, 1.8, 1.8), rgb(200, 90, 110));
        }
}

void day36(Canvas& c) { // a single grain of wheat sprouting in dark soil
    vertical(c, rect(0, 0, W, 260), rgb(180, 200, 170), rgb(220, 220, 190));
    glow(c, QPointF(450, 0), 500, rgb(255, 250, 220), 0.6);
    vertical(c, ridge(260, 6, 1.5, 221), rgb(80, 56, 40), rgb(30, 20, 16));
    for (int i = 0; i < 500; ++i)
        c.p.fillPath(ellipse(c.r(0, W), c.r(262, 600), c.r(1, 4), c.r(1, 3)),
                     withAlpha(mix(rgb(110, 80, 60), rgb(20, 14, 10), c.r(0, 1)), 0.7));
    c.p.setPen(QPen(rgb(220, 210, 180), 2, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 9; ++k) {
        QPainterPath root;
        // Roots start at 430, inside the seed that is painted over them next, so their common
        // origin is hidden. No brush has been set in this scene, so drawPath leaves them as lines.
        root.moveTo(450, 430);
        root.cubicTo(450 + c.r(-60, 60), 480, 450 + c.r(-120, 120), 520, 450 + c.r(-160, 160),
                     c.r(540, 600));
        c.p.drawPath(root);
    }
    c.p.setPen(Qt::NoPen);
    c.p.save();
    c.p.translate(450, 420);
    c.p.rotate(-20);
    // The seed is drawn around the origin, because the painter has been moved to its place and
    // turned there.
    vertical(c, ellipse(0, 0, 30, 16), rgb(224, 180, 100), rgb(160, 110, 50));
    c.p.restore();
    QPainterPath shoot;
    shoot.moveTo(446, 410);
    shoot.cubicTo(440, 340, 470, 260, 452, 150);
    shoot.lineTo(460, 150);
    shoot.cubicTo(480, 260, 452, 340, 456, 410);
    shoot.closeSubpath();
    c.p.fillPath(shoot, rgb(120, 180, 60));
    c.p.fillPath(leafPath(QPointF(458, 240), 90, -50, 12), rgb(140, 196, 70));
}

void day37(Canvas& c) { // a carpenter's workbench with tools and wood shavings
    room(c, 330, rgb(150, 120, 90), rgb(110, 80, 56), 200);
    c.p.fillPath(rect(100, 90, 700, 16), rgb(100, 74, 52));
    const QColor steel = rgb(170, 172, 178), handle = rgb(120, 80, 50);
    c.p.fillPath(polygon({{170, 110}, {200, 110}, {215, 300}, {160, 300}}), steel);
    c.p.fillPath(capsule(QRectF(160, 100, 50, 34)), handle);
    c.p.fillPath(rect(318, 110, 12, 150), handle);
    c.p.fillPath(rect(296, 110, 56, 26), rgb(80, 80, 88));
    c.p.fillPath(polygon({{430, 110}, {446, 110}, {446, 260}, {540, 260}, {540, 276}, {430, 276}}),
                 rgb(200, 180, 120));
    for (int k = 0; k < 4; ++k) {
        const double x = 600 + k * 40;
        c.p.fillPath(capsule(QRectF(x, 110, 16, 70)), handle);
        c.p.fillPath(
            polygon({{x + 3, 178}, {x + 13, 178}, {x + 12, 240.0 - k * 8}, {x + 4, 240.0 - k * 8}}),
            steel);
    }
    table(c, 340, 120, rgb(176, 130, 80));
    c.p.fillPath(polygon({{200, 410}, {340, 400}, {350, 430}, {206, 440}}), rgb(150, 100, 60));
    c.p.fillPath(rect(250, 390, 30, 14), rgb(60, 50, 50));
    c.p.setPen(QPen(rgb(100, 70, 44), 12, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(QPointF(480, 440), QPointF(640, 400));
    c.p.setPen(Qt::NoPen);
    c.p.fillPath(polygon({{630, 380}, {668, 372}, {676, 400}, {640, 410}}), rgb(90, 90, 100));
    c.p.fillPath(polygon({{520, 370}, {760, 360}, {770, 374}, {530, 388}}), rgb(180, 184, 190));
    c.p.setPen(QPen(rgb(236, 206, 150), 3, Qt::SolidLine, Qt::RoundCap));
    c.p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 26; ++i) {
        const double x = c.r(100, 800), y = c.r(390, 460), r = c.r(6, 16);
        // drawArc counts in sixteenths of a degree, hence the factor 16. A sweep of 180 to 300
        // degrees leaves each curl open.
        c.p.drawArc(QRectF(x - r, y - r, 2 * r, 2 * r), static_cast<int>(c.r(0, 360) * 16),
                    static_cast<int>(c.r(180, 300) * 16));
    }
    c.p.setPen(Qt::NoPen);
}

void day38(Canvas& c) { // a tall pole on a hill against a golden evening sky
    sky(c, golden, 430);
    sun(c, QPointF(300, 400), 22, rgb(255, 210, 130));
    clouds(c, 5, 100, 260, rgb(250, 210, 170), 0.3, 1.4);
    hill(c, 430, 20, 0.5, 241, rgb(150, 110, 90), rgb(120, 90, 70));
    c.p.fillPath(mound(540, 380, 200, 500), rgb(90, 64, 56));
    const QColor s = rgb(60, 40, 36);
    // The pole ends at 386, six pixels below the top of the mound, so that it stands in the
    // ground.
    c.p.fillPath(rect(536, 120, 10, 266), s);
    c.p.setPen(QPen(s, 6, Qt::SolidLine, Qt::RoundCap));
    c.p.setBrush(Qt::NoBrush);
    QPainterPath coil;
    coil.moveTo(541, 150);
    for (int k = 0; k < 5; ++k)
        coil.cubicTo(566, 165 + k * 30, 516, 175 + k * 30, 541, 180 + k * 30);
    c.p.drawPath(coil);
    c.p.setPen(Qt::NoPen);
    hill(c, 540, 16, 0.8, 242, rgb(70, 50, 46), rgb(50, 36, 32));
}

void day39(Canvas& c) { // a wide open door letting light into a dim room
    c.p.fillRect(QRectF(0, 0, W, H), rgb(50, 42, 40));
    vertical(c, rect(0, 440, W, 160), rgb(70, 56, 46), rgb(40, 32, 28));
    const QRectF door(330, 100, 240, 340);
    QLinearGradient out(0, door.top(), 0, door.bottom());
    out.setColorAt(0, rgb(200, 230, 250));
    out.setColorAt(0.6, rgb(250, 246, 226));
    out.setColorAt(1, rgb(170, 200, 120));
    c.p.fillRect(door, out);
    c.p.save();
    // The tree's crown is wider than what is left of the opening beside it, so the clip keeps it
    // from spilling over the wall.
    c.p.setClipRect(door);
    roundTree(c, 520, 420, 160, rgb(110, 160, 80));
    c.p.restore();
    c.p.fillPath(polygon({{570, 100}, {680, 60}, {680, 480}, {570, 440}}), rgb(90, 64, 44));
    // The light starts with the full width of the doorway at the floor's edge and spreads to 620
    // pixels at the bottom.
    c.p.fillPath(polygon({{330, 440}, {570, 440}, {760, 600}, {140, 600}}),
                 withAlpha(rgb(255, 240, 200), 0.45));
    glow(c, QPointF(450, 300), 500, rgb(255, 240, 210), 0.3);
}

void day40(Canvas& c) { // an ancient stone wall with moss and small flowers
    c.p.fillRect(QRectF(0, 0, W, H), rgb(90, 80, 70));
    double y = -10;
    for (int row = 0; y < H; ++row) {
        const double h = c.r(60, 100);
        // Rows start up to 80 pixels left of the picture, so the upright joints of neighbouring
        // rows rarely meet. The stones follow until the row passes the right edge.
        for (double x = -c.r(0, 80); x < W;) {
            const double w = c.r(90, 180);
            // Stones are set in by 8 pixels, which leaves 16 between two of them for the thick
            // outline drawn below.
            const QRectF box(x + 8, y + 8, w - 16, h - 16);
            QPainterPath stone =
                polygon({box.topLeft() + QPointF(c.r(0, 12), c.r(0, 8)),
                         QPointF(box.center().x() + c.r(-20, 20), box.top() + c.r(-3, 4)),
                         box.topRight() + QPointF(-c.r(0, 12), c.r(0, 8)),
                         QPointF(box.right() + c.r(-4, 3), box.center().y() + c.r(-10, 10)),
                         box.bottomRight() - QPointF(c.r(0, 12), c.r(0, 8)),
                         QPointF(box.center().x() + c.r(-20, 20), box.bottom() + c.r(-4, 3)),
                         box.bottomLeft() + QPointF(c.r(0, 12), -c.r(0, 8)),
                         QPointF(box.left() + c.r(-3, 4), box.center().y() + c.r(-10, 10))});
            QLinearGradient g(x, y, x + w * 0.4, y + h);
            const QColor base = mix(rgb(180, 170, 150), rgb(130, 120, 106), c.r(0, 1));
            g.setColorAt(0, mix(base, Qt::white, 0.15));
            g.setColorAt(1, mix(base, Qt::black, 0.25));
            c.p.fillPath(stone, g);
            // The 12 pixel line with round joins rounds the corners and swells the stone by 6 on
            // each side. Of the 16 pixels between two stones about 4 remain as the dark joint.
            c.p.strokePath(stone, QPen(QBrush(g), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (c.r(0, 1) < 0.45)
                c.p.fillPath(ellipse(x + c.r(10, w - 10), y + h - 10, c.r(20, 60), c.r(8, 18)),
                             withAlpha(rgb(90, 130, 50), 0.75));
            x += w;
        }
        y += h;
    }
    for (int i = 0; i < 60; ++i) {
        const double x = c.r(0, W), fy = c.r(0, H);
        c.p.fillPath(ellipse(x, fy, 10, 5), withAlpha(rgb(80, 130, 50), 0.8));
        if (i % 2 == 0) {
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * M_PI / 5;
                // Flowers grow on even tufts. Those divisible by 4 turn violet and the others
                // white, so the two colours alternate.
                c.p.fillPath(ellipse(x + std::cos(a) * 4, fy - 6 + std::sin(a) * 4, 3.5, 3.5),
                             i % 4 ? rgb(250, 250, 255) : rgb(190, 160, 230));
            }
            c.p.fillPath(ellipse(x, fy - 6, 2, 2), rgb(250, 210, 70));
        }
    }
}

void day41(Canvas& c) { // a shepherd with a flock of sheep on a green slope
    sky(c, morning, 300);
    clouds(c, 6, 40, 180, Qt::white, 0.4);
    hill(c, 260, 30, 0.5, 251, rgb(130, 160, 150), rgb(140, 160, 150));
    hill(c, 330, 30, 0.4, 252, rgb(130, 180, 90), rgb(100, 160, 70), 0, 120);
    for (int i = 0; i < 30; ++i) {
        const double y = c.r(380, 580);
        // Sheep lower on the slope look nearer: the size is 9.8 at y = 380 and 27.8 at 580.
        sheep(c, c.r(40, 860), y, 8 + (y - 360) * 0.09);
    }
    const QColor s = rgb(80, 60, 70);
    figure(c, 720, 430, 150, s);
    c.p.setPen(QPen(rgb(100, 70, 50), 5, Qt::SolidLine, Qt::RoundCap));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawLine(QPointF(750, 434), QPointF(760, 270));
    // The upper half of a circle 22 wide, starting at the top of the staff on the right and
    // bending to the left. The angles are in sixteenths of a degree.
    c.p.drawArc(QRectF(760 - 22, 262, 22, 22), 0, 180 * 16);
    c.p.setPen(Qt::NoPen);
}

void day42(Canvas& c) { // a quiet road into a small desert town at sunset
    sky(c, sunset, 360);
    sun(c, QPointF(640, 345), 22, rgb(255, 190, 110));
    hill(c, 340, 10, 0.7, 261, rgb(170, 110, 100), rgb(190, 120, 90));
    vertical(c, rect(0, 364, W, 236), rgb(210, 140, 90), rgb(150, 90, 60));
    for (int i = 0; i < 9; ++i)
        flatHouse(c, 330 + i * 30 + c.r(-4, 4), 366, c.r(26, 40), c.r(20, 44), rgb(180, 110, 90),
                  rgb(140, 80, 70), false);
    palm(c, 300, 368, 90, rgb(70, 40, 40));
    palm(c, 640, 370, 70, rgb(70, 40, 40));
    // The road ends at y = 364, the line where the ground begins, at the foot of the houses.
    c.p.fillPath(road(450, 420, 450, 364, 0), rgb(196, 140, 100));
    glow(c, QPointF(640, 345), 300, rgb(255, 200, 140), 0.25);
}

void frond(Canvas& c, QPointF from, double angle, double length) {
    c.p.save();
    // From here on the stem runs along the x axis from the origin, and restore gives the caller
    // back its own pen and transform.
    c.p.translate(from);
    c.p.rotate(angle);
    c.p.setPen(QPen(rgb(120, 130, 50), 3, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(QPointF(0, 0), QPointF(length, 0));
    c.p.setPen(Qt::NoPen);
    for (double t = 0.08; t < 1; t += 0.045) {
        // The sine makes the leaflets longest in the middle of the stem and short at both ends. On
        // a frond of 360 the middle ones measure about 86.
        const double l = length * 0.24 * std::sin(t * M_PI);
        for (double side : {-1.0, 1.0}) {
            QPainterPath leaf;
            leaf.moveTo(t * length, 0);
            leaf.quadTo(t * length + l * 0.3, side * l * 0.5, t * length + l * 0.55, side * l);
            leaf.quadTo(t * length + l * 0.2, side * l * 0.4, t * length + 6, 0);
            c.p.fillPath(leaf, mix(rgb(100, 150, 50), rgb(150, 170, 70), t));
        }
    }
    c.p.restore();
}

void day43(Canvas& c) { // palm branches laid on a dusty path
    sky(c, noon, 220);
    skyline(c, 222, 300, 600, rgb(200, 180, 150));
    hill(c, 224, 6, 1, 271, rgb(210, 190, 150), rgb(220, 190, 140));
    // At the bottom edge the path is wider than the picture, so the viewer seems to stand on it.
    c.p.fillPath(road(450, 1100, 450, 222, 0), rgb(226, 200, 160));
    for (int i = 0; i < 80; ++i)
        c.p.fillPath(ellipse(c.r(0, W), c.r(240, 600), c.r(4, 18), c.r(1, 4)),
                     withAlpha(rgb(170, 140, 100), 0.4));
    frond(c, QPointF(120, 560), -20, 360);
    frond(c, QPointF(760, 590), -160, 340);
    frond(c, QPointF(300, 420), 10, 240);
    frond(c, QPointF(650, 400), 170, 220);
    frond(c, QPointF(420, 320), 5, 130);
}

void day44(Canvas& c) { // a jar of perfume and a lamp on a table
    room(c, 340, rgb(90, 66, 60), rgb(70, 46, 36), 450);
    table(c, 370, 140, rgb(120, 80, 50));
    // Both things stand on the table top, which runs from 370 to 510. The jar's lighter colour is
    // used for its highlight.
    jar(c, 380, 470, 200, rgb(246, 236, 220), rgb(200, 180, 160));
    oilLamp(c, 590, 474, 92);
}

void day45(Canvas& c) { // a long table set for a meal by lamplight
    c.p.fillRect(QRectF(0, 0, W, H), rgb(44, 30, 28));
    glow(c, QPointF(450, 260), 520, rgb(200, 120, 60), 0.35);
    QPainterPath top = polygon({{380, 220}, {520, 220}, {820, 600}, {80, 600}});
    vertical(c, top, rgb(210, 190, 160), rgb(180, 150, 120));
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0;
        // Places are smaller and closer to the middle at the far end: s goes from 0.3 to 1.2 and y
        // from 240 to 570. The loop runs from far to near, so nearer cups cover those behind them.
        const double y = 240 + std::pow(t, 1.3) * 330, spread = 60 + t * 290, s = 0.3 + t * 0.9;
        for (double side : {-1.0, 1.0}) {
            const double x = 450 + side * spread * 0.78;
            c.p.fillPath(ellipse(x, y, 30 * s, 12 * s), rgb(236, 230, 216));
            c.p.fillPath(ellipse(x, y, 20 * s, 8 * s), rgb(220, 210, 196));
            cup(c, x + side * 40 * s, y - 4 * s, 22 * s, 30 * s, false);
        }
        // Rows 1, 3 and 5 also get a loaf and a lamp in the middle of the table.
        if (i % 2 == 1) {
            loaf(c, 450, y + 10 * s, 70 * s);
            oilLamp(c, 430, y - 10 * s, 24 * s);
        }
    }
}

void coin(Canvas& c, double x, double y, double r) {
    shadowUnder(c, x + r * 0.2, y + r * 0.4, r * 1.2, r * 0.5);
    // The same oval a little lower and darker, which shows as the thickness of the coin under the
    // bright face.
    c.p.fillPath(ellipse(x, y + r * 0.1, r, r * 0.62), rgb(110, 110, 116));
    QLinearGradient g(x - r, y - r, x + r, y + r);
    g.setColorAt(0, rgb(246, 246, 250));
    g.setColorAt(0.5, rgb(180, 182, 190));
    g.setColorAt(1, rgb(120, 122, 130));
    c.p.fillPath(ellipse(x, y, r, r * 0.6), g);
    c.p.setPen(QPen(withAlpha(rgb(90, 90, 100), 0.6), 1.5));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(QPointF(x, y), r * 0.78, r * 0.46);
    c.p.setPen(Qt::NoPen);
}

void day46(Canvas& c) { // a few silver coins on a rough wooden table
    c.p.fillRect(QRectF(0, 0, W, H), rgb(120, 82, 54));
    for (int y = 0; y < H; y += 2) {
        // One noise value for a whole strip two pixels high, so the grain runs straight across the
        // table.
        const double n = fbm(y / 18.0, 0.3, 281, 4);
        c.p.fillRect(QRectF(0, y, W, 2),
                     withAlpha(mix(rgb(160, 116, 76), rgb(80, 52, 32), n), 0.5));
    }
    for (int k = 1; k < 4; ++k)
        c.p.fillRect(QRectF(0, k * 150 + c.r(-10, 10), W, 4), withAlpha(Qt::black, 0.45));
    glow(c, QPointF(300, 150), 600, rgb(255, 220, 170), 0.3);
    coin(c, 360, 300, 52);
    coin(c, 480, 330, 48);
    coin(c, 420, 380, 50);
    coin(c, 600, 280, 46);
    coin(c, 560, 400, 44);
}

void day47(Canvas& c) { // a basin of water and a towel on a stone floor
    c.p.fillRect(QRectF(0, 0, W, H), rgb(150, 140, 130));
    // Floor flags seen at a slant: rows deepen and widen towards the viewer.
    for (int row = 0; row < 8; ++row) {
        // The power 1.9 makes the first row about 11 pixels deep and the last about 134. The end
        // of one row is the start of the next, so they meet without a gap.
        const double y0 = std::pow(row / 8.0, 1.9) * H, y1 = std::pow((row + 1) / 8.0, 1.9) * H;
        const double w = 60 + row * row * 12;
        // Odd rows begin half a flag further left, so that the joints are staggered as in a laid
        // floor.
        for (double x = -(row % 2) * w / 2; x < W; x += w)
            c.p.fillPath(rect(x + 2, y0 + 2, w - 4, y1 - y0 - 4),
                         mix(rgb(180, 170, 156), rgb(140, 130, 118), c.r(0, 1)));
    }
    vertical(c, rect(0, 0, W, 160), withAlpha(rgb(60, 50, 44), 0.55),
             withAlpha(rgb(60, 50, 44), 0));
    glow(c, QPointF(200, 100), 700, rgb(255, 236, 210), 0.3);
    // Two shadows, a wide one and a narrower one, add up to a darker core right under the basin.
    shadowUnder(c, 440, 408, 250, 50);
    shadowUnder(c, 440, 408, 180, 30);
    QPainterPath basin;
    basin.moveTo(230, 330);
    basin.cubicTo(240, 440, 620, 440, 630, 330);
    basin.closeSubpath();
    vertical(c, basin, rgb(186, 120, 80), rgb(120, 70, 44));
    // The rim is 200 wide to each side of 430 and so meets the body at 230 and 630. The water
    // inside is smaller on all sides, which leaves a visible edge.
    c.p.fillPath(ellipse(430, 330, 200, 56), rgb(150, 90, 60));
    QRadialGradient wat(QPointF(400, 320), 200);
    wat.setColorAt(0, rgb(190, 220, 226));
    wat.setColorAt(1, rgb(100, 140, 150));
    c.p.fillPath(ellipse(430, 332, 180, 46), wat);
    c.p.fillPath(ellipse(380, 322, 50, 8), withAlpha(Qt::white, 0.4));
    QPainterPath towel = polygon({{620, 470}, {830, 440}, {860, 520}, {640, 560}});
    vertical(c, towel, rgb(246, 244, 236), rgb(210, 206, 196));
    c.p.fillPath(polygon({{626, 500}, {845, 470}, {850, 484}, {630, 514}}),
                 withAlpha(rgb(150, 140, 180), 0.5));
}

void day48(Canvas& c) { // a bare hilltop with three crosses under a dark sky
    sky(c, storm, 400);
    clouds(c, 16, 20, 300, rgb(20, 18, 26), 0.5, 1.8);
    // Painted before the mound and the crosses, so that they stand dark against this light.
    glow(c, QPointF(600, 380), 320, rgb(220, 160, 130), 0.35);
    c.p.fillPath(mound(450, 330, 230, 470), rgb(46, 38, 40));
    hill(c, 520, 20, 0.6, 291, rgb(30, 26, 28), rgb(20, 16, 18));
    // The middle cross is taller and stands at the top of the mound. The other two are 120 to each
    // side and 36 lower, because the ground falls away there.
    crossShape(c, 450, 336, 190, rgb(20, 16, 20));
    crossShape(c, 330, 372, 140, rgb(20, 16, 20));
    crossShape(c, 570, 372, 140, rgb(20, 16, 20));
}

QPainterPath rockFace(double x0, double x1, double top, double base) {
    QPainterPath face;
    face.moveTo(x0, base);
    // Both curves reach the top at its middle with a level control point, so the rock has a
    // rounded crown. The right side is steeper at its foot than the left.
    face.cubicTo(x0 + 20, top + 80, x0 + 60, top, (x0 + x1) / 2, top);
    face.cubicTo(x1 - 60, top, x1 - 10, top + 90, x1, base);
    face.closeSubpath();
    return face;
}

void tomb(Canvas& c, const Sky& s, bool open, double sunY) {
    sky(c, s, 380);
    // The sun belongs to the open version, so sunY has no effect when open is false.
    if (open)
        sun(c, QPointF(180, sunY), 30, rgb(255, 210, 140));
    hill(c, 380, 20, 0.5, 301, mix(s.horizon, rgb(90, 100, 80), 0.6), rgb(90, 110, 70));
    const QPainterPath face = rockFace(330, 900, 130, 470);
    vertical(c, face, open ? rgb(196, 170, 140) : rgb(110, 90, 96),
             open ? rgb(140, 116, 96) : rgb(70, 56, 64));
    QPainterPath door;
    door.moveTo(520, 460);
    door.lineTo(520, 330);
    door.arcTo(QRectF(520, 290, 120, 80), 180, -180);
    door.lineTo(640, 460);
    door.closeSubpath();
    c.p.fillPath(door, rgb(20, 16, 18));
    // Closed, the stone is centred on the door, which spans 520 to 640. With its radius of 86 it
    // reaches from 494 to 666 and covers the width. Open, it starts at 654, clear of the opening.
    const double stoneX = open ? 740 : 580;
    QRadialGradient g(QPointF(stoneX - 30, 340), 110);
    g.setColorAt(0, open ? rgb(210, 196, 176) : rgb(130, 116, 120));
    g.setColorAt(1, open ? rgb(130, 116, 100) : rgb(70, 60, 66));
    c.p.fillPath(ellipse(stoneX, 380, 86, 86), g);
    vertical(c, rect(0, 460, W, 140), rgb(100, 130, 70), rgb(60, 90, 40));
}

// The tomb function paints its own sky and ground, so it has to come first. Stars, trees and grass
// are added on top of it.
void day49(Canvas& c) { // a garden tomb with a large round stone at dusk
    tomb(c, dusk, false, 0);
    stars(c, 30, 150, 0.6);
    for (int i = 0; i < 6; ++i)
        roundTree(c, 40 + i * 50, 470, 120 + c.r(0, 60), rgb(40, 50, 46));
    grass(c, 470, 600, rgb(60, 80, 50), 300);
}

void day50(Canvas& c) { // a garden at sunrise, an empty tomb, spring flowers
    tomb(c, dawn, true, 300);
    glow(c, QPointF(580, 380), 300, rgb(255, 230, 180), 0.35);
    // Starts at the point where tomb has placed the sun, x = 180 and the height 300 passed above.
    // The wide spread of 1.2 radians sends some rays almost sideways.
    rays(c, QPointF(180, 300), 1.2, 8, 0.12);
    for (int i = 0; i < 4; ++i)
        oliveTree(c, 60 + i * 70, 470, 120 + c.r(0, 40));
    grass(c, 470, 600, rgb(90, 130, 60), 300);
    // Follows the grass, so the blossoms lie over the blades.
    flowers(c, 480, 600,
            {rgb(255, 255, 255), rgb(250, 220, 80), rgb(240, 150, 190), rgb(190, 160, 240)}, 160,
            1.6);
}

// The position decides the day: day 1 is at index 0. An entry missing from the list would be a
// null pointer, and main's upper limit of 50 has to match the length.
const Scene scenes[50] = {day01, day02, day03, day04, day05, day06, day07, day08, day09, day10,
                          day11, day12, day13, day14, day15, day16, day17, day18, day19, day20,
                          day21, day22, day23, day24, day25, day26, day27, day28, day29, day30,
                          day31, day32, day33, day34, day35, day36, day37, day38, day39, day40,
                          day41, day42, day43, day44, day45, day46, day47, day48, day49, day50};

// Writes one day's photo, lowering the quality a little if the file grows too large.
void paintDay(const QString& dir, int day) {
    // The seed depends on the day alone, so a day painted by itself comes out the same as in a
    // full run.
    Canvas c(static_cast<uint32_t>(day * 7919));
    scenes[day - 1](c);
    // Painting has to be finished before the image is read and scaled.
    c.p.end();
    const QImage done = finish(c.image, static_cast<uint32_t>(day));
    // Two digits with a leading zero, so day 1 becomes day01.jpg.
    const QString file = dir + QString("/featured-images/day%1.jpg").arg(day, 2, 10, QChar('0'));
    for (int quality = 85; quality >= 60; quality -= 5) {
        saveImage(done, file, quality);
        // The limit is 122880 bytes. Up to six qualities are tried, from 85 down to 60, and the
        // first file within the limit is kept. If none fits, the one written at 60 stays. A new
        // QFileInfo is made each time, so no earlier size is reused.
        if (QFileInfo(file).size() <= 120 * 1024)
            return;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is built, so it has to be set before
    // that. The offscreen platform works without a display, and a value set by the user is
    // respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The folder is the first argument, so days can be named only after it.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(LENTCAL_RESOURCES_DIR);
    std::vector<int> days;
    // atoi gives 0 for text that is no number, and the range check below then skips it.
    for (int i = 2; i < argc; ++i)
        days.push_back(std::atoi(argv[i]));
    if (days.empty())
        for (int d = 1; d <= 50; ++d)
            days.push_back(d);
    // Guards the index day - 1 into the fifty scenes. Days outside the range are passed over in
    // silence, and the program still returns 0.
    for (int d : days)
        if (d >= 1 && d <= 50)
            paintDay(dir, d);
    return 0;
}
