// Draws every interface picture the screens show into resources/images/ and resources/_ui/, and
// the app's desktop icon into packaging/icons/.
// Usage: draw_pictures [RESOURCES_DIR [ICONS_DIR]], or draw_pictures --titles [RESOURCES_DIR].
// The list with sizes and uses is tools/pictures.md. The pictures that hold the calendar's title
// and dates are drawn from content/calendar.json; --titles draws only those, with their "@2x"
// halves.
#include "app/calendar.h"
#include "drawing_kit.h"

#include <QFile>
#include <QGuiApplication>
#include <fstream>
#include <sstream>

using namespace kit;

namespace {

// Set once by main before anything is read or drawn. out() puts it in front of each name it is
// given, for the two JSON files that are read as well as for the pictures that are written.
QString resourcesDir;
// Used only by saveAppIcon, so a run with --titles sets it but never writes there.
QString iconsDir;

// The calendar's words the title pictures hold, French then English.
struct TitleTexts {
    // In each pair index 0 is French and index 1 English, the order languageIndex gives.
    QString title[2];
    QString subtitle[2];
    QString dates[2];
};
// Filled by readTitles and read by drawHeaderLogo and drawHomeLogo, which check nothing:
// readTitles must have succeeded first, or the logos would be drawn with empty words.
TitleTexts titles;

// Must agree with the order of the languages array in readTitles, or the French pictures would
// carry the English words.
int languageIndex(bool french) {
    return french ? 0 : 1;
}

QString out(const QString& name) {
    return resourcesDir + "/" + name;
}

// A picture addressed by its plain name: 1x file plus "@2x" and "@4x" beside it.
void saveScaled(const QString& name, double w, double h, const Painting& paint,
                const QColor& background = Qt::transparent, int quality = -1) {
    // The painting runs again for each factor instead of one result being enlarged, so curves and
    // text stay sharp. A painting must therefore give the same picture each time it is called, and
    // works in 1x units throughout.
    saveImage(render(w, h, 1, paint, background), out(name), quality);
    for (int f : {2, 4})
        saveImage(render(w, h, f, paint, background), out(variantName(name, f)), quality);
}

// A picture whose name already ends in "@4x": one file at four times its shown size.
void saveAt4x(const QString& name, double w, double h, const Painting& paint) {
    // The name goes to out() as it stands, because it already carries "@4x"; variantName is not
    // needed here.
    saveImage(render(w, h, 4, paint), out(name));
}

void saveBothLanguages(const QString& suffix, double w, double h,
                       const std::function<void(QPainter&, bool french)>& paint) {
    saveAt4x("images/FR_" + suffix, w, h, [&](QPainter& p) { paint(p, true); });
    saveAt4x("images/EN_" + suffix, w, h, [&](QPainter& p) { paint(p, false); });
}

QPen roundPen(const QColor& c, double width) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath roundedRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A soft drop shadow made of widening, fading copies of a shape.
void softShadow(QPainter& p, const QPainterPath& shape, const QColor& c, double spread,
                QPointF offset) {
    // The shadow also covers the inside of the shape, so callers draw it first and then fill the
    // shape over it, leaving only the part that sticks out.
    p.save();
    p.setBrush(Qt::NoBrush);
    const int steps = 8;
    for (int i = steps; i >= 1; --i) {
        // The pen is centred on the outline, so a width of w * 2 reaches w outwards. With a spread
        // of 2.2 the first stroke reaches 2.2 and the last 0.275. Each has an eighth of the
        // colour's alpha, and near the edge, where all eight overlap, the shadow is darkest.
        const double w = spread * i / steps;
        p.setPen(QPen(withAlpha(c, c.alphaF() / steps), w * 2, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.drawPath(shape.translated(offset));
    }
    p.fillPath(shape.translated(offset), withAlpha(c, c.alphaF() / 2));
    p.restore();
}

// ---- shared marks -------------------------------------------------------------------------

// The classic heart curve, `size` wide, centred on c.
QPainterPath heartPath(QPointF c, double size) {
    QPainterPath h;
    // The curve's x runs from -16 to 16, so a size of 14 gives a heart about 13.2 wide, 14 * 32 /
    // 34.
    const double k = size / 34.0;
    for (int i = 0; i <= 120; ++i) {
        const double t = i * 2 * M_PI / 120;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up and the painter's down, hence the minus. The curve reaches from
        // -17 to about 12, so adding 2.5 brings its middle to c; without it the heart would hang
        // low.
        const QPointF pt(c.x() + x * k, c.y() - (y + 2.5) * k);
        if (i == 0)
            h.moveTo(pt);
        else
            h.lineTo(pt);
    }
    h.closeSubpath();
    return h;
}

// The calendar's emblem: a white cross sprouting two leaves on a purple disc, with a halo.
void drawEmblem(QPainter& p, QPointF c, double r) {
    // Each measure below is a fraction of r, so the same drawing serves the header logo at 21.5,
    // the desktop icon at 30.5 and the home logo at 88.
    p.save();
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.45), r * 1.5);
    g.setColorAt(0, mix(purple, lavender, 0.35));
    g.setColorAt(1, mix(purple, nightBlue, 0.25));
    p.fillPath(disc, g);
    // The halo is painted as a square and the ground has square lower corners; the clip cuts both
    // to the disc.
    p.setClipPath(disc);
    QRadialGradient halo(c + QPointF(0, -r * 0.2), r * 0.75);
    halo.setColorAt(0, withAlpha(Qt::white, 0.32));
    halo.setColorAt(1, withAlpha(Qt::white, 0));
    p.fillRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), halo);
    QPainterPath ground;
    ground.moveTo(c.x() - r, c.y() + r * 0.62);
    ground.quadTo(c.x(), c.y() + r * 0.42, c.x() + r, c.y() + r * 0.62);
    ground.lineTo(c.x() + r, c.y() + r);
    ground.lineTo(c.x() - r, c.y() + r);
    ground.closeSubpath();
    p.fillPath(ground, withAlpha(teal, 0.9));
    // The clip is no longer needed, as the cross, the leaves and the ring are placed by their own
    // measures. The restore at the end brings back whatever clip the caller had.
    p.setClipping(false);
    // With r = 88 the bars are 13.2 thick, and the upright runs from 58.08 above the centre to 44
    // below it.
    const double bar = r * 0.15;
    QPainterPath cross =
        roundedRect(QRectF(c.x() - bar / 2, c.y() - r * 0.66, bar, r * 1.16), bar * 0.3);
    cross.addPath(
        roundedRect(QRectF(c.x() - r * 0.36, c.y() - r * 0.36, r * 0.72, bar), bar * 0.3));
    // A path fills by the odd-even rule by default, which would leave a hole where the two bars
    // overlap. The winding rule keeps that part filled, and simplified() then merges the bars into
    // one outline.
    cross.setFillRule(Qt::WindingFill);
    p.fillPath(cross.simplified(), Qt::white);
    const QPointF foot(c.x(), c.y() + r * 0.44);
    // The angles -35 and -145 mirror each other about the vertical, so the leaves spread evenly
    // from the foot of the cross.
    p.fillPath(leafPath(foot, r * 0.42, -35, r * 0.12), green);
    p.fillPath(leafPath(foot, r * 0.42, -145, r * 0.12), mix(green, teal, 0.3));
    p.setPen(QPen(withAlpha(Qt::white, 0.55), r * 0.035));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.9, r * 0.9);
    p.restore();
}

// ---- header buttons (44 x 54) -------------------------------------------------------------

constexpr double headerW = 44, headerH = 54;
// The middle of the 44 x 54 header picture. Pictures of another size pass their own centre to
// ringButton.
const QPointF headerCentre(22, 27);

// Leaves its own pen and brush set on the painter, so whatever is drawn on top has to choose its
// own.
void ringButton(QPainter& p, const QColor& c, bool filled, QPointF centre = headerCentre,
                double r = 14.5) {
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The outlined ring reaches r + 0.9, half its 1.8 pen beyond the radius. The extra 0.75
        // makes the filled disc nearly as large, so the button does not seem to shrink when the
        // two pictures are swapped.
        p.drawEllipse(centre, r + 0.75, r + 0.75);
        return;
    }
    p.setPen(QPen(c, 1.8));
    p.setBrush(withAlpha(Qt::white, 0.85));
    p.drawEllipse(centre, r, r);
}

void backArrow(QPainter& p, const QColor& c) {
    p.setPen(roundPen(c, 2.6));
    // ringButton leaves a brush set, and drawPath would fill the open arrowhead with it as a
    // triangle.
    p.setBrush(Qt::NoBrush);
    QPainterPath arrow;
    arrow.moveTo(23, 20.5);
    arrow.lineTo(16.5, 27);
    arrow.lineTo(23, 33.5);
    // A second moveTo starts the shaft as a separate stroke, so head and shaft are drawn together
    // without a line joining their ends.
    arrow.moveTo(17, 27);
    arrow.lineTo(28.5, 27);
    p.drawPath(arrow);
}

void drawBack(QPainter& p) {
    ringButton(p, purple, false);
    backArrow(p, purple);
}

void drawBackOn(QPainter& p) {
    ringButton(p, purple, true);
    backArrow(p, Qt::white);
}

void drawCalendarIcon(QPainter& p) {
    ringButton(p, purple, false);
    const QRectF page(14.5, 19.5, 15, 14.5);
    p.setPen(roundPen(purple, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(page, 2, 2);
    p.fillRect(QRectF(page.left(), page.top(), page.width(), 3.5), purple);
    p.drawLine(QPointF(18.5, 17.5), QPointF(18.5, 21));
    p.drawLine(QPointF(25.5, 17.5), QPointF(25.5, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(purple);
    // The six day marks span x 16.9 to 27.1 and end at y 31.6, which leaves 2.4 to the left, right
    // and bottom edges of the page.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRoundedRect(QRectF(16.9 + col * 3.8, 25.6 + row * 3.6, 2.6, 2.4), 0.5, 0.5);
}

void drawInfoIcon(QPainter& p) {
    ringButton(p, purple, false);
    p.setPen(Qt::NoPen);
    p.setBrush(purple);
    // The letter is put together from a dot, a stem, a top bar and a foot, so it does not depend
    // on a font.
    p.drawEllipse(QPointF(22, 20.6), 1.9, 1.9);
    p.drawRoundedRect(QRectF(20.5, 24.2, 3, 10), 1.2, 1.2);
    p.drawRoundedRect(QRectF(19, 24.2, 4.5, 2), 0.8, 0.8);
    p.drawRoundedRect(QRectF(19, 32.4, 6, 1.9), 0.8, 0.8);
}

// A gear in the ring of the header buttons, on the wider touch target of the settings button.
void drawSettingsIcon(QPainter& p) {
    // drawAll makes this picture 48 wide instead of 44, so the middle is at x = 24 and
    // headerCentre would be off to the left.
    const QPointF centre(24, 27);
    ringButton(p, purple, false, centre);
    QPainterPath gear;
    constexpr int teeth = 8;
    constexpr double outer = 9.2, inner = 6.6;
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points make a tooth, 32 in all, 11.25 degrees apart. Starting half a step back puts
        // points 0 and 1 at -5.625 and +5.625 degrees, so the first tooth is centred on the
        // horizontal axis.
        const double angle = (i - 0.5) * M_PI * 2 / (teeth * 4);
        // Of each four points the first two lie on the tip of a tooth and the next two in the gap
        // after it.
        const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF point = centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
        i == 0 ? gear.moveTo(point) : gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 2.8, 2.8);
    p.setPen(QPen(purple, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(purple);
    // The hole is cut out of the gear, not painted over it, so the button's own white shows
    // through.
    p.drawPath(gear.subtracted(hole));
}

void crossMark(QPainter& p, QPointF c, double half, const QColor& color, double width) {
    p.setPen(roundPen(color, width));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(half, -half), c + QPointF(-half, half));
}

void drawClose(QPainter& p) {
    ringButton(p, purple, false);
    crossMark(p, headerCentre, 5, purple, 2.6);
}

void drawCloseDark(QPainter& p) {
    // This picture is 44 x 44, so its centre is (22, 22) and not the header's (22, 27).
    ringButton(p, darkGrey, false, QPointF(22, 22), 14);
    crossMark(p, QPointF(22, 22), 5, darkGrey, 2.4);
}

// ---- footer share icons (30 x 30) ---------------------------------------------------------

void shareDisc(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(15, 15), 14, 14);
}

void drawFacebook(QPainter& p) {
    shareDisc(p);
    const double size = 21;
    const double w = textWidth("f", Face::Bold, size);
    // The letter is centred on x = 15.6, slightly right of the disc's middle at 15. Its y lies
    // half a capital's height below the middle, as in drawPill, so that the letter sits centred in
    // height.
    drawText(p, "f", Face::Bold, size, 15.6 - w / 2, 15 + capHeight(Face::Bold, size) / 2, purple);
}

QPainterPath birdPath() {
    // A small songbird facing right, in a 20 x 16 box.
    QPainterPath b;
    b.moveTo(19.5, 2.2);
    b.cubicTo(18.6, 2.9, 17.8, 3.1, 17.0, 3.3);
    b.cubicTo(16.1, 2.2, 14.6, 1.7, 13.2, 2.1);
    b.cubicTo(11.4, 2.6, 10.3, 4.4, 10.6, 6.2);
    b.cubicTo(7.2, 6.0, 4.1, 4.4, 1.9, 1.8);
    b.cubicTo(0.8, 3.9, 1.6, 6.3, 3.4, 7.5);
    b.cubicTo(2.7, 7.5, 2.1, 7.3, 1.5, 7.0);
    b.cubicTo(1.6, 9.1, 3.0, 10.8, 5.0, 11.3);
    b.cubicTo(4.4, 11.5, 3.7, 11.5, 3.1, 11.4);
    b.cubicTo(3.7, 13.1, 5.3, 14.2, 7.1, 14.3);
    b.cubicTo(5.4, 15.6, 3.0, 16.2, 0.6, 15.9);
    b.cubicTo(11.5, 22.0, 18.8, 13.3, 18.4, 5.2);
    b.cubicTo(19.2, 4.6, 19.8, 3.9, 20.3, 3.1);
    b.cubicTo(19.6, 3.4, 18.9, 3.6, 18.1, 3.7);
    b.cubicTo(18.7, 3.3, 19.3, 2.8, 19.5, 2.2);
    b.closeSubpath();
    return b;
}

void drawTwitter(QPainter& p) {
    shareDisc(p);
    const QPainterPath bird = birdPath();
    const QRectF box = bird.boundingRect();
    // Scales the bird to 14.5 wide whatever the extent of its path, so birdPath can be reshaped
    // without changing this.
    const double k = 14.5 / box.width();
    QTransform t;
    // The steps apply to the path in reverse order: its box is first centred on the origin, then
    // scaled, then moved to (15, 15.4). Scaling before centring would shift the bird.
    t.translate(15, 15.4);
    t.scale(k, k);
    t.translate(-box.center().x(), -box.center().y());
    p.fillPath(t.map(bird), purple);
}

void drawEmail(QPainter& p) {
    shareDisc(p);
    const QRectF env(7.5, 9.8, 15, 10.6);
    p.setPen(roundPen(purple, 1.7));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(env, 1.6, 1.6);
    QPainterPath flap;
    flap.moveTo(env.left() + 0.8, env.top() + 0.9);
    flap.lineTo(15, 15.8);
    flap.lineTo(env.right() - 0.8, env.top() + 0.9);
    p.drawPath(flap);
}

// ---- buttons with words -------------------------------------------------------------------

// A pill with a label and an optional icon before it, the two centred together.
struct Pill {
    // Callers fill this struct by position, so the order of the fields matters. Swapping two
    // colours or two numbers would still compile and draw the wrong pill.
    QRectF rect;
    QColor fill, rim, text;
    // Zero means no rim, and the rim colour is then unused.
    double rimWidth = 0;
    double textSize = 14;
    // Zero means no icon, and drawPill then leaves out the gap before the label too.
    double iconWidth = 0;
};

// Returns the x of the icon's middle.
double drawPill(QPainter& p, const Pill& pill, const QString& label, bool shadow) {
    const double radius = pill.rect.height() / 2;
    const QPainterPath shape = roundedRect(pill.rect, radius);
    if (shadow)
        softShadow(p, shape, QColor(40, 10, 45, 70), 2.2, QPointF(0, 1.2));
    p.fillPath(shape, pill.fill);
    if (pill.rimWidth > 0) {
        p.setPen(QPen(pill.rim, pill.rimWidth));
        p.setBrush(Qt::NoBrush);
        // The rim is inset by half its width so that its outer edge falls on the pill's own. A rim
        // of 1.6 on a pill 28 high moves in by 0.8, and its corner radius goes from 14 to 13.2 to
        // stay parallel.
        const double in = pill.rimWidth / 2;
        p.drawRoundedRect(pill.rect.adjusted(in, in, -in, -in), radius - in, radius - in);
    }
    const double gap = pill.iconWidth > 0 ? 7 : 0;
    // The round ends take 0.6 of the radius on each side. The "Give" pill, 92 by 30.5 with an icon
    // of 14, leaves 92 - 18.3 - 14 - 7 = 52.7 for its label.
    const double room = pill.rect.width() - radius * 1.2 - pill.iconWidth - gap;
    const double size = fitSize(label, Face::Bold, pill.textSize, room);
    // The 0.15 here and in drawText below must stay equal, or the measured width would differ from
    // the drawn one and the group would sit off centre.
    const double textW = textWidth(label, Face::Bold, size, 0.15);
    const double start = pill.rect.center().x() - (pill.iconWidth + gap + textW) / 2;
    drawText(p, label, Face::Bold, size, start + pill.iconWidth + gap,
             pill.rect.center().y() + capHeight(Face::Bold, size) / 2, pill.text, Align::Left,
             0.15);
    // Only the space for the icon is kept here; the caller draws the icon itself at this x
    // afterwards. Without an icon the value is just the start of the label.
    return start + pill.iconWidth / 2;
}

void drawSingleGive(QPainter& p, bool french) {
    Pill pill{QRectF(4, 6, 92, 30.5), Qt::white, QColor(), purple, 0, 15, 14};
    const double x = drawPill(p, pill, french ? "Donner" : "Give", true);
    // The size matches the icon width of 14 given to the pill, so the heart fits the space kept
    // for it.
    p.fillPath(heartPath(QPointF(x, 21.6), 14), purple);
}

void drawPledge(QPainter& p, bool french) {
    Pill pill{QRectF(3, 4, 144, 31), Qt::white, QColor(), purple, 0, 15, 20};
    const double x =
        drawPill(p, pill, french ? QString::fromUtf8("Je m’engage") : QString("I pledge"), true);
    // The coin's radius of 10 fills the icon width of 20, and 19.5 is the middle of the pill's
    // height, 4 + 31 / 2.
    const QPointF coin(x, 19.5);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(purple, lavender, 0.25));
    p.drawEllipse(coin, 10, 10);
    p.setPen(QPen(withAlpha(Qt::white, 0.5), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(coin, 7.6, 7.6);
    p.setPen(roundPen(Qt::white, 2.2));
    p.drawLine(coin + QPointF(-4, 0), coin + QPointF(4, 0));
    p.drawLine(coin + QPointF(0, -4), coin + QPointF(0, 4));
}

void drawDonateSubmit(QPainter& p, bool french) {
    Pill pill{QRectF(2, 2, 114, 28), purple, Qt::white, Qt::white, 1.6, 14, 0};
    drawPill(p, pill, french ? "Valider" : "Confirm", false);
}

// ---- logos --------------------------------------------------------------------------------

void drawHeaderLogo(QPainter& p, bool french) {
    // The left 22 and right 16 units lie under the header's back and info buttons: kept clear.
    const double r = 21.5;
    const QPointF c(24 + r, 31);
    drawEmblem(p, c, r);
    // The emblem spans x 24 to 67, so the words start at 76 and have 152 units up to 228, short of
    // the 16 kept clear on the right of the 245 wide picture.
    const double left = c.x() + r + 9, room = 228 - left;
    const QString& title = titles.title[languageIndex(french)];
    const QString& line = titles.subtitle[languageIndex(french)];
    drawText(p, title, Face::Bold, fitSize(title, Face::Bold, 25, room), left, 30, purple);
    drawText(p, line, Face::Medium, fitSize(line, Face::Medium, 12, room), left, 47.5, lavender);
}

void drawHomeLogo(QPainter& p, bool french) {
    // Must equal the width drawTitles passes for this picture, since the emblem and the three
    // lines are centred on half of it.
    const double w = 260.48;
    drawEmblem(p, QPointF(w / 2, 98), 88);
    const QString& title = titles.title[languageIndex(french)];
    const QString& line = titles.subtitle[languageIndex(french)];
    const QString& dates = titles.dates[languageIndex(french)];
    drawText(p, title, Face::Bold, fitSize(title, Face::Bold, 40, w - 20), w / 2, 236, purple,
             Align::Center);
    drawText(p, line, Face::Medium, fitSize(line, Face::Medium, 17, w - 20), w / 2, 262,
             lavenderText, Align::Center);
    // Unlike the two lines above, the dates keep a fixed size of 14 and are not fitted to the
    // width, so longer wording of the dates needs checking by eye.
    drawText(p, dates, Face::Regular, 14, w / 2, 286, nightBlue, Align::Center, 0.3);
}

void drawDonateLogo(QPainter& p, bool french) {
    const QRectF card(3, 3, 210, 86);
    const QPainterPath shape = roundedRect(card, 16);
    softShadow(p, shape, QColor(40, 10, 45, 50), 2.5, QPointF(0, 1));
    p.fillPath(shape, Qt::white);
    p.setPen(QPen(purple, 2.6));
    p.setBrush(Qt::NoBrush);
    // The 2.6 rim is drawn 1.3 inside the card, with the radius reduced from 16 to 14.7, so it
    // ends exactly at the card's edge.
    p.drawPath(roundedRect(card.adjusted(1.3, 1.3, -1.3, -1.3), 14.7));
    const QPointF c(46, 46);
    p.setPen(Qt::NoPen);
    p.setBrush(purple);
    p.drawEllipse(c, 29, 29);
    p.fillPath(heartPath(c + QPointF(0, 1), 30), Qt::white);
    p.setPen(QPen(withAlpha(lightPink, 0.6), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 25.5, 25.5);
    const double left = 86, room = 199 - left;
    const QString title = french ? QString("Faire un don") : QString("Donate");
    const QString line = french ? QString("en ligne") : QString("online");
    drawText(p, title, Face::Bold, fitSize(title, Face::Bold, 26, room), left, 47, purple);
    drawText(p, line, Face::Medium, 16, left, 68, lavender, Align::Left, 0.4);
}

// ---- home screen --------------------------------------------------------------------------

const QRectF cardRect(3.5, 3, 82, 85);

void drawCard(QPainter& p) {
    const QPainterPath shape = roundedRect(cardRect, 11);
    // The margin around the card is there for this shadow. It reaches 3 beyond the card and is
    // moved down by 1.5, so it ends at y 92.5 and x 88.5, just inside the 89 x 93 picture.
    softShadow(p, shape, QColor(60, 30, 80, 60), 3, QPointF(0, 1.5));
    p.fillPath(shape, Qt::white);
    p.setPen(QPen(withAlpha(lavender, 0.45), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedRect(cardRect.adjusted(0.6, 0.6, -0.6, -0.6), 10.4));
}

void drawHomeDates(QPainter& p) {
    drawCard(p);
    const QPainterPath shape = roundedRect(cardRect, 11);
    p.save();
    // Without the clip the square corners of the purple band would stick out of the card's rounded
    // top.
    p.setClipPath(shape);
    p.fillRect(QRectF(cardRect.left(), cardRect.top(), cardRect.width(), 20), purple);
    p.restore();
    for (double x : {30.0, 59.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(mix(purple, nightBlue, 0.5));
        p.drawEllipse(QPointF(x, 13), 3.2, 3.2);
        p.setPen(roundPen(Qt::white, 2.2));
        p.drawLine(QPointF(x, 7), QPointF(x, 13));
    }
    const QColor rows[] = {lavender, teal, nightBlue, green, purple};
    const double pitchX = 9.6, pitchY = 11.2, cell = 7.2;
    // Seven cells take 6 * 9.6 + 7.2 = 64.8, so the grid starts at x 12.1 and leaves 8.6 to the
    // card's edge on both sides.
    const double left = cardRect.center().x() - (6 * pitchX + cell) / 2;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col) {
            const QRectF r(left + col * pitchX, 31 + row * pitchY, cell, cell);
            p.setPen(Qt::NoPen);
            // The first two cells of the top row are faint, so the month seems to begin in the
            // third column.
            p.setBrush(withAlpha(rows[row], row == 0 && col < 2 ? 0.25 : 0.9));
            p.drawRoundedRect(r, 1.6, 1.6);
        }
}

void drawJagged(QPainter& p, const QColor& c, int teeth, double phase, uint32_t seed) {
    // The seed comes from the caller. The order of the draws from rnd below is part of the line's
    // shape: swapping or adding one changes the picture.
    Random rnd(seed);
    QPainterPath line;
    const double left = 3, right = 47, top = 3.3, bottom = 8.7;
    // The count includes both ends, so 8 teeth give 9 points, 5.5 apart before the random shift.
    for (int i = 0; i <= teeth; ++i) {
        const double x = left + (right - left) * i / teeth;
        // Only whether phase is even or odd matters: 0 starts the line at the top, 1 at the
        // bottom.
        const bool up = (i + static_cast<int>(phase)) % 2 == 0;
        const double y = (up ? top : bottom) + rnd.range(-0.5, 0.5);
        if (i == 0)
            line.moveTo(x, y);
        else
            line.lineTo(x + rnd.range(-0.4, 0.4), y);
    }
    p.setPen(roundPen(c, 2.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
}

// ---- day screen ---------------------------------------------------------------------------

void drawBibleIcon(QPainter& p) {
    const QRectF cover(1.2, 1, 11.6, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(lightPink);
    // The pages are drawn before the cover, so only a strip of 0.8 on the right and 0.4 below it
    // stays visible.
    p.drawRoundedRect(QRectF(3, 2, 10.6, 17.4), 1.2, 1.2);
    p.setBrush(purple);
    p.drawRoundedRect(cover, 1.6, 1.6);
    p.setBrush(mix(purple, nightBlue, 0.45));
    p.drawRoundedRect(QRectF(cover.left(), cover.top(), 2.4, cover.height()), 1.2, 1.2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.25, 4.6, 1.7, 9.2));
    p.drawRect(QRectF(5.05, 7.1, 6.1, 1.7));
}

// Paper for the photo frame: tiles without seams because the noise repeats with the tile.
void drawPaper(QPainter& p, double size) {
    // The side in real pixels, taken from the painter's scale: 128 at 1x and 512 at 4x. The noise
    // is then worked out for each pixel instead of being enlarged.
    const int n = static_cast<int>(size * p.transform().m11());
    QImage img(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // u and v run from 0 to 8 across the tile whatever n is, so clouds and fibres keep
            // their place and proportion at each scale. The grain uses the pixel numbers
            // themselves and so stays one pixel fine.
            const double u = x * 8.0 / n, v = y * 8.0 / n;
            const double cloud = fbm(u, v, 7, 4, 8);
            const double fibre = fbm(u * 4, v * 0.6, 19, 3, 32);
            const double grain = lattice(x, y, 3);
            // With noise values between 0 and 1 the shade stays between 227.5 and 249.5, so no
            // channel can leave its range. Green and blue are then lowered by 2.5 and 6 for a warm
            // tint.
            const double shade = 248 - cloud * 9 - std::pow(fibre, 3) * 10 + (grain - 0.5) * 3;
            img.setPixel(x, y,
                         qRgb(static_cast<int>(shade), static_cast<int>(shade - 2.5),
                              static_cast<int>(shade - 6)));
        }
    p.save();
    // The image already has the size of the real pixels. Under the painter's scale it would be
    // enlarged a second time.
    p.resetTransform();
    p.drawImage(0, 0, img);
    p.restore();
}

// The footer tab glyphs: white, and pale orange while pressed.
const QColor paleOrange{255, 224, 182};

void drawTabPage(QPainter& p, const QColor& colour) {
    p.setPen(roundPen(colour, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10, 5.5, 16, 10.5), 1.6, 1.6);
    QPainterPath hill;
    hill.moveTo(11.5, 14.5);
    hill.lineTo(16, 10);
    hill.lineTo(19, 12.6);
    hill.lineTo(21, 11);
    hill.lineTo(24.5, 14.5);
    p.setPen(roundPen(colour, 1.3));
    p.drawPath(hill);
    p.setPen(roundPen(colour, 1.8));
    p.drawLine(QPointF(10, 20), QPointF(26, 20));
    p.drawLine(QPointF(10, 24.5), QPointF(21, 24.5));
}

void drawTabArticle(QPainter& p, const QColor& colour) {
    p.setPen(roundPen(colour, 1.8));
    // The last line ends early, at 20 instead of 26, like the end of a paragraph.
    const double ends[] = {26, 26, 26, 20};
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(10, 7 + i * 5.3), QPointF(ends[i], 7 + i * 5.3));
}

// ---- background and placeholder -----------------------------------------------------------

QPainterPath ridge(double w, double base, double amp, double freq, uint32_t seed, double h) {
    QPainterPath path;
    // The outline starts and ends at the bottom corners, so closing it gives a solid hill down to
    // h and not just a line.
    path.moveTo(0, h);
    // The 0.01 keeps the point at x = w in the path even if adding up the steps leaves a rounding
    // error.
    for (double x = 0; x <= w + 0.01; x += 2) {
        const double n = fbm(x * freq, 0.5, seed, 4) - 0.5;
        const double swell = std::sin(x / w * 3.14159 * 1.3 + seed) * 0.5;
        // Subtracting raises the ridge, as y grows downwards. With noise between 0 and 1 the line
        // strays at most 1.5 * amp from base, so 24 units for an amp of 16.
        path.lineTo(x, base - (n * 2 + swell) * amp);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

void drawBackground(QPainter& p) {
    // Must match the size drawAll passes for this picture, or the bands would not reach its edges.
    const double w = 320, h = 625;
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(255, 255, 255));
    sky.setColorAt(0.55, QColor(251, 248, 252));
    sky.setColorAt(1, QColor(240, 231, 244));
    p.fillRect(QRectF(0, 0, w, h), sky);
    QRadialGradient glow(QPointF(w * 0.72, h * 0.7), w * 0.7);
    glow.setColorAt(0, withAlpha(lightPink, 0.55));
    glow.setColorAt(1, withAlpha(lightPink, 0));
    p.fillRect(QRectF(0, 0, w, h), glow);
    struct Layer {
        // alpha is not an opacity: it is the amount handed to mix() with the near-white paper
        // colour, and the band itself stays opaque.
        double base, amp, freq, alpha;
        QColor colour;
        uint32_t seed;
    };
    // Opaque pastel bands read cleaner than stacked transparent ones, which turn grey.
    const Layer layers[] = {{498, 16, 0.012, 0.86, lavender, 11},
                            {528, 14, 0.016, 0.82, teal, 23},
                            {558, 12, 0.02, 0.86, purple, 31},
                            {590, 9, 0.025, 0.80, green, 47}};
    // Painted from back to front: each band has a lower base than the one before and covers its
    // foot, so the order of the table matters.
    for (const Layer& l : layers) {
        const QPainterPath hill = ridge(w, l.base, l.amp, l.freq, l.seed, h);
        const QColor paper(250, 246, 251);
        QLinearGradient fill(0, l.base - l.amp * 2, 0, h);
        fill.setColorAt(0, mix(l.colour, paper, l.alpha - 0.04));
        fill.setColorAt(1, mix(l.colour, paper, l.alpha + 0.06));
        p.fillPath(hill, fill);
        p.setPen(QPen(mix(l.colour, paper, l.alpha - 0.12), 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hill);
    }
}

void drawMissingImage(QPainter& p) {
    const QRectF card(2, 2, 116, 86);
    p.fillPath(roundedRect(card, 8), QColor(238, 236, 240));
    QPen dash(QColor(170, 165, 178), 1.4, Qt::DashLine, Qt::RoundCap);
    // Dash lengths count in pen widths, so 3 and 2.5 at a width of 1.4 mean dashes of 4.2 and gaps
    // of 3.5. The round caps add 0.7 at each end, leaving 2.1 of visible gap.
    dash.setDashPattern({3, 2.5});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedRect(card.adjusted(0.7, 0.7, -0.7, -0.7), 7.3));
    const QColor glyph(190, 185, 198);
    p.setPen(roundPen(glyph, 2.2));
    p.drawRoundedRect(QRectF(38, 27, 44, 34), 3, 3);
    QPainterPath hills;
    hills.moveTo(41, 58);
    hills.lineTo(52, 44);
    hills.lineTo(60, 52);
    hills.lineTo(66, 46);
    hills.lineTo(79, 58);
    hills.closeSubpath();
    p.fillPath(hills, glyph);
    p.setPen(Qt::NoPen);
    p.setBrush(glyph);
    p.drawEllipse(QPointF(70, 36), 3.6, 3.6);
}

// A title picture at "@4x" and its "@2x" half; a file already there (or a link to one) is
// replaced, never written through.
void saveTitlePicture(const QString& suffix, double w, double h,
                      const std::function<void(QPainter&, bool french)>& paint) {
    for (const bool french : {true, false}) {
        const QString name = QString("images/") + (french ? "FR_" : "EN_") + suffix;
        // replace() changes the string it is called on, hence the copy. The suffix must contain
        // "@4x", or both names would be the same and the half would overwrite the full picture.
        const QString half = QString(name).replace("@4x", "@2x");
        // The result is ignored on purpose of the first run, when there is no file to remove. For
        // a link, only the link itself goes, and its target stays as it was.
        QFile::remove(out(name));
        QFile::remove(out(half));
        saveAt4x(name, w, h, [&](QPainter& p) { paint(p, french); });
        // halfOf is given the path of the "@4x" file, so that picture has to be saved first.
        saveImage(halfOf(out(name)), out(half));
    }
}

void drawTitles() {
    saveTitlePicture("header-logo@4x.png", 245, 62, drawHeaderLogo);
    saveTitlePicture("home-logo@4x.png", 260.48, 297.44, drawHomeLogo);
}

std::string readText(const QString& file) {
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    // A file that cannot be opened gives an empty string, the same as an empty file. Callers need
    // no check of their own, as empty text fails in the parsing that follows.
    return in ? all.str() : std::string();
}

// The title, the line under it and the dates of the calendar under `resourcesDir`; the pictures
// write the first of the month "1ᵉʳ" in French.
bool readTitles() {
    const QString file = out(app::calendarFileName);
    std::string error;
    const auto calendar = app::parseCalendar(readText(file), error);
    if (!calendar) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), error.c_str());
        return false;
    }
    // With the last argument false, bad JSON gives a discarded value instead of an exception. That
    // value is not an object, so the one check below covers a missing file, broken text and JSON
    // of another kind.
    nlohmann::json strings =
        nlohmann::json::parse(readText(out("content/strings.json")), nullptr, false);
    if (!strings.is_object()) {
        std::fprintf(stderr, "%s: not a JSON object\n", qPrintable(out("content/strings.json")));
        return false;
    }
    // Changes only the copy in memory, before writtenDate is given it below; the file keeps its
    // own wording. The entry is created if it is absent.
    strings["firstOfMonth"]["fr"] = "1ᵉʳ";
    const char* const languages[] = {"fr", "en"};
    for (int i = 0; i < 2; ++i) {
        const std::string language = languages[i];
        const auto text = [&](const nlohmann::json& texts) {
            // A language missing from the texts gives an empty string, so that line is left blank
            // in the picture and the run goes on.
            return QString::fromStdString(texts.value(language, ""));
        };
        titles.title[i] = text(calendar->title);
        titles.subtitle[i] = text(calendar->subtitle);
        titles.dates[i] = QString::fromStdString(
            app::writtenDate(calendar->firstDay, strings, language, " ") + " – " +
            app::writtenDate(calendar->lastDay(), strings, language, " "));
    }
    return true;
}

// The desktop menus' icon: the emblem filling its square, drawn at each size the icon theme
// takes rather than scaled.
void saveAppIcon() {
    // A radius of 30.5 around the middle of a 64 unit square leaves a margin of 1.5 on each side.
    const auto paint = [](QPainter& p) { drawEmblem(p, QPointF(32, 32), 30.5); };
    // The scale is 1 for 64 and 4 for 256. "%2" stands twice in the name, so one argument fills
    // both, giving 64x64/lentcal.png and 256x256/lentcal.png.
    for (int size : {64, 256})
        saveImage(render(64, 64, size / 64.0, paint),
                  QString("%1/%2x%2/lentcal.png").arg(iconsDir).arg(size));
}

void drawAll() {
    // JPEG has no transparency, so this picture and the paper tile below get a white background
    // and a quality. The width and height in this list are the units each drawing's coordinates
    // assume, so change the two together.
    saveScaled("images/home-background.jpg", 320, 625, drawBackground, Qt::white, 88);
    saveScaled("images/back.png", headerW, headerH, drawBack);
    saveScaled("images/back-on.png", headerW, headerH, drawBackOn);
    saveScaled("images/calendar.png", headerW, headerH, drawCalendarIcon);
    saveScaled("images/info.png", headerW, headerH, drawInfoIcon);
    saveScaled("images/close.png", headerW, headerH, drawClose);
    saveAt4x("images/settings@4x.png", 48, headerH, drawSettingsIcon);
    saveScaled("images/close-dark.png", 44, 44, drawCloseDark);
    // The same call as for --titles, so a full run replaces the title pictures and their halves in
    // the same way.
    drawTitles();
    saveBothLanguages("donate-page-logo@4x.png", 216, 92, drawDonateLogo);
    saveScaled("images/icon-facebook.png", 30, 30, drawFacebook);
    saveScaled("images/icon-twitter.png", 30, 30, drawTwitter);
    saveScaled("images/icon-email.png", 30, 30, drawEmail);
    saveBothLanguages("single-give@4x.png", 100, 42.5, drawSingleGive);
    saveScaled("images/home-square.png", 89, 93, drawCard);
    saveAt4x("images/VK_home-dates@4x.png", 89, 93, drawHomeDates);
    // Phase 0 here and 1 for the second line make the two start at opposite heights.
    saveAt4x("images/VK_jaggedline@4x.png", 50, 12,
             [](QPainter& p) { drawJagged(p, purple, 8, 0, 5); });
    saveAt4x("images/VK_jaggedline2@4x.png", 50, 12,
             [](QPainter& p) { drawJagged(p, lavender, 7, 1, 9); });
    saveScaled(
        "images/borderFill.jpg", 128, 128, [](QPainter& p) { drawPaper(p, 128); }, Qt::white, 90);
    saveScaled("images/bible-icon.png", 14, 20, drawBibleIcon);
    saveScaled("images/tab-page.png", 36, 30, [](QPainter& p) { drawTabPage(p, Qt::white); });
    saveScaled("images/tab-page-on.png", 36, 30, [](QPainter& p) { drawTabPage(p, paleOrange); });
    saveScaled("images/tab-article.png", 36, 30, [](QPainter& p) { drawTabArticle(p, Qt::white); });
    saveScaled("images/tab-article-on.png", 36, 30,
               [](QPainter& p) { drawTabArticle(p, paleOrange); });
    saveBothLanguages("pledge@4x.png", 150, 40, drawPledge);
    saveBothLanguages("donate@4x.png", 118, 32, drawDonateSubmit);
    saveScaled("_ui/missing-image.png", 120, 90, drawMissingImage);
    saveAppIcon();
}

} // namespace

int main(int argc, char** argv) {
    // Lets the tool run without a display. It has to be set before the QGuiApplication is made,
    // which picks its platform then; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool titlesOnly = argc > 1 && QString(argv[1]) == "--titles";
    // With --titles the resources folder moves one place along. "draw_pictures --titles out" has
    // argc 3 and takes argv[2], while "draw_pictures out" takes argv[1].
    const int folderArg = titlesOnly ? 2 : 1;
    resourcesDir =
        argc > folderArg ? QString::fromLocal8Bit(argv[folderArg]) : QString(LENTCAL_RESOURCES_DIR);
    // After --titles argv[2] is the resources folder, so it must not be taken for the icons
    // folder. The default lies beside the resources folder, so it follows a folder given on the
    // command line.
    iconsDir = argc > 2 && !titlesOnly ? QString::fromLocal8Bit(argv[2])
                                       : resourcesDir + "/../packaging/icons";
    // Read before anything is drawn, so a calendar that cannot be parsed ends the run with code 1
    // and leaves the existing pictures untouched.
    if (!readTitles()) {
        return 1;
    }
    if (titlesOnly) {
        drawTitles();
        return 0;
    }
    drawAll();
    return 0;
}
