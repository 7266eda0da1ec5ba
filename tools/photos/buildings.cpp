// Featured photos: towns, buildings, walls, gardens and tombs.
#include "photo_scenes.h"

namespace photos {

void day02(Canvas& c) { // village street, pale grey sky
    sky(c, grey, 420);
    clouds(c, 8, 40, 240, rgb(236, 236, 238), 0.3);
    const QColor walls[] = {rgb(206, 196, 178), rgb(186, 176, 164), rgb(220, 208, 188),
                            rgb(170, 160, 150)};
    double x = -30;
    // Houses are laid left to right until x passes W, so i has no limit of its own and just picks
    // the wall colour. The advance x += w plus a gap must stay positive or the loop would not end.
    // Starting at -30 lets the first house run off the left edge.
    for (int i = 0; x < W; ++i) {
        const double w = c.r(110, 170), h = c.r(150, 230);
        house(c, x, 440, w, h, walls[i % 4], rgb(120, 84, 72), false, c.r(40, 70));
        // The door is centred on the house: it starts at 0.42 of the width and is 0.16 wide, so
        // its middle is at 0.5. Its foot is at 440, where the street begins.
        c.p.fillPath(rect(x + w * 0.42, 440 - h * 0.35, w * 0.16, h * 0.35), rgb(96, 72, 60));
        x += w + c.r(6, 18);
    }
    vertical(c, rect(0, 440, W, 160), rgb(150, 146, 140), rgb(110, 106, 100));
    // The i * i term widens the gaps towards the viewer, from 13.6 between the first two lines to
    // 25.6 between the last two, which makes the street look flat and receding.
    for (int i = 0; i < 12; ++i)
        c.p.fillPath(rect(0, 450 + i * 13 + i * i * 0.6, W, 1.2), withAlpha(Qt::black, 0.12));
}

void day07(Canvas& c) { // market stall with baskets of fruit in warm light
    room(c, 380, rgb(214, 170, 120), rgb(170, 120, 80), 600);
    // Nine stripes of 100 units form the awning from 0 to 900. The extra point at 140, halfway
    // along the lower edge, gives each stripe a pointed hem.
    for (int i = 0; i < 9; ++i)
        c.p.fillPath(polygon({{i * 100.0, 0},
                              {i * 100.0 + 100, 0},
                              {i * 100.0 + 100, 120},
                              {i * 100.0 + 50, 140},
                              {i * 100.0, 120}}),
                     i % 2 ? rgb(236, 226, 206) : rgb(176, 66, 60));
    glow(c, QPointF(620, 300), 520, rgb(255, 210, 140), 0.4);
    table(c, 380, 110, rgb(150, 104, 66));
    // One colour per basket, indexed by b below, so this array needs at least as many entries as
    // the loop has baskets.
    const QColor fruit[] = {rgb(238, 140, 40), rgb(200, 40, 40), rgb(150, 180, 50),
                            rgb(240, 200, 60)};
    for (int b = 0; b < 4; ++b) {
        const double bx = 150 + b * 200, by = 430;
        shadowUnder(c, bx, by + 40, 110, 20);
        // The basket's outline is built here but filled after the fruit, so that its front hides
        // the lower part of the heap. It narrows from 180 wide at the rim to 140 at the bottom.
        QPainterPath basket;
        basket.moveTo(bx - 90, by - 10);
        basket.lineTo(bx + 90, by - 10);
        basket.lineTo(bx + 70, by + 40);
        basket.lineTo(bx - 70, by + 40);
        basket.closeSubpath();
        for (int k = 0; k < 26; ++k) {
            // The lift above the rim shrinks with distance from the basket's middle, which heaps
            // the fruit. A lift of 34 stays 34 at the centre but becomes 6.8 at 80 units to the
            // side, where the factor is 0.2.
            const double fx = bx + c.r(-80, 80),
                         fy = by - 10 - c.r(0, 34) * (1 - std::fabs(fx - bx) / 100);
            const QColor f = fruit[b];
            // The gradient's centre sits up and left of the fruit's, so the highlight falls there
            // and the lower right edge, beyond the radius of 22, takes the dark end colour.
            QRadialGradient g(QPointF(fx - 6, fy - 6), 22);
            g.setColorAt(0, mix(f, Qt::white, 0.35));
            g.setColorAt(1, mix(f, Qt::black, 0.3));
            c.p.fillPath(ellipse(fx, fy, 17, 16), g);
        }
        vertical(c, basket, rgb(196, 150, 90), rgb(130, 90, 50));
        c.p.setPen(QPen(withAlpha(rgb(90, 60, 30), 0.5), 2));
        // The weave lines shorten by 5 at both ends per step of 12 down, following the slanted
        // sides. At k = 3 the half length is 70, just inside the basket's 71.6 at that height.
        for (int k = 0; k < 4; ++k)
            c.p.drawLine(QPointF(bx - 85 + k * 5, by + k * 12),
                         QPointF(bx + 85 - k * 5, by + k * 12));
        // The pen stays set on the painter, so it is cleared here; otherwise later calls that use
        // the pen would draw outlines.
        c.p.setPen(Qt::NoPen);
    }
}

void day17(Canvas& c) { // a stone staircase leading up to a small chapel
    sky(c, morning, 300);
    clouds(c, 5, 40, 160, Qt::white, 0.35);
    c.p.fillPath(mound(450, 220, 260, 420), rgb(120, 150, 90));
    hill(c, 470, 30, 0.6, 71, rgb(100, 140, 80), rgb(80, 120, 60));
    chapel(c, 450, 232, 150, rgb(240, 232, 214), rgb(150, 80, 60));
    // The steps run from the bottom up and shrink towards the chapel. At i = 11, t is 0.5, so y is
    // 416 and the step is 224 wide. The 22 steps of 368 / 22 end at y = 232, the height passed to
    // chapel, so change both together.
    for (int i = 0; i < 22; ++i) {
        const double t = i / 22.0;
        const double y = 600 - t * 368;
        const double half = 200 - t * 176;
        const double step = 368 / 22.0;
        c.p.fillPath(rect(450 - half, y - step, half * 2, step),
                     mix(rgb(196, 190, 180), rgb(150, 144, 136), i % 2));
        c.p.fillPath(rect(450 - half, y - step, half * 2, step * 0.3), withAlpha(Qt::white, 0.25));
    }
    // The pines stand at x = 120, 190 and 260 on the left and at 770 and 810 on the right, which
    // keeps the stairs between them clear.
    for (int i = 0; i < 5; ++i)
        pine(c, i < 3 ? 120 + i * 70 : 650 + i * 40, 470 + i * 10, 120, rgb(40, 80, 56));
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
    // Qt counts arc angles anticlockwise from three o'clock, so starting at 180 and sweeping -180
    // goes from the left side over the top to the right. The arc starts exactly at (350, 300),
    // where the previous line ended, so no extra segment is added.
    arch.arcTo(QRectF(350, 220, 200, 160), 180, -180);
    arch.lineTo(550, 600);
    arch.closeSubpath();
    // Cutting the arch out of the wall leaves the garden painted above visible through the
    // opening, which is why the garden has to come first.
    wall = wall.subtracted(arch);
    c.p.fillPath(wall, stone);
    // The bricks are laid over the full width, so the clip keeps them out of the archway. The save
    // and restore pair ends the clip before the door and the branch, which may cross the opening.
    c.p.save();
    c.p.setClipPath(wall);
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 14; ++col) {
            // Odd rows shift by half a brick, 35 of 70, so the vertical joints are staggered. A
            // brick of 66 by 20 in a cell of 70 by 24 leaves joints of 4 units in the plain wall
            // colour.
            const double x = col * 70 + (row % 2) * 35, y = 140 + row * 24;
            c.p.fillPath(
                rect(x + 2, y + 2, 66, 20),
                mix(stone, c.r(0, 1) < 0.5 ? rgb(200, 170, 140) : rgb(140, 116, 90), c.r(0, 0.6)));
        }
    c.p.restore();
    // The open door leaf: its hinge side is at 552, next to the arch's edge at 550, and the far
    // side is 30 lower at the top and 20 lower at the bottom, so it seems to swing towards the
    // viewer.
    QPainterPath door;
    door.moveTo(552, 600);
    door.lineTo(552, 300);
    door.lineTo(640, 330);
    door.lineTo(640, 620);
    door.closeSubpath();
    vertical(c, door, rgb(110, 80, 50), rgb(70, 50, 30));
    std::vector<QPointF> tips;
    // The branch call takes the address of tips, and the loop below puts a bud and a petal at the
    // points found there, so the call has to come before it.
    branch(c, QPointF(-10, 150), 0.2, 170, 10, 5, rgb(80, 60, 50), &tips);
    for (const QPointF& t : tips) {
        c.p.fillPath(ellipse(t.x(), t.y(), 5, 4), rgb(170, 210, 110));
        c.p.fillPath(ellipse(t.x() + 4, t.y() - 3, 3.5, 3), rgb(250, 230, 240));
    }
}

void day21(Canvas& c) { // a farmhouse with a lit doorway at sunset
    sky(c, sunset, 380);
    sun(c, QPointF(250, 370), 20, rgb(255, 180, 110));
    hill(c, 390, 16, 0.6, 111, rgb(110, 70, 90), rgb(90, 60, 70));
    vertical(c, rect(0, 430, W, 170), rgb(100, 70, 60), rgb(60, 40, 36));
    const QColor dark = rgb(50, 34, 40);
    // The walls reach down to 440, ten units below the top of the ground painted before them, so
    // no sky shows under the house.
    c.p.fillPath(rect(460, 300, 260, 140), dark);
    c.p.fillPath(polygon({{440, 300}, {590, 210}, {740, 300}}), dark);
    c.p.fillPath(rect(660, 200, 24, 60), dark);
    c.p.fillPath(rect(565, 360, 44, 80), rgb(255, 196, 110));
    glow(c, QPointF(587, 420), 180, rgb(255, 180, 90), 0.45);
    c.p.fillPath(rect(490, 330, 34, 28), rgb(255, 190, 110));
    // The light on the ground starts with the doorway's own width, 565 to 609 at y = 440, and
    // spreads to 520 to 660 at y = 600. Moving the door means moving this shape and the glow too.
    c.p.fillPath(polygon({{565, 440}, {609, 440}, {660, 600}, {520, 600}}),
                 withAlpha(rgb(255, 190, 110), 0.3));
    roundTree(c, 800, 440, 170, rgb(40, 30, 36));
}

static void column(Canvas& c, double x, double base, double w, double h) {
    // Here x is the column's centre line and base its foot. The gradient is in picture
    // coordinates, so it is built anew for each column. Its brightest stop at 0.35, left of the
    // middle, makes the flat rectangle look round.
    QLinearGradient g(x - w / 2, 0, x + w / 2, 0);
    g.setColorAt(0, rgb(170, 150, 120));
    g.setColorAt(0.35, rgb(250, 236, 210));
    g.setColorAt(1, rgb(150, 126, 100));
    c.p.fillRect(QRectF(x - w / 2, base - h, w, h), g);
    for (int k = 1; k < 5; ++k)
        c.p.fillRect(QRectF(x - w / 2 + k * w / 5, base - h, 1.5, h), withAlpha(Qt::black, 0.08));
    // The capital sits on top of the shaft, so the column's full height is h + 16, while the foot
    // slab covers the shaft's lowest 12 units. Both are 1.4 times the shaft's width, 78.4 for w =
    // 56.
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
        c.p.fillPath(polygon({{x + 20, 440}, {x + 50, 440}, {x + 180, 600}, {x + 120, 600}}),
                     withAlpha(rgb(120, 90, 60), 0.3));
        // With base 440 and height 320 the capital's upper edge is at 440 - 320 - 16 = 104,
        // exactly the lower edge of the beam drawn above. Changing either height opens a gap or an
        // overlap.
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
        // The top of the hill is taken as a parabola with its peak of 170 at x = 560, falling to
        // 380 at 300 units to either side. Houses are placed from 24 below that curve, so they
        // stay on the mound.
        const double x = c.r(350, 760), top = 170 + std::pow((x - 560) / 300, 2) * 210;
        spots.push_back(QPointF(x, c.r(top + 24, 420)));
    }
    // Sorting by y paints the higher, more distant houses first, so that nearer ones overlap them.
    // The spots are therefore gathered completely before any house is drawn.
    std::sort(spots.begin(), spots.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    for (const QPointF& s : spots) {
        // Houses grow as they come lower down the slope: the factor is 0.8 at y = 200 and 1.075 at
        // y = 420, so a width of 30 becomes 24 or 32.25.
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

void day27(Canvas& c) { // a well in a village square with clay water jars
    sky(c, noon, 260);
    for (int i = 0; i < 6; ++i)
        flatHouse(c, i * 160 - 20, 330, 150, c.r(120, 180), rgb(230, 214, 186), rgb(196, 176, 146),
                  true);
    vertical(c, rect(0, 330, W, 270), rgb(214, 190, 150), rgb(170, 140, 100));
    for (int i = 0; i < 9; ++i)
        c.p.fillRect(QRectF(0, 340 + i * i * 3.4, W, 1.4), withAlpha(Qt::black, 0.08));
    shadowUnder(c, 480, 500, 200, 30);
    // The dark mouth goes first. The well's body starts at y = 380, the middle of this ellipse,
    // and covers its front half, leaving the far half visible as the opening.
    c.p.fillPath(ellipse(450, 380, 120, 28), rgb(60, 50, 44));
    QPainterPath well = rect(330, 380, 240, 110);
    well.addPath(ellipse(450, 490, 120, 28));
    // The rectangle and the rounded bottom overlap, and the default odd-even rule would leave a
    // hole there. The winding fill makes the overlap solid, and simplified() then merges the two
    // into one outline.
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

// A bell tent: curved canvas sides up to a pole, a door flap that may glow from inside.
static void tent(Canvas& c, double x, double base, double w, const QColor& cloth, bool lit) {
    // The tent's measures derive from w, so it keeps its proportions at any size. A width of 50
    // gives a height of 37.5, a width of 110 gives 82.5.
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
    // The pole's thickness follows the tent's width, 2.2 for w = 110, but never drops below 1, so
    // that small distant tents keep a visible pole.
    c.p.setPen(QPen(mix(cloth, Qt::black, 0.5), std::max(1.0, w * 0.02)));
    c.p.drawLine(QPointF(x, base - h), QPointF(x, base - h - w * 0.1));
    c.p.setPen(Qt::NoPen);
    QPainterPath door;
    door.moveTo(x - w * 0.13, base);
    door.quadTo(x - w * 0.04, base - h * 0.3, x, base - h * 0.5);
    door.quadTo(x + w * 0.04, base - h * 0.3, x + w * 0.13, base);
    door.closeSubpath();
    c.p.fillPath(door, lit ? rgb(255, 200, 120) : mix(cloth, Qt::black, 0.5));
    // The glow comes last so that it also lights the cloth around the doorway.
    if (lit)
        glow(c, QPointF(x, base - w * 0.1), w * 1.1, rgb(255, 190, 110), 0.28);
}

void day34(Canvas& c) { // tents of a festival camp in a valley at dusk
    sky(c, dusk, 330);
    stars(c, 50, 180, 0.7);
    hill(c, 280, 70, 0.9, 201, rgb(70, 60, 100), rgb(60, 50, 86), 0.6);
    hill(c, 380, 40, 0.5, 202, rgb(60, 50, 80), rgb(50, 42, 66));
    vertical(c, rect(0, 420, W, 180), rgb(50, 40, 60), rgb(30, 24, 40));
    // Rows go from back to front, so nearer tents overlap farther ones. From row 0 to row 2 the
    // count rises 6, 8, 10, the width 50, 80, 110, and the cloth gets lighter as the mix falls
    // from 0.6 to 0.2.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6 + row * 2; ++i) {
            const double w = 50 + row * 30;
            tent(c, c.r(0, W), 410 + row * 70 + c.r(-10, 10), w,
                 mix(rgb(200, 180, 160), rgb(120, 100, 110), 0.6 - row * 0.2), c.r(0, 1) < 0.6);
        }
}

void day40(Canvas& c) { // an ancient stone wall with moss and small flowers
    c.p.fillRect(QRectF(0, 0, W, H), rgb(90, 80, 70));
    double y = -10;
    for (int row = 0; y < H; ++row) {
        const double h = c.r(60, 100);
        // The row starts left of the picture by its own offset, so the joints of neighbouring rows
        // do not line up. The step x += w is at the end of the body.
        for (double x = -c.r(0, 80); x < W;) {
            const double w = c.r(90, 180);
            // The box is 8 smaller than the cell on each side, and the 12 wide stroke below adds 6
            // back. Before the uneven edges are applied, this leaves a joint of about 4 between
            // stones.
            const QRectF box(x + 8, y + 8, w - 16, h - 16);
            // The eight points run clockwise, corner and edge middle in turn; another order would
            // make the outline cross itself. Corners are pulled inwards, while the edge middles
            // may move either way.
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
            // Stroking with the same gradient and round joins softens the stone's corners without
            // showing a separate outline.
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
        // Every second leaf patch carries a flower. As i is even here, i % 4 is 0 or 2, so lilac
        // and white alternate.
        if (i % 2 == 0) {
            for (int k = 0; k < 5; ++k) {
                // Five petals sit 72 degrees apart, 4 units from the flower's centre, and the
                // yellow middle is painted after them to cover where they meet.
                const double a = k * 2 * M_PI / 5;
                c.p.fillPath(ellipse(x + std::cos(a) * 4, fy - 6 + std::sin(a) * 4, 3.5, 3.5),
                             i % 4 ? rgb(250, 250, 255) : rgb(190, 160, 230));
            }
            c.p.fillPath(ellipse(x, fy - 6, 2, 2), rgb(250, 210, 70));
        }
    }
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
    c.p.fillPath(road(450, 420, 450, 364, 0), rgb(196, 140, 100));
    // The glow shares the sun's centre and is painted last, so its light also falls over the
    // houses and palms. Move the two together.
    glow(c, QPointF(640, 345), 300, rgb(255, 200, 140), 0.25);
}

static QPainterPath rockFace(double x0, double x1, double top, double base) {
    QPainterPath face;
    face.moveTo(x0, base);
    // The control points on both sides of the middle lie at height top, so the two curves join
    // smoothly with a level crest. This needs x1 - x0 well above 120, or the control points would
    // pass the middle.
    face.cubicTo(x0 + 20, top + 80, x0 + 60, top, (x0 + x1) / 2, top);
    face.cubicTo(x1 - 60, top, x1 - 10, top + 90, x1, base);
    face.closeSubpath();
    return face;
}

// Both tomb scenes share this: open chooses the lighter rock, the sun and the place of the stone.
// When open is false, sunY is ignored, so day49 passes 0.
static void tomb(Canvas& c, const Sky& s, bool open, double sunY) {
    sky(c, s, 380);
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
    // Closed, the stone is centred on the doorway, which spans 520 to 640. Open, it stands at 740,
    // and with a radius of 86 its left edge at 654 clears the doorway by 14.
    const double stoneX = open ? 740 : 580;
    QRadialGradient g(QPointF(stoneX - 30, 340), 110);
    g.setColorAt(0, open ? rgb(210, 196, 176) : rgb(130, 116, 120));
    g.setColorAt(1, open ? rgb(130, 116, 100) : rgb(70, 60, 66));
    c.p.fillPath(ellipse(stoneX, 380, 86, 86), g);
    // The ground is painted last from y = 460, so it hides the foot of the rock, which reaches
    // 470, and the stone's lowest 6 units, and both seem to stand in the grass.
    vertical(c, rect(0, 460, W, 140), rgb(100, 130, 70), rgb(60, 90, 40));
}

void day49(Canvas& c) { // a garden tomb with a large round stone at dusk
    tomb(c, dusk, false, 0);
    stars(c, 30, 150, 0.6);
    // The trees stand at x = 40 to 290, left of the rock face that begins at 330, so the tomb
    // stays in view.
    for (int i = 0; i < 6; ++i)
        roundTree(c, 40 + i * 50, 470, 120 + c.r(0, 60), rgb(40, 50, 46));
    grass(c, 470, 600, rgb(60, 80, 50), 300);
}

void day50(Canvas& c) { // a garden at sunrise, an empty tomb, spring flowers
    tomb(c, dawn, true, 300);
    glow(c, QPointF(580, 380), 300, rgb(255, 230, 180), 0.35);
    // The rays start at (180, 300), where tomb puts the sun for the sunY of 300 passed above, so
    // the two values have to change together.
    rays(c, QPointF(180, 300), 1.2, 8, 0.12);
    for (int i = 0; i < 4; ++i)
        oliveTree(c, 60 + i * 70, 470, 120 + c.r(0, 40));
    grass(c, 470, 600, rgb(90, 130, 60), 300);
    flowers(c, 480, 600,
            {rgb(255, 255, 255), rgb(250, 220, 80), rgb(240, 150, 190), rgb(190, 160, 240)}, 160,
            1.6);
}

} // namespace photos
