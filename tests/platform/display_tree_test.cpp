/*
 * Checks how display objects are placed, owned, stacked and measured, using a headless host's
 * stage. Each test builds a small tree and reads back bounds in content units, where y grows
 * downwards. A plain group draws its children from its own origin, while one given a reference
 * point shifts its content so that this point of its bounds stays at its position. Parents own
 * their children, so removing a group ends the life of what it holds.
 */
#include "platform/headless_host.h"
#include "platform/image.h"
#include "platform/shapes.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

DisplayMetrics metrics320x480() {
    return displayMetricsFor(640, 960);
}

// Compares position and size with a small tolerance, as the bounds come from floating-point
// arithmetic.
void expectBounds(const Bounds& b, double x, double y, double w, double h) {
    EXPECT_NEAR(b.xMin, x, 1e-9);
    EXPECT_NEAR(b.yMin, y, 1e-9);
    EXPECT_NEAR(b.width(), w, 1e-9);
    EXPECT_NEAR(b.height(), h, 1e-9);
}

} // namespace

TEST(DisplayTree, AnchorsPlaceObjectsByAFractionOfTheirSize) {
    HeadlessHost host(metrics320x480());
    auto* r = host.runtime().stage().add<Rect>(40, 20);
    r->setPosition(100, 100);
    expectBounds(r->contentBounds(), 100, 100, 40, 20);
    // The anchor is the fraction of the size that lies before the position: 100 - 0.5 x 40 = 80
    // across and 100 - 0.5 x 20 = 90 down.
    r->setAnchor(0.5, 0.5);
    expectBounds(r->contentBounds(), 80, 90, 40, 20);
    r->setAnchor(1, 1);
    expectBounds(r->contentBounds(), 60, 80, 40, 20);
    r->setScale(2, 2); // scaling keeps the anchor point in place
    expectBounds(r->contentBounds(), 20, 60, 80, 40);
}

TEST(DisplayTree, BoundsPositionedGroupKeepsItsPointAsChildrenChange) {
    HeadlessHost host(metrics320x480());
    Stage& stage = host.runtime().stage();
    auto* line = stage.add<Group>();
    line->positionBy(RefPoint::bottomLeft);
    line->setPosition(50, 200);
    auto* a = line->add<Rect>(10, 10);
    expectBounds(line->contentBounds(), 50, 190, 10, 10);
    // A taller piece to the right: the bottom-left stays at (50, 200).
    auto* b = line->add<Rect>(30, 40);
    b->setPosition(20, -5);
    // The children span 0 to 50 across and -5 to 35 down, so the group is 50 x 40. Its bottom, 35,
    // is put at 200, which moves the first piece's top from 0 to 200 - 35 = 165.
    expectBounds(line->contentBounds(), 50, 160, 50, 40);
    EXPECT_NEAR(a->contentBounds().yMin, 165, 1e-9);
    // Moving a child re-places the group's content, still by its bottom-left corner.
    b->setY(-30);
    // The second piece now spans -30 to 10, so both bottoms are at 10 and the first piece's bottom
    // lands on 200.
    expectBounds(line->contentBounds(), 50, 160, 50, 40);
    EXPECT_NEAR(a->contentBounds().yMax, 200, 1e-9);
    // Removing the tall piece: the remaining one's bottom goes back to 200.
    b->removeSelf();
    expectBounds(line->contentBounds(), 50, 190, 10, 10);
    // Other reference points.
    struct Case {
        RefPoint point;
        double x, y;
    };
    // One 10 x 10 child is left, so the expected corners follow directly: center gives 50 - 5 = 45
    // and 200 - 5 = 195.
    for (Case c : {Case{RefPoint::topLeft, 50, 200}, Case{RefPoint::center, 45, 195},
                   Case{RefPoint::bottomRight, 40, 190}, Case{RefPoint::bottomCenter, 45, 190},
                   Case{RefPoint::topRight, 40, 200}}) {
        line->positionBy(c.point);
        expectBounds(line->contentBounds(), c.x, c.y, 10, 10);
    }
    // Back to a plain group, the child at 0, 0 starts exactly at the group's position.
    line->setPlain();
    expectBounds(line->contentBounds(), 50, 200, 10, 10);
}

TEST(DisplayTree, NestedBoundsGroupsFollowGrandchildren) {
    HeadlessHost host(metrics320x480());
    auto* block = host.runtime().stage().add<Group>();
    auto* paragraph = block->add<Group>();
    auto* line = paragraph->add<Group>();
    line->positionBy(RefPoint::bottomLeft);
    line->setPosition(0, 30);
    auto* piece = line->add<Group>();
    auto* text = piece->add<Rect>(100, 12);
    text->setAnchor(0, 1); // bottom-left at the piece origin
    block->positionBy(RefPoint::topLeft);
    block->setPosition(30, 75);
    expectBounds(block->contentBounds(), 30, 75, 100, 12);
    text->setSize(100, 24); // grows upwards inside the line; the block's top-left stays
    expectBounds(block->contentBounds(), 30, 75, 100, 24);
    // In its parent the line's bottom stays at 30, so 24 units of height put its top at 30 - 24 =
    // 6.
    expectBounds(line->boundsInParent(), 0, 6, 100, 24);
}

TEST(DisplayTree, RemovingAGroupFreesItsChildrenAtOnce) {
    HeadlessHost host(metrics320x480());
    auto* g = host.runtime().stage().add<Group>();
    auto* r = g->add<Rect>(10, 10);
    WeakRef<Rect> ref(r);
    WeakRef<Group> gref(g);
    // A running tween holds on to the rectangle. Removing the group must drop the tween too, or
    // the next step would animate an object that no longer exists.
    host.runtime().motion().to(r, [] {
        Tween t;
        t.alpha = 0.0;
        return t;
    }());
    // Counted before the removal, so that the zero afterwards shows the tween was dropped and not
    // that it never started.
    EXPECT_EQ(host.runtime().motion().pendingTweens(), 1);
    g->removeSelf();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
    EXPECT_EQ(host.runtime().motion().pendingTweens(), 0);
}

TEST(DisplayTree, StackingOrderAndInsertMoveChildren) {
    HeadlessHost host(metrics320x480());
    Stage& stage = host.runtime().stage();
    auto* g1 = stage.add<Group>();
    auto* g2 = stage.add<Group>();
    auto* a = g1->add<Rect>(1, 1);
    auto* b = g1->add<Rect>(1, 1);
    EXPECT_EQ(g1->indexOf(a), 0);
    a->toFront();
    // The front is the highest index, drawn last, and the back is index 0.
    EXPECT_EQ(g1->indexOf(a), 1);
    a->toBack();
    EXPECT_EQ(g1->indexOf(a), 0);
    // An object has one parent at a time, so inserting it here also takes it out of the first
    // group.
    g2->insert(b);
    EXPECT_EQ(b->parent(), g2);
    EXPECT_EQ(g1->numChildren(), 1);
    g2->insert(0, a);
    EXPECT_EQ(g2->indexOf(a), 0);
    EXPECT_EQ(g1->numChildren(), 0);
}

TEST(DisplayTree, TextMeasuresByFontAndSize) {
    HeadlessHost host(metrics320x480());
    Stage& stage = host.runtime().stage();
    auto* medium = stage.add<Text>("Lent calendar", "Roboto-Medium.ttf", 16);
    auto* bold = stage.add<Text>("Lent calendar", "Roboto-Bold.ttf", 16);
    auto* big = stage.add<Text>("Lent calendar", "Roboto-Medium.ttf", 32);
    auto* helvetica = stage.add<Text>("Lent calendar", "Helvetica", 16);
    EXPECT_GT(medium->width(), 50);
    EXPECT_NE(medium->width(), bold->width());
    // Glyph sizes may be rounded at each font size, so doubling the size doubles the measure only
    // to within 3 percent.
    EXPECT_NEAR(big->width(), 2 * medium->width(), 0.03 * big->width());
    EXPECT_NEAR(big->height(), 2 * medium->height(), 0.03 * big->height());
    EXPECT_GT(helvetica->width(), 50);
    // textWidth must agree with the object's own measure, so that a layout worked out beforehand
    // matches the text once it is made.
    EXPECT_DOUBLE_EQ(medium->width(), textWidth("Roboto-Medium.ttf", 16, "Lent calendar"));
    const double before = medium->width();
    medium->setText("Lent calendar 2018");
    EXPECT_GT(medium->width(), before);
}
