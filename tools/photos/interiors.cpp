// Featured photos: rooms, tables and things seen close.
#include "photo_scenes.h"

namespace photos {

void day06(Canvas& c) { // table with a loaf of bread and a cup of water
    room(c, 330, rgb(196, 170, 140), rgb(150, 110, 80), 220);
    windowLight(c, QRectF(90, 50, 200, 230), morning, rgb(120, 90, 64));
    // The glow goes on before the table, loaf and cup, so it brightens the room behind them
    // without washing over them.
    glow(c, QPointF(190, 360), 380, rgb(255, 230, 190), 0.35);
    table(c, 360, 150, rgb(140, 96, 62));
    loaf(c, 400, 470, 230);
    cup(c, 620, 478, 78, 120, true);
}

static QPainterPath capsule(const QRectF& r) {
    QPainterPath path;
    // Half the shorter side makes the short ends full semicircles: a 50 by 34 box gets a radius of
    // 17.
    const double radius = std::min(r.width(), r.height()) / 2;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A hand seen from above, fingers pointing along `angle` (degrees) from the wrist.
static void hand(Canvas& c, QPointF wrist, double angle, double s, const QColor& skin) {
    // From here the wrist is the origin, x runs towards the fingertips and s is the unit of size.
    // The restore at the end keeps the turned axes from reaching the caller's later drawing.
    c.p.save();
    c.p.translate(wrist);
    c.p.rotate(angle);
    // The forearm runs back from the wrist along negative x. It is painted first so that the palm
    // covers its rounded end.
    c.p.fillPath(capsule(QRectF(-s * 2.6, -s * 0.48, s * 2.6, s * 0.96)),
                 mix(skin, Qt::black, 0.12));
    c.p.fillPath(ellipse(s * 0.4, 0, s * 0.62, s * 0.56), skin);
    // Fingers sit 0.26 s apart and are 0.23 s thick, which leaves a thin gap. Their lengths come
    // to about 0.67, 0.81, 0.75 and 0.61 s, with the longest at f = 1 because 1.3 is the peak.
    for (int f = 0; f < 4; ++f) {
        const double fy = -s * 0.39 + f * s * 0.26;
        const double len = s * (0.85 - std::fabs(f - 1.3) * 0.14);
        c.p.fillPath(capsule(QRectF(s * 0.55, fy - s * 0.11, len, s * 0.23)),
                     mix(skin, Qt::white, 0.04));
    }
    // The thumb lies on the negative y side, next to finger 0, so turning the hand also decides
    // which side it appears on.
    c.p.fillPath(capsule(QRectF(s * 0.1, -s * 0.78, s * 0.62, s * 0.24)), skin);
    c.p.restore();
}

void day09(Canvas& c) { // hands sharing a bowl of rice on a woven mat
    c.p.fillRect(QRectF(0, 0, W, H), rgb(186, 150, 96));
    // Forty steps of 24 reach 960, past both picture edges, and the painter cuts off the excess.
    // Odd rows drop by 6 to break up the regular grid.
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
        // The square root spreads the grains evenly over the disc, since area grows with the
        // square of the distance. A draw of 0.25 gives 0.5, half way out; without the root they
        // would crowd the middle.
        const double a = c.r(0, 2 * M_PI), d = std::sqrt(c.r(0, 1));
        // The reach of 132 by 114 stops 8 short of the rice ellipse, more than a grain's longest
        // radius of 4.5, so no grain spills onto the rim.
        const QPointF pt(450 + std::cos(a) * d * 132, 300 + std::sin(a) * d * 114);
        c.p.save();
        c.p.translate(pt);
        c.p.rotate(c.r(0, 180));
        c.p.fillPath(ellipse(0, 0, 4.5, 2),
                     withAlpha(mix(rgb(255, 252, 240), rgb(200, 190, 170), c.r(0, 1)), 0.9));
        c.p.restore();
    }
    // Positive angles turn clockwise on screen, so -38 points up and to the right. The other
    // hand's 142 is exactly half a turn away, and the two reach towards each other.
    hand(c, QPointF(250, 500), -38, 72, rgb(150, 100, 70));
    hand(c, QPointF(690, 110), 142, 68, rgb(214, 168, 132));
}

void day10(Canvas& c) { // a candle burning in a dark window at night
    c.p.fillRect(QRectF(0, 0, W, H), rgb(28, 22, 26));
    const QRectF frame(210, 60, 480, 380);
    c.p.fillRect(frame, rgb(14, 22, 50));
    // The clip keeps stars and moon inside the window opening. It is lifted before the frame is
    // drawn, because the 14-wide pen straddles the edge and half of it would be cut off.
    c.p.save();
    c.p.setClipRect(frame);
    stars(c, 120, 440, 0.8);
    moon(c, QPointF(600, 130), 26);
    c.p.restore();
    c.p.setPen(QPen(rgb(50, 36, 30), 14));
    // Without this, drawRect would fill the window with whatever brush is current and could hide
    // the night sky.
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRect(frame);
    c.p.drawLine(QPointF(450, 60), QPointF(450, 440));
    c.p.drawLine(QPointF(210, 250), QPointF(690, 250));
    c.p.setPen(Qt::NoPen);
    vertical(c, rect(170, 440, 560, 34), rgb(80, 58, 44), rgb(50, 36, 28));
    candle(c, 450, 452, 120, 44);
    // Painted last, so the candle's warmth also tints the frame and the sill.
    glow(c, QPointF(450, 300), 420, rgb(255, 170, 90), 0.25);
}

// A wooden chair seen from the side, its seat towards the facing direction.
static void chair(Canvas& c, double x, double base, double s, bool facingRight,
                  const QColor& wood) {
    // The sign mirrors the horizontal offsets, so one set of numbers serves both directions. x
    // marks the foot of the back leg: at size 140 the front leg stands 86.8 away, at 386.8 for the
    // left chair on the porch and 513.2 for the right one.
    const double d = facingRight ? 1 : -1;
    const double back = x, front = x + d * s * 0.62;
    auto bar = [&](double x0, double y0, double x1, double y1, double w) {
        c.p.setPen(QPen(wood, w, Qt::SolidLine, Qt::RoundCap));
        c.p.drawLine(QPointF(x0, y0), QPointF(x1, y1));
    };
    // The back post rises from the floor to 1.45 s and leans 0.06 s away from the seat.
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
    // bar leaves its pen set, so it is cleared here before the caller goes on drawing.
    c.p.setPen(Qt::NoPen);
}

void day13(Canvas& c) { // two chairs facing each other on a porch in the evening
    sky(c, golden, 380);
    sun(c, QPointF(450, 350), 18, rgb(255, 200, 130));
    hill(c, 360, 14, 0.7, 41, rgb(120, 100, 110), rgb(110, 90, 100));
    vertical(c, rect(0, 420, W, 180), rgb(150, 104, 70), rgb(96, 62, 40));
    // The squared step widens the gaps between floorboards towards the viewer: the lines fall at
    // 430, 432.2, 438.8 and so on. The last one, at 608.2, lands below the 600-high scene.
    for (int i = 0; i < 10; ++i)
        c.p.fillPath(rect(0, 430 + i * i * 2.2, W, 1.5), withAlpha(Qt::black, 0.2));
    c.p.fillPath(rect(0, 0, 36, 420), rgb(90, 60, 44));
    c.p.fillPath(rect(864, 0, 36, 420), rgb(90, 60, 44));
    c.p.fillPath(rect(0, 0, W, 30), rgb(90, 60, 44));
    c.p.fillPath(rect(0, 366, W, 10), rgb(100, 70, 50));
    // The posts start where the rail ends, at 376, and their height of 44 takes them down to the
    // floor at 420.
    for (double x = 50; x < W; x += 38)
        c.p.fillPath(rect(x, 376, 7, 44), rgb(100, 70, 50));
    shadowUnder(c, 330, 520, 90, 10);
    shadowUnder(c, 570, 520, 90, 10);
    chair(c, 300, 520, 140, true, rgb(60, 40, 30));
    chair(c, 600, 520, 140, false, rgb(60, 40, 30));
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
    // The heap is 5 wider than the basket's mouth on each side. The rim, painted last from 255 to
    // 645, hides that overhang.
    heap.moveTo(255, 372);
    heap.cubicTo(320, 300, 580, 300, 645, 372);
    heap.closeSubpath();
    vertical(c, heap, rgb(236, 200, 120), rgb(200, 160, 80));
    for (int i = 0; i < 900; ++i) {
        // The top of the scatter is a parabola that follows the heap: 320 at the middle, just
        // under the outline's peak of 318, and about 371 at x = 262. This keeps the grains from
        // floating above the pile.
        const double x = c.r(262, 638), top = 372 - (1 - std::pow((x - 450) / 190, 2)) * 52;
        const double y = c.r(top, 372);
        c.p.fillPath(ellipse(x, y, 3, 1.8),
                     withAlpha(mix(rgb(250, 220, 150), rgb(180, 130, 60), c.r(0, 1)), 0.8));
    }
    vertical(c, basket, rgb(176, 126, 70), rgb(110, 74, 40));
    c.p.setPen(QPen(withAlpha(rgb(80, 50, 24), 0.6), 3));
    // Each band is 26 lower and 7 further in at both ends, close to the slant of the basket's
    // sides, which move in 40 over a drop of 150.
    for (int k = 1; k < 6; ++k)
        c.p.drawLine(QPointF(262 + k * 7, 370 + k * 26), QPointF(638 - k * 7, 370 + k * 26));
    c.p.setPen(Qt::NoPen);
    c.p.fillPath(rect(255, 362, 390, 14), rgb(150, 100, 54));
}

void day25(Canvas& c) { // an open book on a wooden lectern by a window
    room(c, 480, rgb(120, 96, 84), rgb(90, 64, 50), 250);
    windowLight(c, QRectF(110, 60, 220, 300), morning, rgb(70, 50, 40));
    // The patch of light starts along the window's lower edge, x 110 to 330 at y 360, and slants
    // away to the right. If the window moves, these corners must move with it.
    c.p.fillPath(polygon({{110, 360}, {330, 360}, {700, 600}, {300, 600}}),
                 withAlpha(rgb(255, 230, 190), 0.18));
    c.p.fillPath(rect(555, 330, 30, 230), rgb(90, 60, 40));
    c.p.fillPath(rect(500, 550, 140, 20), rgb(80, 54, 36));
    QPainterPath desk = polygon({{430, 330}, {710, 330}, {680, 260}, {460, 260}});
    vertical(c, desk, rgb(140, 96, 60), rgb(110, 74, 46));
    // Both pages share the edge from (570, 250) to (570, 310), which forms the spine. The post and
    // foot of the stand are centred on the same x.
    QPainterPath left = polygon({{470, 300}, {570, 310}, {570, 250}, {480, 234}});
    QPainterPath right = polygon({{570, 310}, {670, 300}, {660, 234}, {570, 250}});
    c.p.fillPath(left, rgb(244, 236, 218));
    c.p.fillPath(right, rgb(236, 226, 206));
    c.p.setPen(QPen(withAlpha(rgb(90, 80, 70), 0.4), 1.5));
    for (int k = 0; k < 6; ++k) {
        c.p.drawLine(QPointF(488, 246 + k * 9), QPointF(560, 258 + k * 8.5));
        c.p.drawLine(QPointF(580, 258 + k * 8.5), QPointF(650, 246 + k * 9));
    }
    c.p.setPen(QPen(rgb(150, 30, 40), 3));
    c.p.drawLine(QPointF(570, 305), QPointF(575, 360));
    c.p.setPen(Qt::NoPen);
}

static void archedWindow(Canvas& c, QRectF r, const QColor& light) {
    QPainterPath win;
    win.moveTo(r.left(), r.bottom());
    // The straight sides stop half a width below the top, and a half circle as wide as the window
    // closes them. The sweep of -180 goes clockwise, over the top. The height must be at least
    // half the width; a 60 by 120 window has a 30-high arch.
    win.lineTo(r.left(), r.top() + r.width() / 2);
    win.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    win.lineTo(r.right(), r.bottom());
    win.closeSubpath();
    c.p.fillPath(win, light);
}

void day28(Canvas& c) { // a small church interior with rows of empty pews
    c.p.fillRect(QRectF(0, 0, W, H), rgb(150, 130, 120));
    // Walls and floor meet the far wall at its corners, (330, 150), (570, 150), (330, 340) and
    // (570, 340), so no gaps show. The ceiling is just the background fill left uncovered.
    c.p.fillPath(polygon({{0, 0}, {330, 150}, {330, 340}, {0, 600}}), rgb(186, 166, 150));
    c.p.fillPath(polygon({{900, 0}, {570, 150}, {570, 340}, {900, 600}}), rgb(172, 152, 138));
    c.p.fillPath(polygon({{0, 600}, {330, 340}, {570, 340}, {900, 600}}), rgb(150, 126, 104));
    c.p.fillRect(QRectF(330, 150, 240, 190), rgb(206, 190, 176));
    // Higher k is further away: windows start 60 closer to the centre, 27 lower and 16 shorter.
    // The 27 to 60 slope nearly matches the wall's upper edge, 150 over 330. The right wall
    // repeats them at 900 - x.
    for (int k = 0; k < 5; ++k) {
        const double x = 40 + k * 60, y0 = 40 + k * 27, h = 150 - k * 16;
        c.p.fillPath(
            polygon({{x, y0 + 30}, {x + 30, y0 + 28}, {x + 30, y0 + 28 + h}, {x, y0 + 34 + h}}),
            rgb(255, 236, 196));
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
        // The power packs the far rows together: t is 0, about 0.38 half way along and 1 for the
        // nearest, so y goes from 352 through about 438 to 580. Painting in this order lets near
        // pews cover far ones.
        const double t = std::pow(i / 8.0, 1.4);
        const double y = 352 + t * 228, h = 8 + t * 44;
        // Both values are distances from the centre line at 450. The inner end goes from about 40
        // to 104 as the rows come nearer. The nearest row's outer end is about 655 away, beyond
        // the picture edge.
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
            // The width given is positive, so on the left the panel's start is moved back by its
            // own width. Both panels then lie on the pew's side of the inner edge and leave the
            // aisle open.
            c.p.fillPath(
                rect(inner - (side > 0 ? 0 : 4 + t * 6), y - h * 0.15, 4 + t * 6, h * 1.05),
                mix(wood, Qt::black, 0.2));
        }
    }
}

void day36(Canvas& c) { // a single grain of wheat sprouting in dark soil
    vertical(c, rect(0, 0, W, 260), rgb(180, 200, 170), rgb(220, 220, 190));
    // This glow is wide enough to reach below ground level, so the soil is painted after it and
    // stays dark.
    glow(c, QPointF(450, 0), 500, rgb(255, 250, 220), 0.6);
    vertical(c, ridge(260, 6, 1.5, 221), rgb(80, 56, 40), rgb(30, 20, 16));
    for (int i = 0; i < 500; ++i)
        c.p.fillPath(ellipse(c.r(0, W), c.r(262, 600), c.r(1, 4), c.r(1, 3)),
                     withAlpha(mix(rgb(110, 80, 60), rgb(20, 14, 10), c.r(0, 1)), 0.7));
    c.p.setPen(QPen(rgb(220, 210, 180), 2, Qt::SolidLine, Qt::RoundCap));
    // The sideways spread grows from 60 to 120 to 160 on the way down, which makes the roots fan
    // out. They start at one point that the grain, painted next, covers.
    for (int k = 0; k < 9; ++k) {
        QPainterPath root;
        root.moveTo(450, 430);
        root.cubicTo(450 + c.r(-60, 60), 480, 450 + c.r(-120, 120), 520, 450 + c.r(-160, 160),
                     c.r(540, 600));
        c.p.drawPath(root);
    }
    c.p.setPen(Qt::NoPen);
    c.p.save();
    c.p.translate(450, 420);
    c.p.rotate(-20);
    vertical(c, ellipse(0, 0, 30, 16), rgb(224, 180, 100), rgb(160, 110, 50));
    c.p.restore();
    QPainterPath shoot;
    // The outline climbs one side and returns down the other, which gives a stem 10 wide at the
    // foot and 8 at the tip. It comes after the grain, so it seems to grow out of it.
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
    // The blades end at 240, 232, 224 and 216, so each tool is shorter than the one before. They
    // begin at 178, inside the handle that ends at 180, so no gap shows between the two.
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
        // Qt counts arc angles in sixteenths of a degree, hence the factor of 16. Sweeps of 180 to
        // 300 degrees stay short of a full circle and look like open curls.
        c.p.drawArc(QRectF(x - r, y - r, 2 * r, 2 * r), static_cast<int>(c.r(0, 360) * 16),
                    static_cast<int>(c.r(180, 300) * 16));
    }
    c.p.setPen(Qt::NoPen);
}

void day39(Canvas& c) { // a wide open door letting light into a dim room
    c.p.fillRect(QRectF(0, 0, W, H), rgb(50, 42, 40));
    vertical(c, rect(0, 440, W, 160), rgb(70, 56, 46), rgb(40, 32, 28));
    const QRectF door(330, 100, 240, 340);
    // The gradient spans the doorway from top to bottom, so the pale tone at 0.6 falls at y = 304,
    // with blue above it and green below.
    QLinearGradient out(0, door.top(), 0, door.bottom());
    out.setColorAt(0, rgb(200, 230, 250));
    out.setColorAt(0.6, rgb(250, 246, 226));
    out.setColorAt(1, rgb(170, 200, 120));
    c.p.fillRect(door, out);
    // The clip trims whatever part of the tree falls outside the doorway, so it stays outdoors.
    c.p.save();
    c.p.setClipRect(door);
    roundTree(c, 520, 420, 160, rgb(110, 160, 80));
    c.p.restore();
    // The door leaf shares the opening's right edge. Its free edge is 420 high against 340 at the
    // hinge, which makes it appear to swing towards the viewer.
    c.p.fillPath(polygon({{570, 100}, {680, 60}, {680, 480}, {570, 440}}), rgb(90, 64, 44));
    c.p.fillPath(polygon({{330, 440}, {570, 440}, {760, 600}, {140, 600}}),
                 withAlpha(rgb(255, 240, 200), 0.45));
    glow(c, QPointF(450, 300), 500, rgb(255, 240, 210), 0.3);
}

void day44(Canvas& c) { // a jar of perfume and a lamp on a table
    room(c, 340, rgb(90, 66, 60), rgb(70, 46, 36), 450);
    table(c, 370, 140, rgb(120, 80, 50));
    jar(c, 380, 470, 200, rgb(246, 236, 220), rgb(200, 180, 160));
    oilLamp(c, 590, 474, 92);
}

void day45(Canvas& c) { // a long table set for a meal by lamplight
    c.p.fillRect(QRectF(0, 0, W, H), rgb(44, 30, 28));
    glow(c, QPointF(450, 260), 520, rgb(200, 120, 60), 0.35);
    QPainterPath top = polygon({{380, 220}, {520, 220}, {820, 600}, {80, 600}});
    vertical(c, top, rgb(210, 190, 160), rgb(180, 150, 120));
    // Settings run from far to near, so nearer ones overlap those behind. From first to last, y
    // goes from 240 to 570 and the scale s from 0.3 to 1.2. For i = 3, s is 0.75 and the plates
    // sit about 160 either side of the centre.
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0;
        const double y = 240 + std::pow(t, 1.3) * 330, spread = 60 + t * 290, s = 0.3 + t * 0.9;
        for (double side : {-1.0, 1.0}) {
            const double x = 450 + side * spread * 0.78;
            c.p.fillPath(ellipse(x, y, 30 * s, 12 * s), rgb(236, 230, 216));
            c.p.fillPath(ellipse(x, y, 20 * s, 8 * s), rgb(220, 210, 196));
            cup(c, x + side * 40 * s, y - 4 * s, 22 * s, 30 * s, false);
        }
        // Rows 1, 3 and 5 get a loaf and a lamp in the middle, which leaves the centre clear
        // between them.
        if (i % 2 == 1) {
            loaf(c, 450, y + 10 * s, 70 * s);
            oilLamp(c, 430, y - 10 * s, 24 * s);
        }
    }
}

static void coin(Canvas& c, double x, double y, double r) {
    shadowUnder(c, x + r * 0.2, y + r * 0.4, r * 1.2, r * 0.5);
    // This darker ellipse sits slightly lower than the face and shows as the coin's thickness. Its
    // bottom is at 0.72 r against 0.6 r for the face, a 6-wide edge when r is 50.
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
        // The first noise coordinate follows y and the second is fixed, so each strip has one
        // shade across the full width. That is what makes the wood grain run sideways.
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
        // One row's lower edge is the next row's upper edge, so the rows join exactly. At a height
        // of 600 the first is about 12 deep and the last about 134.
        const double y0 = std::pow(row / 8.0, 1.9) * H, y1 = std::pow((row + 1) / 8.0, 1.9) * H;
        const double w = 60 + row * row * 12;
        // Odd rows start half a flag to the left, so the joints are staggered and the left edge
        // stays covered. Each flag is inset by 2 on every side, and the background shows through
        // as 4-wide joints.
        for (double x = -(row % 2) * w / 2; x < W; x += w)
            c.p.fillPath(rect(x + 2, y0 + 2, w - 4, y1 - y0 - 4),
                         mix(rgb(180, 170, 156), rgb(140, 130, 118), c.r(0, 1)));
    }
    // The darkness at the far end fades out by y = 160. Both stops use the same colour and differ
    // just in alpha, so the fade brings in no other tint.
    vertical(c, rect(0, 0, W, 160), withAlpha(rgb(60, 50, 44), 0.55),
             withAlpha(rgb(60, 50, 44), 0));
    glow(c, QPointF(200, 100), 700, rgb(255, 236, 210), 0.3);
    // The smaller shadow over the larger one makes the dark deepest close under the basin, whose
    // curve bottoms out at 412.5.
    shadowUnder(c, 440, 408, 250, 50);
    shadowUnder(c, 440, 408, 180, 30);
    QPainterPath basin;
    basin.moveTo(230, 330);
    basin.cubicTo(240, 440, 620, 440, 630, 330);
    basin.closeSubpath();
    vertical(c, basin, rgb(186, 120, 80), rgb(120, 70, 44));
    // The rim ellipse spans 230 to 630, exactly the basin's mouth. The water's radius is 20 less,
    // which leaves the rim showing around it.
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

} // namespace photos
