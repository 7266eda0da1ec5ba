// What the featured photos are painted with: the canvas, skies, land and water, trees,
// buildings, figures and things on tables.
#pragma once

#include "../drawing_kit.h"

#include <algorithm>
#include <vector>

namespace photos {

using namespace kit;

// The picture size in pixels. Scenes place things with fixed numbers that suit 900 by 600, so
// changing these does not rescale them.
inline constexpr int W = 900, H = 600;

// One photo being painted: the picture, its painter and the scene's own random source.
struct Canvas {
    // Must be declared before the painter: members are destroyed in reverse order, so the painter
    // lets go of the image before the image is freed.
    QImage image{W, H, QImage::Format_RGB32};
    QPainter p;
    // One stream of numbers serves the whole scene, so adding, removing or reordering a draw
    // changes whatever is drawn at random after it.
    Random rnd;
    explicit Canvas(uint32_t seed) : rnd(seed) {
        image.fill(Qt::white);
        begin();
    }
    // Starting a painter resets its state, so the render hints have to be set again here. The
    // constructor calls this once, and water calls it after ending the painter to copy the image.
    void begin() {
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    double r(double lo, double hi) { return rnd.range(lo, hi); }
};

// Components must be 0 to 255; QColor treats values outside that range as invalid.
inline QColor rgb(int r, int g, int b, int a = 255) {
    return QColor(r, g, b, a);
}

// Returned as a path rather than drawn, so that callers can fill it, clip with it or combine it
// with other shapes, as cup does with its liquid.
inline QPainterPath rect(double x, double y, double w, double h) {
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

inline QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// Points are joined in the order given and the last is linked back to the first, so list them
// around the outline.
inline QPainterPath polygon(std::initializer_list<QPointF> pts) {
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

// The colours are tied to the shape's own bounding box: top lands on its highest point and bottom
// on its lowest, even when that lies outside the picture.
inline void vertical(Canvas& c, const QPainterPath& shape, const QColor& top,
                     const QColor& bottom) {
    const QRectF b = shape.boundingRect();
    QLinearGradient g(0, b.top(), 0, b.bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    c.p.fillPath(shape, g);
}

// ---- sky ----------------------------------------------------------------------------------

struct Sky {
    QColor top, middle, horizon;
};

inline const Sky dawn{rgb(62, 72, 128), rgb(168, 140, 170), rgb(250, 200, 168)};
inline const Sky morning{rgb(96, 150, 210), rgb(160, 196, 228), rgb(232, 236, 236)};
inline const Sky noon{rgb(52, 118, 196), rgb(110, 170, 222), rgb(206, 226, 240)};
inline const Sky grey{rgb(132, 138, 150), rgb(170, 174, 182), rgb(212, 212, 210)};
inline const Sky sunset{rgb(78, 58, 118), rgb(196, 110, 130), rgb(252, 186, 112)};
inline const Sky dusk{rgb(34, 32, 78), rgb(104, 74, 128), rgb(214, 136, 132)};
inline const Sky night{rgb(8, 12, 34), rgb(18, 26, 60), rgb(44, 54, 92)};
inline const Sky golden{rgb(120, 96, 140), rgb(220, 150, 110), rgb(252, 214, 134)};
inline const Sky twilight{rgb(22, 34, 78), rgb(70, 86, 140), rgb(236, 160, 120)};
inline const Sky storm{rgb(30, 28, 40), rgb(62, 58, 72), rgb(118, 98, 96)};

// Fills the whole picture and so has to be painted first. The gradient ends at the horizon, and
// below it the last colour simply continues until land covers it.
inline void sky(Canvas& c, const Sky& s, double horizon) {
    QLinearGradient g(0, 0, 0, horizon);
    g.setColorAt(0, s.top);
    g.setColorAt(0.55, s.middle);
    g.setColorAt(1, s.horizon);
    c.p.fillRect(QRectF(0, 0, W, H), g);
}

// Washes over whatever is already painted, so its place in the order decides what is lit. Opacity
// falls to 35 percent of alpha at 0.4 of the radius and to zero at the rim; beyond that the fill
// leaves the picture unchanged.
inline void glow(Canvas& c, QPointF at, double radius, const QColor& colour, double alpha) {
    QRadialGradient g(at, radius);
    g.setColorAt(0, withAlpha(colour, alpha));
    g.setColorAt(0.4, withAlpha(colour, alpha * 0.35));
    g.setColorAt(1, withAlpha(colour, 0));
    c.p.fillRect(QRectF(0, 0, W, H), g);
}

// The halo reaches nine radii and is painted first so that the disc stays crisp: a radius of 16
// gives a halo of 144 px.
inline void sun(Canvas& c, QPointF at, double radius, const QColor& colour) {
    glow(c, at, radius * 9, colour, 0.55);
    c.p.fillPath(ellipse(at.x(), at.y(), radius, radius), mix(colour, Qt::white, 0.55));
}

inline void moon(Canvas& c, QPointF at, double radius) {
    glow(c, at, radius * 6, rgb(200, 210, 240), 0.25);
    QPainterPath disc = ellipse(at.x(), at.y(), radius, radius);
    // Cutting away an equal disc shifted right and up leaves a crescent on the lower left. For a
    // radius of 40 the cutter sits 18 px right and 8 px up.
    disc = disc.subtracted(ellipse(at.x() + radius * 0.45, at.y() - radius * 0.2, radius, radius));
    c.p.fillPath(disc, rgb(242, 238, 220));
}

inline void stars(Canvas& c, int count, double maxY, double brightness = 1) {
    // drawEllipse outlines with the current pen, unlike fillPath, so a pen left over from earlier
    // drawing would ring the stars.
    c.p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The power pulls stars towards the top: a draw of 0.5 lands at about 0.41 of maxY. maxY
        // must not be zero, as the fading below divides by it.
        const double x = c.r(0, W), y = std::pow(c.r(0, 1), 1.3) * maxY;
        // The fourth power keeps most sizes small: a draw of 0.5 gives a radius of about 0.64, and
        // the largest possible is 2.7.
        const double s = std::pow(c.r(0, 1), 4) * 2.2 + 0.5;
        // Stars fade towards the horizon, down to 40 percent of their opacity at maxY.
        const double a = c.r(0.35, 1) * brightness * (1 - y / maxY * 0.6);
        c.p.setBrush(withAlpha(rgb(255, 250, 235), a));
        c.p.drawEllipse(QPointF(x, y), s, s);
    }
}

// A soft cloud: a cluster of fading discs around a centre.
inline void cloudAt(Canvas& c, QPointF centre, double w, const QColor& colour, double alpha) {
    for (int k = 0; k < 7; ++k) {
        // The discs spread across the full width but only a little in height, and further up than
        // down, which gives a flat, wide cloud.
        const double bx = centre.x() + c.r(-w / 2, w / 2), by = centre.y() + c.r(-w / 10, w / 14);
        const double br = c.r(w / 6, w / 3.2);
        QRadialGradient g(QPointF(bx, by), br);
        g.setColorAt(0, withAlpha(colour, alpha));
        g.setColorAt(1, withAlpha(colour, 0));
        // The gradient is clear at radius br, so filling just the square around the disc loses
        // nothing. Overlapping discs add up, so the middle of a cloud can be denser than alpha
        // alone.
        c.p.fillRect(QRectF(bx - br, by - br, 2 * br, 2 * br), g);
    }
}

inline void clouds(Canvas& c, int count, double y0, double y1, const QColor& colour, double alpha,
                   double size = 1) {
    for (int i = 0; i < count; ++i) {
        // Centres may lie up to 50 px outside the picture so that some clouds are cut by its
        // sides. y0 and y1 bound the centres, not the edges.
        const QPointF centre(c.r(-50, W + 50), c.r(y0, y1));
        cloudAt(c, centre, c.r(90, 220) * size, colour, alpha);
    }
}

// ---- land and water -----------------------------------------------------------------------

// A ridge line from left to right, closed down to the bottom edge.
inline QPainterPath ridge(double base, double amp, double freq, uint32_t seed, double sharp = 0,
                          double tilt = 0) {
    QPainterPath path;
    path.moveTo(-5, H + 5);
    // The line starts at -5 and ends beyond the right edge, so the closing sides stay out of view.
    for (double x = -5; x <= W + 5; x += 3) {
        double n = fbm(x * freq / 100, seed * 0.37, seed, 5);
        // The fold turns the middle of the noise into peaks: n = 0.5 becomes 1, while 0 and 1
        // become 0. sharp blends between the smooth line and this folded one, so 0.3 keeps 70
        // percent of the original.
        if (sharp > 0)
            n = n * (1 - sharp) + (1 - std::fabs(2 * n - 1)) * sharp;
        // Noise from 0 to 1 moves the line by up to amp either way, and higher noise means higher
        // land because y grows downwards. A positive tilt raises the left and lowers the right by
        // half its value: 120 gives 60 px up and 60 px down at the picture's sides.
        path.lineTo(x, base - (n - 0.5) * 2 * amp + tilt * (x - W / 2) / W);
    }
    path.lineTo(W + 5, H + 5);
    path.closeSubpath();
    return path;
}

inline void hill(Canvas& c, double base, double amp, double freq, uint32_t seed, const QColor& top,
                 const QColor& bottom, double sharp = 0, double tilt = 0) {
    const QPainterPath shape = ridge(base, amp, freq, seed, sharp, tilt);
    // The gradient runs from base - amp to the picture's bottom, not over the outline's own box as
    // in vertical, so the colours depend on base and amp and not on where the peaks happen to
    // fall.
    QLinearGradient g(0, base - amp, 0, H);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    c.p.fillPath(shape, g);
}

// A smooth dome of land whose top is at (cx, top).
inline QPainterPath mound(double cx, double top, double halfWidth, double base) {
    QPainterPath path;
    path.moveTo(-5, base);
    path.lineTo(cx - halfWidth * 2.2, base);
    path.cubicTo(cx - halfWidth * 0.9, base, cx - halfWidth * 0.6, top, cx, top);
    path.cubicTo(cx + halfWidth * 0.6, top, cx + halfWidth * 0.9, base, cx + halfWidth * 2.2, base);
    path.lineTo(W + 5, base);
    path.lineTo(W + 5, H + 5);
    path.lineTo(-5, H + 5);
    path.closeSubpath();
    return path;
}

// Mirrors what lies above the waterline into the water, darkened and rippled.
inline void water(Canvas& c, double line, const QColor& tint, double strength = 0.55) {
    // The painter is ended so the finished pixels can be copied, then started again. That drops
    // its pen, brush, clip and transform, so callers must set again what they still need.
    c.p.end();
    const QImage above = c.image.copy(0, 0, W, static_cast<int>(line));
    c.begin();
    // Flipped top to bottom only, so row 0 of the copy is the row just above the waterline.
    const QImage mirrored = above.mirrored(false, true);
    const int rows = H - static_cast<int>(line);
    for (int y = 0; y < rows; y += 2) {
        // The sideways shift grows with distance from the line: 100 px down, the wave swings by up
        // to 4 px and the random part adds up to 1 px.
        const double shift = std::sin(y * 0.35) * (1 + y * 0.03) + c.r(-1, 1) * y * 0.01;
        c.p.setOpacity(1);
        c.p.drawImage(QPointF(shift, line + y), mirrored, QRectF(0, y, W, 2));
    }
    QLinearGradient g(0, line, 0, H);
    g.setColorAt(0, withAlpha(tint, 1 - strength));
    // Higher strength means a clearer reflection and less tint. The default 0.55 gives a tint
    // opacity of 0.45 at the line and 0.8 at the bottom; the cap matters for strengths below 0.35.
    g.setColorAt(1, withAlpha(tint, std::min(1.0, 1 - strength + 0.35)));
    c.p.fillRect(QRectF(0, line, W, rows), g);
    for (int i = 0; i < 160; ++i) {
        // The power crowds the glints near the waterline, and those further down are longer and
        // thicker: 100 px below it they are 28 to 68 px long.
        const double y = line + std::pow(c.r(0, 1), 1.6) * rows;
        const double len = 8 + (y - line) * c.r(0.2, 0.6);
        const double x = c.r(-20, W);
        c.p.setPen(QPen(withAlpha(Qt::white, c.r(0.05, 0.16)), 1 + (y - line) * 0.01));
        c.p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
}

// A path or road narrowing towards (vx, vy), swaying sideways as it goes.
inline QPainterPath road(double bottomX, double bottomWidth, double vx, double vy, double sway) {
    QPainterPath left, path;
    const int steps = 40;
    std::vector<QPointF> l, r;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double y = H + 10 + (vy - H - 10) * t;
        // Sway is zero at both ends, swings right for the first two thirds and then left. With
        // bottomX 300, vx 500 and sway 260, at t = 1/3 the straight line is at 367 and the sway
        // adds 173, giving about 540.
        const double cx =
            bottomX + (vx - bottomX) * t + std::sin(t * 3.14159 * 1.5) * sway * (1 - t);
        // The extra 1 px on each side keeps the far end 2 px wide instead of vanishing.
        const double half = bottomWidth / 2 * std::pow(1 - t, 1.25) + 1;
        l.push_back(QPointF(cx - half, y));
        r.push_back(QPointF(cx + half, y));
    }
    path.moveTo(l[0]);
    for (const QPointF& pt : l)
        path.lineTo(pt);
    // The right edge is walked backwards so that the outline goes up one side and down the other
    // without crossing itself.
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

inline void grass(Canvas& c, double y0, double y1, const QColor& colour, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = c.r(0, W), y = c.r(y0, y1);
        // Blades lower in the picture are nearer and taller, from 4 px up to almost 18. The + 1
        // avoids dividing by zero when y0 equals y1.
        const double h = 4 + (y - y0) / (y1 - y0 + 1) * 14;
        c.p.setPen(QPen(withAlpha(mix(colour, Qt::black, c.r(0, 0.3)), 0.6), 1.2));
        c.p.drawLine(QPointF(x, y), QPointF(x + c.r(-3, 3), y - h));
    }
}

inline void flowers(Canvas& c, double y0, double y1, std::initializer_list<QColor> colours,
                    int count, double size = 1) {
    // Copied into a vector because an initializer list has no indexing. At least one colour is
    // required, as its size is the divisor of the remainder below.
    std::vector<QColor> palette(colours);
    c.p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double y = c.r(y0, y1);
        const double s = (1.5 + (y - y0) / (y1 - y0 + 1) * 5) * size;
        const double x = c.r(0, W);
        c.p.setBrush(withAlpha(mix(rgb(60, 110, 50), Qt::black, 0.2), 0.8));
        c.p.drawEllipse(QPointF(x, y + s * 0.8), s * 0.9, s * 0.5);
        // The colour is picked from the generator's present state and not by a new draw, so the
        // choice leaves the random stream where it was.
        c.p.setBrush(palette[c.rnd.state % palette.size()]);
        c.p.drawEllipse(QPointF(x, y), s, s * 0.85);
        c.p.setBrush(withAlpha(rgb(255, 240, 150), 0.9));
        c.p.drawEllipse(QPointF(x, y), s * 0.3, s * 0.3);
    }
}

// ---- trees --------------------------------------------------------------------------------

inline void pine(Canvas& c, double x, double base, double h, const QColor& colour) {
    // The trunk reaches 0.15 h up while the lowest tier ends at 0.1 h, so the two overlap and no
    // gap shows.
    c.p.fillPath(rect(x - h * 0.02, base - h * 0.15, h * 0.04, h * 0.15),
                 mix(colour, Qt::black, 0.3));
    const int tiers = 5;
    for (int i = 0; i < tiers; ++i) {
        // Tiers are painted from the tip down, each wider and over the one before. For h = 100 the
        // first spans heights 100 to 30 and is 20 px wide; the last spans 36 to 10 and is 64 px
        // wide.
        const double top = base - h + i * h * 0.16,
                     bottom = base - h * 0.1 - (tiers - 1 - i) * h * 0.05;
        const double half = h * (0.1 + i * 0.055);
        c.p.fillPath(polygon({{x, top}, {x + half, bottom}, {x - half, bottom}}),
                     mix(colour, Qt::black, i * 0.04));
    }
}

inline void roundTree(Canvas& c, double x, double base, double h, const QColor& colour) {
    c.p.fillPath(polygon({{x - h * 0.04, base},
                          {x + h * 0.04, base},
                          {x + h * 0.02, base - h * 0.5},
                          {x - h * 0.02, base - h * 0.5}}),
                 mix(colour, rgb(60, 40, 30), 0.6));
    for (int k = 0; k < 9; ++k) {
        const double bx = x + c.r(-h * 0.28, h * 0.28),
                     by = base - h * 0.62 + c.r(-h * 0.25, h * 0.15);
        const double br = c.r(h * 0.14, h * 0.24);
        // The gradient's centre is up and left of the blob's own, so each clump of leaves looks
        // lit from that side.
        QRadialGradient g(QPointF(bx - br * 0.3, by - br * 0.4), br * 1.4);
        g.setColorAt(0, mix(colour, Qt::white, 0.18));
        g.setColorAt(1, mix(colour, Qt::black, 0.2));
        c.p.fillPath(ellipse(bx, by, br, br * 0.9), g);
    }
}

// Draws one segment and calls itself from its end with shorter, thinner and turned children. Depth
// must not start negative, because the recursion stops at exactly 0. It leaves the last pen set on
// the painter.
inline void branch(Canvas& c, QPointF from, double angle, double length, double width, int depth,
                   const QColor& colour, std::vector<QPointF>* tips) {
    // The sine is negated because y grows downwards, so an angle of pi / 2 points straight up.
    const QPointF to = from + QPointF(std::cos(angle) * length, -std::sin(angle) * length);
    c.p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(from, to);
    if (depth == 0) {
        // Only the ends of the last segments are stored; callers that don't need them may pass
        // null.
        if (tips)
            tips->push_back(to);
        return;
    }
    // Forking in two near the trunk and in three near the twigs limits the number of segments. The
    // default depth of 6 gives 2 * 2 * 2 * 3 * 3 * 3 = 216 tips.
    const int kids = depth > 3 ? 2 : 3;
    for (int k = 0; k < kids; ++k) {
        // The bracket centres the fan: -0.5 and 0.5 for two children, -1, 0 and 1 for three, so
        // the middle one of three just wobbles by the last term.
        const double spread = c.r(0.25, 0.6) * (k - (kids - 1) / 2.0) * 1.6 + c.r(-0.15, 0.15);
        branch(c, to, angle + spread, length * c.r(0.62, 0.8), width * 0.66, depth - 1, colour,
               tips);
    }
}

inline std::vector<QPointF> bareTree(Canvas& c, double x, double base, double h,
                                     const QColor& colour, int depth = 6) {
    std::vector<QPointF> tips;
    // The trunk is 0.32 h, and with the shrinking children a path from root to tip measures about
    // 0.8 to 1.26 h at the default depth. So h sets the scale and is not an exact height.
    branch(c, QPointF(x, base), M_PI / 2 + c.r(-0.05, 0.05), h * 0.32, h * 0.05, depth, colour,
           &tips);
    return tips;
}

inline void oliveTree(Canvas& c, double x, double base, double h) {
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
        const QColor leaf = mix(rgb(122, 138, 96), rgb(170, 182, 150), c.r(0, 1));
        // Leaves are wider than high and slightly see-through, so overlapping clumps give a
        // mottled crown.
        c.p.fillPath(ellipse(bx, by, br * 1.3, br * 0.8), withAlpha(leaf, 0.85));
    }
}

inline void palm(Canvas& c, double x, double base, double h, const QColor& colour) {
    QPainterPath trunk;
    trunk.moveTo(x - h * 0.025, base);
    trunk.quadTo(x + h * 0.05, base - h * 0.5, x + h * 0.1, base - h);
    trunk.lineTo(x + h * 0.12, base - h);
    trunk.quadTo(x + h * 0.08, base - h * 0.5, x + h * 0.025, base);
    trunk.closeSubpath();
    c.p.fillPath(trunk, colour);
    // The trunk leans right and its top runs from x + 0.1 h to x + 0.12 h; this is the middle of
    // it, where the fronds are attached.
    const QPointF top(x + h * 0.11, base - h);
    for (int k = 0; k < 7; ++k) {
        const double a = -M_PI * 0.05 - k * M_PI / 6.5;
        QPainterPath frond;
        const QPointF end =
            top + QPointF(std::cos(a) * h * 0.42, -std::sin(a) * h * 0.42 + h * 0.12);
        const QPointF mid =
            top + QPointF(std::cos(a) * h * 0.22, -std::sin(a) * h * 0.22 - h * 0.05);
        frond.moveTo(top);
        frond.quadTo(mid + QPointF(0, -h * 0.04), end);
        frond.quadTo(mid + QPointF(0, h * 0.03), top);
        c.p.fillPath(frond, colour);
    }
}

// ---- buildings and things -----------------------------------------------------------------

inline void house(Canvas& c, double x, double base, double w, double h, const QColor& wall,
                  const QColor& roof, bool lit, double roofH = -1) {
    if (roofH < 0)
        roofH = h * 0.45;
    c.p.fillPath(rect(x, base - h, w, h), wall);
    c.p.fillPath(
        polygon(
            {{x - w * 0.06, base - h}, {x + w / 2, base - h - roofH}, {x + w * 1.06, base - h}}),
        roof);
    const QColor pane = lit ? rgb(255, 206, 120) : mix(wall, Qt::black, 0.45);
    const double ww = w * 0.16, wh = h * 0.24;
    for (double fx : {0.2, 0.64})
        c.p.fillPath(rect(x + w * fx, base - h * 0.72, ww, wh), pane);
    // Painted after the walls and panes so the light spills over the front and its surroundings,
    // including what was drawn there earlier.
    if (lit)
        glow(c, QPointF(x + w / 2, base - h * 0.6), w * 0.9, rgb(255, 190, 110), 0.25);
}

inline void flatHouse(Canvas& c, double x, double base, double w, double h, const QColor& wall,
                      const QColor& shade, bool door) {
    c.p.fillPath(rect(x, base - h, w, h), wall);
    // The right 22 percent is painted over in shade to suggest a side wall; the window ends at
    // 0.70 of the width and so stays clear of it.
    c.p.fillPath(rect(x + w * 0.78, base - h, w * 0.22, h), shade);
    c.p.fillPath(rect(x - 2, base - h - 3, w + 4, 4), mix(wall, Qt::white, 0.3));
    if (door)
        c.p.fillPath(rect(x + w * 0.3, base - h * 0.45, w * 0.18, h * 0.45),
                     mix(shade, Qt::black, 0.35));
    c.p.fillPath(rect(x + w * 0.58, base - h * 0.75, w * 0.12, h * 0.15),
                 mix(shade, Qt::black, 0.3));
}

// base is the foot and h the full height. For h = 170 the post is about 12 px wide, and the beam
// is 102 px wide with its upper edge 127.5 px above the foot.
inline void crossShape(Canvas& c, double x, double base, double h, const QColor& colour) {
    const double t = h * 0.07;
    c.p.fillPath(rect(x - t / 2, base - h, t, h), colour);
    c.p.fillPath(rect(x - h * 0.3, base - h * 0.75, h * 0.6, t), colour);
}

inline void chapel(Canvas& c, double x, double base, double s, const QColor& wall,
                   const QColor& roof) {
    c.p.fillPath(rect(x - s * 0.5, base - s * 0.6, s, s * 0.6), wall);
    c.p.fillPath(
        polygon(
            {{x - s * 0.58, base - s * 0.6}, {x, base - s * 0.98}, {x + s * 0.58, base - s * 0.6}}),
        roof);
    c.p.fillPath(rect(x - s * 0.12, base - s * 0.32, s * 0.24, s * 0.32),
                 mix(wall, Qt::black, 0.5));
    // The roof's tip serves as the foot of the cross, so the whole chapel is about 1.28 s tall.
    crossShape(c, x, base - s * 0.98, s * 0.3, roof);
}

inline void figure(Canvas& c, double x, double base, double h, const QColor& colour,
                   double lean = 0) {
    const double head = h * 0.13;
    // Centre and radius are chosen so the top of the head is exactly h above base. Its lower end,
    // at 0.74 h, overlaps the shoulders at 0.76 h, so no gap opens. lean moves head and shoulders
    // sideways while the feet stay put.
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

// y is the middle of the body, not the ground: the legs end at y + 0.9 s. The head is on the
// right.
inline void sheep(Canvas& c, double x, double y, double s) {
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
inline void room(Canvas& c, double floorY, const QColor& wall, const QColor& floor, double lightX) {
    // The order matters: the glow covers the whole picture, and the floor painted afterwards hides
    // the part that spills below floorY.
    c.p.fillRect(QRectF(0, 0, W, floorY), wall);
    glow(c, QPointF(lightX, floorY * 0.45), W * 0.7, mix(wall, rgb(255, 240, 210), 0.7), 0.6);
    vertical(c, rect(0, floorY, W, H - floorY), floor, mix(floor, Qt::black, 0.35));
}

inline void windowLight(Canvas& c, QRectF frame, const Sky& outside, const QColor& wood) {
    QLinearGradient g(0, frame.top(), 0, frame.bottom());
    g.setColorAt(0, outside.middle);
    g.setColorAt(1, outside.horizon);
    c.p.fillRect(frame, g);
    c.p.setPen(QPen(wood, frame.width() * 0.05));
    // drawRect would otherwise fill the frame with the current brush and hide the view just
    // painted.
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRect(frame);
    c.p.drawLine(QPointF(frame.center().x(), frame.top()),
                 QPointF(frame.center().x(), frame.bottom()));
    c.p.drawLine(QPointF(frame.left(), frame.center().y()),
                 QPointF(frame.right(), frame.center().y()));
    c.p.setPen(Qt::NoPen);
}

// A table seen from a little above: its top from y to y + depth, its front edge below.
inline void table(Canvas& c, double y, double depth, const QColor& wood) {
    vertical(c, rect(0, y, W, depth), mix(wood, Qt::white, 0.1), wood);
    // The grain comes before the front edge, which covers strokes that slope past the lower side
    // of the top.
    for (int i = 0; i < 18; ++i) {
        const double gy = y + c.r(0, depth);
        c.p.setPen(QPen(withAlpha(mix(wood, Qt::black, 0.4), 0.25), c.r(0.8, 2)));
        c.p.drawLine(QPointF(0, gy), QPointF(W, gy + c.r(-4, 4)));
    }
    c.p.setPen(Qt::NoPen);
    vertical(c, rect(0, y + depth, W, 26), mix(wood, Qt::black, 0.35), mix(wood, Qt::black, 0.55));
    // The height H runs far beyond the picture, so just the upper part of this gradient is seen.
    vertical(c, rect(0, y + depth + 26, W, H), mix(wood, Qt::black, 0.7),
             mix(wood, Qt::black, 0.85));
}

inline void shadowUnder(Canvas& c, double cx, double cy, double rx, double ry) {
    QRadialGradient g(QPointF(cx, cy), rx);
    g.setColorAt(0, withAlpha(Qt::black, 0.35));
    g.setColorAt(1, withAlpha(Qt::black, 0));
    c.p.save();
    // Moves the origin to the centre, flattens y by ry / rx and moves back, which turns the round
    // gradient into an ellipse around the same point. rx must not be zero. With rx 60 and ry 8 the
    // height shrinks to about 0.13.
    c.p.translate(cx, cy);
    c.p.scale(1, ry / rx);
    c.p.translate(-cx, -cy);
    c.p.fillRect(QRectF(cx - rx, cy - rx, 2 * rx, 2 * rx), g);
    c.p.restore();
}

inline void flame(Canvas& c, double x, double y, double s) {
    // The glow lies behind the flame and reaches 14 s. The flame itself spans from 2.2 s above y
    // to 0.7 s below it.
    glow(c, QPointF(x, y), s * 14, rgb(255, 180, 90), 0.55);
    QPainterPath f;
    f.moveTo(x, y - s * 2.2);
    f.cubicTo(x + s * 0.9, y - s * 0.8, x + s * 0.8, y + s * 0.6, x, y + s * 0.7);
    f.cubicTo(x - s * 0.8, y + s * 0.6, x - s * 0.9, y - s * 0.8, x, y - s * 2.2);
    c.p.fillPath(f, rgb(255, 214, 120));
    c.p.fillPath(ellipse(x, y + s * 0.1, s * 0.35, s * 0.55), rgb(255, 250, 220));
}

inline void candle(Canvas& c, double x, double base, double h, double w) {
    shadowUnder(c, x, base, w * 1.6, w * 0.3);
    vertical(c, rect(x - w / 2, base - h, w, h), rgb(246, 236, 214), rgb(214, 196, 168));
    c.p.fillPath(ellipse(x, base - h, w / 2, w * 0.12), rgb(252, 244, 226));
    c.p.setPen(QPen(rgb(50, 40, 30), 1.5));
    c.p.drawLine(QPointF(x, base - h), QPointF(x, base - h - w * 0.18));
    c.p.setPen(Qt::NoPen);
    // This offset puts the flame's lower end 0.196 w above the candle, just at the wick's tip at
    // 0.18 w. Change wick and flame size together.
    flame(c, x, base - h - w * 0.35, w * 0.22);
}

inline void oilLamp(Canvas& c, double x, double base, double s) {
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
    // The spout is on the right, and the flame is placed just inside its tip at x + 1.45 s with
    // its lower end overlapping the clay.
    flame(c, x + s * 1.38, base - s * 0.66, s * 0.18);
}

inline void cup(Canvas& c, double x, double base, double w, double h, bool glass) {
    shadowUnder(c, x, base, w * 0.9, w * 0.18);
    QPainterPath body;
    body.moveTo(x - w / 2, base - h);
    body.lineTo(x + w / 2, base - h);
    body.lineTo(x + w * 0.4, base);
    body.lineTo(x - w * 0.4, base);
    body.closeSubpath();
    if (glass) {
        c.p.fillPath(body, withAlpha(rgb(210, 230, 240), 0.35));
        // The sides taper towards the foot, so the liquid's rectangle is cut with the body to keep
        // its lower corners inside the glass.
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

inline void loaf(Canvas& c, double x, double base, double w) {
    shadowUnder(c, x, base, w * 0.65, w * 0.12);
    // The ellipse reaches 0.04 w below base, so the loaf sits in its shadow instead of on top of
    // it.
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

inline void jar(Canvas& c, double x, double base, double h, const QColor& top,
                const QColor& bottom) {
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
    // Shading runs from left to right, with the brightest band at 35 percent of the width and dark
    // sides, which makes the jar look round.
    QLinearGradient g(x - h * 0.4, 0, x + h * 0.4, 0);
    g.setColorAt(0, mix(bottom, Qt::black, 0.2));
    g.setColorAt(0.35, top);
    g.setColorAt(1, mix(bottom, Qt::black, 0.35));
    c.p.fillPath(j, g);
    c.p.fillPath(ellipse(x, base - h, h * 0.14, h * 0.035), mix(bottom, Qt::black, 0.5));
}

inline void rays(Canvas& c, QPointF from, double spread, int count, double alpha) {
    for (int i = 0; i < count; ++i) {
        // The sine is not negated here as it is in branch, so pi / 2 points straight down and
        // spread is the widest turn to either side, in radians.
        const double a = M_PI / 2 + c.r(-spread, spread);
        const double w = c.r(0.02, 0.05);
        QPainterPath ray;
        ray.moveTo(from);
        ray.lineTo(from + QPointF(std::cos(a - w) * 900, std::sin(a - w) * 900));
        ray.lineTo(from + QPointF(std::cos(a + w) * 900, std::sin(a + w) * 900));
        ray.closeSubpath();
        // The fade is measured straight down from the source, not along the ray, so light is gone
        // 500 px below it although the wedges are 900 px long.
        QLinearGradient g(from, from + QPointF(0, 500));
        g.setColorAt(0, withAlpha(rgb(255, 246, 210), alpha));
        g.setColorAt(1, withAlpha(rgb(255, 246, 210), 0));
        c.p.fillPath(ray, g);
    }
}

inline void skyline(Canvas& c, double base, double x0, double x1, const QColor& colour) {
    for (double x = x0; x < x1;) {
        const double w = c.r(14, 34), h = c.r(14, 46);
        c.p.fillPath(rect(x, base - h, w, h), colour);
        // The draw is made for each building whether or not it gets a dome, about one in five if
        // draws are even.
        if (c.r(0, 1) < 0.2)
            c.p.fillPath(ellipse(x + w / 2, base - h, w / 2, w / 2.5), colour);
        // Buildings overlap by 2 px so no sky shows between them. Widths start at 14, so x always
        // advances; the last one may reach past x1.
        x += w - 2;
    }
}

using Scene = void (*)(Canvas&);

} // namespace photos
