// Featured photos: fields, hills, mountains, deserts, skies and paths.
#include "photo_scenes.h"

namespace photos {

// Paint order is the only depth here: a later shape covers an earlier one, so the sky comes first,
// then sun and clouds, far hill, near hill and tree. The sun's centre at y 372 lies on the base
// line of the first hill, which hides part of the disc.
void day01(Canvas& c) { // winter field at dawn, lone tree
    sky(c, dawn, 380);
    sun(c, QPointF(640, 372), 16, rgb(255, 200, 150));
    clouds(c, 5, 80, 220, rgb(240, 190, 200), 0.25);
    hill(c, 372, 10, 0.8, 3, rgb(150, 150, 190), rgb(190, 186, 214));
    hill(c, 420, 18, 0.5, 5, rgb(226, 222, 236), rgb(246, 240, 244));
    // The glow follows the hills so that its light tints the snow as well as the sky, and precedes
    // the tree so that the trunk keeps its dark colour.
    glow(c, QPointF(640, 430), 400, rgb(255, 210, 190), 0.25);
    bareTree(c, 300, 462, 230, rgb(58, 48, 62));
    for (int i = 0; i < 40; ++i)
        c.p.fillPath(ellipse(c.r(0, W), c.r(470, 600), c.r(10, 40), 1.2),
                     withAlpha(rgb(180, 170, 200), 0.4));
}

void day04(Canvas& c) { // wooden cross on a hill, soft purple sunset
    sky(c, sunset, 420);
    clouds(c, 6, 120, 300, rgb(240, 160, 170), 0.3, 1.4);
    sun(c, QPointF(520, 395), 22, rgb(255, 190, 120));
    hill(c, 410, 20, 0.6, 11, rgb(110, 72, 118), rgb(90, 60, 100));
    // The dome peaks at y 350 and the cross stands at 356, so its foot overlaps the ground by 6 px
    // and does not seem to float. Move the two together.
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
        // Depth 0 is nearest and 1 farthest, and it drives position, size and colour together. A
        // near tree has its base at y 590 and is 350 px tall; a far one stands at 380 and is 90 px
        // tall.
        const double depth = c.r(0, 1);
        // Both sides close in with depth: the left band goes from -20..330 when near to 136..381
        // when far, the right one from 640..920 to 490..770.
        const double x =
            left ? c.r(-20, 330) * (1 - depth * 0.3) + depth * 150 : c.r(640, 920) - depth * 150;
        const double base = 380 + (1 - depth) * 210;
        pine(c, x, base, 90 + (1 - depth) * 260,
             mix(rgb(36, 70, 56), rgb(90, 126, 120), depth * 0.6));
    }
}

// A dune field: sharp crests from folded sines, with the lee side of each crest in shadow.
static double duneHeight(double x, double amp, uint32_t seed) {
    // One minus the absolute sine has a sharp point wherever the sine crosses zero, here about
    // every 660 px (210 times pi), with smooth hollows between. The seed shifts the phase.
    const double a = 1 - std::fabs(std::sin(x / 210.0 + seed));
    const double b = 1 - std::fabs(std::sin(x / 97.0 + seed * 2.3));
    // The powers narrow the crests. Both a and b lie between 0 and 1, so the height stays between
    // 0 and 1.05 times amp and the crest does not dip below the base line.
    return amp * (std::pow(a, 1.6) * 0.75 + std::pow(b, 2) * 0.3);
}

// Traces the crest, closes it into a filled body, shades the slopes that fall to the right, then
// strokes the crest as a light edge. The shading pass samples duneHeight again with the same amp
// and seed, which is what keeps it on the outline.
static void dune(Canvas& c, double base, double amp, uint32_t seed, const QColor& lit,
                 const QColor& shade) {
    QPainterPath crest, shape;
    for (double x = -5; x <= W + 5; x += 3) {
        const QPointF pt(x, base - duneHeight(x, amp, seed));
        // True just for the first sample at x = -5; the next one is at -2.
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
    // The shading strips are upright rectangles that start slightly above the slanting crest, so
    // without this clip their corners would show against the sky.
    c.p.setClipPath(shape);
    for (double x = -5; x <= W + 5; x += 2) {
        // Height lost over the next 2 px. Rising or level ground gives zero or less and is
        // skipped.
        const double drop = duneHeight(x, amp, seed) - duneHeight(x + 2, amp, seed);
        if (drop <= 0)
            continue;
        const double y = base - duneHeight(x, amp, seed);
        QLinearGradient g(0, y, 0, y + amp * 0.9);
        // Steeper ground gets darker up to a cap: a drop of 0.5 gives an opacity of 0.45, and from
        // about 0.78 on it stays at 0.7.
        g.setColorAt(0, withAlpha(shade, std::min(0.7, drop * 0.9)));
        g.setColorAt(1, withAlpha(shade, 0));
        // Strips are 2.5 px wide on a 2 px step, so neighbours overlap and leave no hairline gaps.
        c.p.fillRect(QRectF(x, y - 1, 2.5, amp * 0.9), g);
    }
    // The clip has to go before the stroke, or the half of the line that lies outside the body
    // would be cut off.
    c.p.restore();
    c.p.strokePath(crest, QPen(withAlpha(mix(lit, Qt::white, 0.45), 0.7), 1.6));
}

// Drawn from far to near: the base moves down from 330 to 500 while amp grows from 40 to 70, so
// nearer dunes look larger and cover the lower part of those behind. Each layer has its own seed
// so that the crests differ.
void day08(Canvas& c) { // desert dunes under a clear sky
    sky(c, noon, 360);
    dune(c, 330, 40, 31, rgb(230, 186, 130), rgb(180, 120, 80));
    dune(c, 400, 60, 32, rgb(236, 176, 112), rgb(176, 110, 66));
    dune(c, 500, 70, 33, rgb(242, 190, 124), rgb(190, 120, 70));
}

void day14(Canvas& c) { // sunlight breaking through clouds over green hills
    sky(c, Sky{rgb(90, 110, 150), rgb(150, 170, 196), rgb(220, 226, 214)}, 360);
    clouds(c, 14, 30, 200, rgb(120, 126, 146), 0.45, 1.6);
    clouds(c, 6, 60, 160, rgb(250, 248, 240), 0.35, 1.2);
    glow(c, QPointF(480, 110), 260, rgb(255, 248, 220), 0.45);
    rays(c, QPointF(480, 60), 0.55, 11, 0.2);
    // These two clouds are painted after the rays and sit over their common starting point at
    // (480, 60), so the fan seems to come from behind them.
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
    // The shade and the random slivers must stay on the rock. A sliver may start at (250, 150),
    // for instance, where the outline is at about y 283, and would otherwise hang in the sky.
    c.p.setClipPath(peak);
    // The first five points repeat the right flank of the outline from the summit on, so a change
    // to the peak has to be made in both lists.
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

void day18(Canvas& c) { // a dusty road winding towards a distant city
    sky(c, Sky{rgb(120, 150, 190), rgb(200, 196, 190), rgb(236, 214, 180)}, 330);
    // The buildings stand on y 332, close to the base line of the hill drawn next, so the ground
    // runs along their feet. The far end of the road, (500, 332), lands in the middle of their
    // span.
    skyline(c, 332, 380, 620, withAlpha(rgb(150, 140, 150), 0.8));
    hill(c, 334, 8, 1, 81, rgb(200, 170, 130), rgb(186, 150, 106));
    c.p.fillPath(road(300, 520, 500, 332, 260), rgb(220, 196, 150));
    glow(c, QPointF(500, 330), 300, rgb(250, 230, 200), 0.35);
    for (int i = 0; i < 18; ++i)
        c.p.fillPath(ellipse(c.r(0, W), c.r(360, 600), c.r(10, 40), c.r(3, 8)),
                     withAlpha(rgb(140, 120, 80), 0.35));
    oliveTree(c, 120, 520, 200);
    oliveTree(c, 800, 470, 150);
}

void day20(Canvas& c) { // a vineyard with rows of bare vines on a slope
    sky(c, Sky{rgb(120, 150, 190), rgb(190, 200, 210), rgb(230, 226, 214)}, 260);
    hill(c, 250, 30, 0.5, 101, rgb(120, 130, 140), rgb(140, 140, 140));
    hill(c, 280, 10, 0.6, 102, rgb(170, 150, 110), rgb(140, 110, 76), 0, -60);
    const QPointF v(620, 270);
    // Rows run away from the viewer towards one point on the crest of the slope.
    for (int row = -12; row <= 14; ++row) {
        // Feet are 150 px apart on y 640, below the picture, and reach far past both sides. The
        // outer rows are needed: row -12 starts at x -1180 but has come to x 80 by t = 0.7.
        const QPointF foot(v.x() + row * 150, H + 40);
        c.p.setPen(QPen(withAlpha(rgb(110, 130, 70), 0.35), 10));
        // The factor is 348 / 370, about 0.94, which ends the strip at y 292 instead of letting
        // the rows merge in the point itself.
        c.p.drawLine(foot, foot + (v - foot) * ((H + 40 - 292) / (H + 40 - v.y())));
        for (int k = 0; k < 18; ++k) {
            // The power bunches the vines towards the far end: the first step covers about 0.11 of
            // the row, the last about 0.04.
            const double t = std::pow(k / 18.0, 0.75);
            const QPointF at = foot + (v - foot) * t;
            // A vine skipped here draws no random numbers, so changing these limits also changes
            // the arms of the vines that follow.
            if (at.y() < 282 || at.x() < -20 || at.x() > W + 20)
                continue;
            // Scale for perspective: 1.88 at the foot and about 0.16 at the last vine, which takes
            // the stems from 75 px down to about 6 px.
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

void day29(Canvas& c) { // a night sky full of stars above a quiet plain
    sky(c, night, 470);
    c.p.save();
    // The band is laid out flat around its own origin and turned 25 degrees anticlockwise, so it
    // climbs to the right. The second random factor gathers the ellipses near the middle line, and
    // their faint opacity builds up where they overlap.
    c.p.translate(450, 250);
    c.p.rotate(-25);
    for (int i = 0; i < 260; ++i)
        c.p.fillPath(ellipse(c.r(-600, 600), c.r(-30, 30) * c.r(0.3, 1), c.r(10, 40), c.r(4, 14)),
                     withAlpha(rgb(180, 180, 230), 0.035));
    // Must come before the stars, whose positions are in plain picture coordinates.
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
    // Pairs go from far to near: each step moves them down 28 px and adds 20 px of height, so a
    // nearer tree covers the one behind it.
    for (int i = 0; i < 8; ++i) {
        roundTree(c, 60 + i * 30, 330 + i * 28, 120 + i * 20, rgb(70, 110, 60));
        roundTree(c, 860 - i * 30, 330 + i * 28, 120 + i * 20, rgb(80, 120, 60));
    }
    const QColor s = rgb(60, 44, 50);
    figure(c, 430, 470, 170, s);
    figure(c, 490, 470, 95, s);
    // The stroke joins the two figures like linked arms. Its ends are fixed numbers that fit
    // figures at x 430 and 490, so it has to move with them.
    c.p.setPen(QPen(s, 7, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(QPointF(450, 390), QPointF(476, 420));
    c.p.setPen(Qt::NoPen);
    shadowUnder(c, 470, 472, 60, 8);
}

void day33(Canvas& c) { // a row of olive trees on a terraced hillside
    sky(c, noon, 250);
    hill(c, 220, 30, 0.5, 191, rgb(150, 160, 170), rgb(160, 170, 170));
    for (int i = 0; i < 6; ++i) {
        // The square term widens the steps towards the viewer: y runs 250, 314, 386, 466, 554,
        // 650. The last edge is below the picture, but its trees still reach into view.
        const double y = 250 + i * 60 + i * i * 4;
        hill(c, y, 10, 0.5, 192 + i, mix(rgb(200, 170, 120), rgb(170, 140, 90), i / 6.0),
             rgb(160, 130, 80));
        // Subtracting the same ridge moved down by 8 + 2i px leaves a thin band along the terrace
        // edge. Base, amp, freq and seed must match the hill call above, or the band leaves the
        // edge.
        c.p.fillPath(ridge(y, 10, 0.5, 192 + i).subtracted(ridge(y + 8 + i * 2, 10, 0.5, 192 + i)),
                     mix(rgb(176, 160, 140), rgb(130, 110, 90), i / 6.0));
        // Integer division gives 6, 6, 5, 5, 4, 4 trees, fewer as they grow from 40 to 150 px.
        const int trees = 6 - i / 2;
        for (int k = 0; k < trees; ++k)
            oliveTree(c, (k + 0.5) * W / trees + c.r(-30, 30), y - 2, 40 + i * 22);
    }
}

void day35(Canvas& c) { // a flowering almond tree against a blue sky
    sky(c, noon, 600);
    clouds(c, 4, 60, 200, Qt::white, 0.35);
    hill(c, 540, 12, 0.6, 211, rgb(120, 170, 90), rgb(100, 150, 70));
    // Depth 7 ends in 432 twig tips, and four blossoms around each make 1728. The tips come back
    // in picture coordinates, so they can be used directly.
    const std::vector<QPointF> tips = bareTree(c, 450, 560, 420, rgb(70, 50, 46), 7);
    for (const QPointF& t : tips)
        for (int k = 0; k < 4; ++k) {
            const double bx = t.x() + c.r(-14, 14), by = t.y() + c.r(-14, 14);
            c.p.fillPath(ellipse(bx, by, 7, 6),
                         withAlpha(mix(rgb(255, 255, 255), rgb(244, 180, 200), c.r(0, 1)), 0.9));
            c.p.fillPath(ellipse(bx, by, 1.8, 1.8), rgb(200, 90, 110));
        }
}

void day38(Canvas& c) { // a tall pole on a hill against a golden evening sky
    sky(c, golden, 430);
    sun(c, QPointF(300, 400), 22, rgb(255, 210, 130));
    clouds(c, 5, 100, 260, rgb(250, 210, 170), 0.3, 1.4);
    hill(c, 430, 20, 0.5, 241, rgb(150, 110, 90), rgb(120, 90, 70));
    c.p.fillPath(mound(540, 380, 200, 500), rgb(90, 64, 56));
    const QColor s = rgb(60, 40, 36);
    c.p.fillPath(rect(536, 120, 10, 266), s);
    c.p.setPen(QPen(s, 6, Qt::SolidLine, Qt::RoundCap));
    // drawPath fills with the current brush as well as stroking, so the brush must be off for the
    // coil to stay a line.
    c.p.setBrush(Qt::NoBrush);
    QPainterPath coil;
    coil.moveTo(541, 150);
    // Each turn starts where the last one ended, on the pole's centre line x 541, and drops 30 px.
    // The control points pull right, then left, which makes the wave.
    for (int k = 0; k < 5; ++k)
        coil.cubicTo(566, 165 + k * 30, 516, 175 + k * 30, 541, 180 + k * 30);
    c.p.drawPath(coil);
    c.p.setPen(Qt::NoPen);
    hill(c, 540, 16, 0.8, 242, rgb(70, 50, 46), rgb(50, 36, 32));
}

void day41(Canvas& c) { // a shepherd with a flock of sheep on a green slope
    sky(c, morning, 300);
    clouds(c, 6, 40, 180, Qt::white, 0.4);
    hill(c, 260, 30, 0.5, 251, rgb(130, 160, 150), rgb(140, 160, 150));
    hill(c, 330, 30, 0.4, 252, rgb(130, 180, 90), rgb(100, 160, 70), 0, 120);
    for (int i = 0; i < 30; ++i) {
        const double y = c.r(380, 580);
        // Size follows the height in the picture: about 10 at y 380 and 28 at y 580, so lower
        // sheep look nearer.
        sheep(c, c.r(40, 860), y, 8 + (y - 360) * 0.09);
    }
    const QColor s = rgb(80, 60, 70);
    figure(c, 720, 430, 150, s);
    c.p.setPen(QPen(rgb(100, 70, 50), 5, Qt::SolidLine, Qt::RoundCap));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawLine(QPointF(750, 434), QPointF(760, 270));
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half circle. Its right
    // end, at x 760, meets the top of the staff.
    c.p.drawArc(QRectF(760 - 22, 262, 22, 22), 0, 180 * 16);
    c.p.setPen(Qt::NoPen);
}

static void frond(Canvas& c, QPointF from, double angle, double length) {
    c.p.save();
    // From here the stem lies along the x axis, so the leaves need no trigonometry for the angle.
    // Positive angles turn clockwise on screen.
    c.p.translate(from);
    c.p.rotate(angle);
    c.p.setPen(QPen(rgb(120, 130, 50), 3, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(QPointF(0, 0), QPointF(length, 0));
    c.p.setPen(Qt::NoPen);
    for (double t = 0.08; t < 1; t += 0.045) {
        // The sine makes leaves longest at mid-stem and short at both ends: for a length of 360
        // they reach 86 px at t = 0.5 and about 21 px at t = 0.08.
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
    // A bottom width of 1100 is more than the picture's 900, so the path fills the whole
    // foreground; zero sway keeps it straight.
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

void day48(Canvas& c) { // a bare hilltop with three crosses under a dark sky
    sky(c, storm, 400);
    clouds(c, 16, 20, 300, rgb(20, 18, 26), 0.5, 1.8);
    glow(c, QPointF(600, 380), 320, rgb(220, 160, 130), 0.35);
    // The outer crosses stand at y 372, where the dome's surface is at about 363, and the middle
    // one at 336 under a top of 330. The small overlap keeps their feet in the ground when the
    // dome changes slightly.
    c.p.fillPath(mound(450, 330, 230, 470), rgb(46, 38, 40));
    hill(c, 520, 20, 0.6, 291, rgb(30, 26, 28), rgb(20, 16, 18));
    crossShape(c, 450, 336, 190, rgb(20, 16, 20));
    crossShape(c, 330, 372, 140, rgb(20, 16, 20));
    crossShape(c, 570, 372, 140, rgb(20, 16, 20));
}

} // namespace photos
