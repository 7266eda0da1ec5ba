// Featured photos: lakes, rivers, pools and coasts.
#include "photo_scenes.h"

namespace photos {

// Paints seven waterside pictures by filling shapes from the far distance forward: sky, then hills
// or buildings, then water, then whatever stands in front. A later opaque fill hides what lies
// under it, so the order of calls is the order of depth. The static helpers build the larger
// shapes up from a baseline that the scene passes in. Sizes meant to look irregular are drawn by
// c.r between two bounds.
void day03(Canvas& c) { // fishing boat pulled up on a lake shore
    sky(c, morning, 300);
    clouds(c, 6, 60, 200, Qt::white, 0.35);
    hill(c, 290, 26, 0.6, 8, rgb(110, 140, 150), rgb(130, 156, 160));
    hill(c, 305, 12, 1.2, 9, rgb(80, 116, 110), rgb(90, 120, 110));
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
    shadowUnder(c, 470, 512, 170, 16);
    vertical(c, hull, rgb(60, 110, 150), rgb(36, 70, 100));
    c.p.fillPath(rect(330, 452, 282, 8).intersected(hull.united(rect(330, 440, 282, 20))),
                 rgb(236, 228, 210));
    c.p.setPen(QPen(rgb(110, 80, 60), 4));
    c.p.drawLine(QPointF(470, 450), QPointF(462, 330));
    c.p.setPen(Qt::NoPen);
}

static void walledTown(Canvas& c, double x0, double base, const QColor& stone,
                       const QColor& shade) {
    // Houses start 52 apart and are 40 to 80 wide, so wide ones overlap the next. Each ends at
    // base - 50, 20 below the wall's top, and the wall filled afterwards hides those feet.
    for (int i = 0; i < 9; ++i) {
        const double w = c.r(40, 80), h = c.r(40, 110), x = x0 + i * 52;
        c.p.fillPath(rect(x, base - 60 - h, w, h + 10), mix(stone, shade, c.r(0, 0.5)));
        c.p.fillPath(rect(x + w * 0.3, base - 40 - h, 8, 12), rgb(255, 200, 120));
    }
    c.p.fillPath(rect(x0 - 10, base - 70, 500, 70), stone);
    // Merlons 12 wide at a pitch of 22 leave gaps of 10. They reach down to base - 68, 2 into the
    // wall, so no seam shows.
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
    walledTown(c, 420, 362, rgb(150, 110, 120), rgb(80, 60, 80));
    water(c, 362, rgb(40, 36, 80), 0.55);
}

// Walks half an ellipse from the left foot over the top to the right foot in 12 steps, scaling
// each point's offset by 0.88 to 1.12. The sine is 0 at both ends, so the feet stay on base
// whatever the scale; with h = 230 the middle point lies 202.4 to 257.6 above it.
static void rock(Canvas& c, double x, double base, double w, double h, const QColor& colour) {
    QPainterPath path;
    const int n = 12;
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
    water(c, 300, rgb(70, 120, 150), 0.6);
    // The lines run from y = 360 to 540 and thicken from 2 to 5, so lower ones look nearer. Adding
    // i to the angle shifts each wave against the last.
    for (int i = 0; i < 7; ++i) {
        const double y = 360 + i * 30;
        c.p.setPen(QPen(withAlpha(Qt::white, 0.35), 2 + i * 0.5));
        QPainterPath foam;
        foam.moveTo(0, y);
        for (double x = 0; x <= W; x += 30)
            foam.lineTo(x, y + std::sin(x * 0.02 + i) * 4);
        c.p.drawPath(foam);
    }
    c.p.setPen(Qt::NoPen);
    rock(c, 160, 560, 360, 230, rgb(120, 120, 124));
    rock(c, 420, 590, 260, 150, rgb(108, 106, 110));
    rock(c, 760, 560, 300, 190, rgb(130, 128, 130));
    rock(c, 600, 420, 120, 50, rgb(110, 110, 116));
    // Filled last, this strip buries the lowest 30 of the rock based at 590; the two based at 560
    // end at its upper edge.
    vertical(c, rect(0, 560, W, 40), rgb(200, 190, 170), rgb(170, 160, 140));
}

void day24(Canvas& c) { // a river flowing gently under a stone bridge
    sky(c, morning, 330);
    clouds(c, 5, 40, 200, Qt::white, 0.35);
    hill(c, 300, 30, 0.5, 141, rgb(110, 150, 110), rgb(100, 140, 90));
    for (int i = 0; i < 10; ++i)
        roundTree(c, c.r(0, W), c.r(310, 340), c.r(60, 110), rgb(70, 120, 70));
    QPainterPath bridge = rect(0, 250, W, 110);
    // The arc's box is centred on y = 360, the bridge's foot, so the crown is at 280 with 30 of
    // stone above it. The negative sweep runs over the top. Subtracting the arches keeps the hill
    // and trees visible through the openings.
    for (double ax : {120.0, 450.0, 780.0}) {
        QPainterPath arch;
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
    water(c, 360, rgb(60, 100, 90), 0.45);
}

void day26(Canvas& c) { // a lighthouse on a cliff at twilight
    sky(c, twilight, 380);
    stars(c, 60, 200, 0.7);
    // The beam comes before the tower and lantern, which cover its narrow end; its low alpha lets
    // the stars through.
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

static void arcade(Canvas& c, double top, double base, int count, const QColor& stone) {
    QPainterPath wall = rect(0, top, W, base - top);
    const double pitch = W / static_cast<double>(count);
    for (int i = 0; i < count; ++i) {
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
    water(c, 350, rgb(50, 100, 110), 0.55);
}

static void reeds(Canvas& c, double base, int count, const QColor& colour) {
    for (int i = 0; i < count; ++i) {
        // Roots may lie 20 outside either edge, so that some blades lean into the picture from
        // beyond it.
        const double x = c.r(-20, W + 20), h = c.r(80, 220);
        QPainterPath blade;
        const double lean = c.r(-30, 30);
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
    // Hill and water are painted after the sun, so the horizon cuts off its lower part.
    sun(c, QPointF(450, 330), 28, rgb(255, 200, 130));
    hill(c, 338, 8, 1, 181, rgb(110, 90, 120), rgb(100, 80, 110));
    water(c, 342, rgb(90, 70, 110), 0.6);
    // Glints of the sun's path: towards the viewer the gaps grow from about 6 to 14 and the width
    // from 10 to 127, before the random part. Alpha falls from 0.5 to 0.11, so 40 steps keep it
    // above zero.
    for (int i = 0; i < 40; ++i) {
        const double y = 345 + i * 6 + i * i * 0.1, w = 10 + i * 3 + c.r(0, 20);
        c.p.fillPath(rect(450 - w / 2 + c.r(-10, 10), y, w, 2),
                     withAlpha(rgb(255, 220, 160), 0.5 - i * 0.01));
    }
    reeds(c, 600, 70, rgb(40, 30, 40));
}

} // namespace photos
