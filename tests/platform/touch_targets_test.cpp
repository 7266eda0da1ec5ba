// Touch areas: small objects answer over 48 x 48 about their centre, neighbours split what they
// would share at the middle between their centres, layers and containers keep drawing order, and
// scroll views clip; the display dump writes each area as `target`.
#include "platform/headless_host.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "platform/snapshot.h"
#include "platform/touch_targets.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct TargetFixture : ::testing::Test {
    HeadlessHost host{displayMetricsFor(640, 960)};
    Stage& stage = host.runtime().stage();
    std::vector<std::string> seen;

    // A button-like rectangle that takes every touch and records where it ended.
    Rect* control(Group& parent, const std::string& name, double x, double y, double w, double h) {
        auto* r = parent.add<Rect>(w, h);
        r->setName(name);
        r->setPosition(x, y);
        r->addTouchListener([this, name](const TouchEvent& e) {
            if (e.phase == TouchPhase::ended) {
                seen.push_back(name);
            }
            return true;
        });
        return r;
    }
    std::string tapAt(double x, double y) {
        seen.clear();
        host.tap(x, y);
        return seen.empty() ? "" : seen.front();
    }
    Bounds areaOf(const DisplayObject* object) {
        for (const TouchTarget& t : touchTargets(stage)) {
            if (t.object == object) {
                return t.area;
            }
        }
        return {};
    }
};

} // namespace

TEST_F(TargetFixture, ASmallObjectAnswersOver48AboutItsCentreAndALargeOneOverItsBounds) {
    auto* icon = control(stage, "icon", 100, 100, 30, 30); // centre (115, 115)
    auto* wide = control(stage, "wide", 100, 300, 150, 40);
    const struct {
        double x, y;
        const char* expected;
    } taps[] = {
        {115, 115, "icon"}, {92, 115, "icon"},  {138, 138, "icon"}, {90, 115, ""},  {115, 140, ""},
        {100, 296, "wide"}, {250, 344, "wide"}, {99, 320, ""},      {175, 345, ""},
    };
    for (const auto& tap : taps) {
        EXPECT_EQ(tapAt(tap.x, tap.y), tap.expected) << tap.x << ", " << tap.y;
    }
    const Bounds a = areaOf(icon);
    EXPECT_DOUBLE_EQ(a.xMin, 91);
    EXPECT_DOUBLE_EQ(a.yMin, 91);
    EXPECT_DOUBLE_EQ(a.width(), 48);
    EXPECT_DOUBLE_EQ(a.height(), 48);
    const Bounds w = areaOf(wide);
    EXPECT_DOUBLE_EQ(w.xMin, 100);
    EXPECT_DOUBLE_EQ(w.width(), 150);
    EXPECT_DOUBLE_EQ(w.yMin, 296);
    EXPECT_DOUBLE_EQ(w.height(), 48);
    // Hidden, it has no area and takes nothing there.
    icon->setVisible(false);
    EXPECT_TRUE(areaOf(icon).empty);
    EXPECT_EQ(tapAt(92, 115), "");
}

TEST_F(TargetFixture, NeighboursSplitWhatTheirAreasWouldShareAtTheMiddleBetweenTheirCentres) {
    // A row of 30-wide icons 10 apart (centres 40 apart), a column of 16-high lines 17 apart,
    // and two pictures that overlap, the smaller one drawn behind.
    auto* left = control(stage, "left", 100, 100, 30, 30);   // centre x 115
    auto* right = control(stage, "right", 140, 100, 30, 30); // centre x 155
    auto* upper = control(stage, "upper", 300, 300, 100, 16);
    auto* lower = control(stage, "lower", 330, 317, 100, 16);
    auto* arrow = control(stage, "arrow", 10, 400, 44, 54); // centre x 32
    auto* logo = control(stage, "logo", 35, 402, 245, 62);  // centre x 157.5, in front
    const struct {
        double x, y;
        const char* expected;
    } taps[] = {
        {134, 115, "left"},  {136, 115, "right"}, {92, 92, "left"},    {178, 138, "right"},
        {380, 316, "upper"}, {380, 317, "lower"}, {310, 292, "upper"}, {420, 340, "lower"},
        {50, 420, "arrow"},  {9, 420, "arrow"},   {57, 420, "logo"},   {200, 420, "logo"},
    };
    for (const auto& tap : taps) {
        EXPECT_EQ(tapAt(tap.x, tap.y), tap.expected) << tap.x << ", " << tap.y;
    }
    EXPECT_DOUBLE_EQ(areaOf(left).xMax, 135);
    EXPECT_DOUBLE_EQ(areaOf(right).xMin, 135);
    EXPECT_DOUBLE_EQ(areaOf(upper).yMax, 316.5);
    EXPECT_DOUBLE_EQ(areaOf(lower).yMin, 316.5);
    // The arrow keeps 48 about its centre; the logo gives up only the part they share.
    EXPECT_DOUBLE_EQ(areaOf(arrow).xMin, 8);
    EXPECT_DOUBLE_EQ(areaOf(arrow).xMax, 56);
    EXPECT_DOUBLE_EQ(areaOf(logo).xMin, 56);
    EXPECT_DOUBLE_EQ(areaOf(logo).xMax, 280);
    // The two lines of one link keep their whole areas; they do the same.
    auto* first = control(stage, "first", 300, 500, 100, 16);
    auto* second = control(stage, "second", 300, 517, 60, 16);
    first->setTouchGroup(1);
    second->setTouchGroup(1);
    EXPECT_DOUBLE_EQ(areaOf(first).height(), 48);
    EXPECT_DOUBLE_EQ(areaOf(second).height(), 48);
    EXPECT_EQ(tapAt(330, 520), "second");
    EXPECT_EQ(tapAt(330, 514), "second") << "drawn in front, in its area";
    first->setTouchGroup(0);
    EXPECT_DOUBLE_EQ(areaOf(first).yMax, 516.5);
    first->removeSelf();
    second->removeSelf();
    // No two areas overlap.
    const auto targets = touchTargets(stage);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const Bounds& a = targets[i].area;
            const Bounds& b = targets[j].area;
            const bool apart =
                a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin;
            EXPECT_TRUE(apart) << targets[i].object->name() << " / " << targets[j].object->name();
        }
    }
}

TEST_F(TargetFixture, LayersAndContainersKeepDrawingOrderAndScrollViewsClipTheAreas) {
    ScrollViewOptions options;
    options.width = 300;
    options.height = 200;
    auto* scroll = stage.add<ScrollView>(options);
    scroll->setPosition(0, 100);
    scroll->content()->add<Rect>(300, 600);
    auto* inside = control(*scroll, "inside", 100, 50, 30, 30); // stage y 150..180
    auto* edge = control(*scroll, "edge", 100, 185, 30, 10);    // stage y 285..295
    // A transparent layer in front, as the day screen's swipe layer: it takes touches only, so a
    // tap still reaches the link under it over the link's whole area.
    auto* layer = stage.add<Rect>(300, 200);
    layer->setPosition(0, 100);
    layer->setAlpha(0);
    layer->setHitTestable(true);
    layer->addTouchListener([](const TouchEvent&) { return true; });
    auto* link = scroll->add<Rect>(60, 14);
    link->setPosition(150, 100); // stage (150..210, 200..214), centre y 207
    int linkTaps = 0;
    link->addTapListener([&](const TapEvent&) { return ++linkTaps > 0; });

    host.tap(180, 188); // 12 above the link's picture, inside its area
    EXPECT_EQ(linkTaps, 1);
    host.tap(180, 182); // outside it
    EXPECT_EQ(linkTaps, 1);
    // The layer holds the controls' centres: no cut between them.
    EXPECT_DOUBLE_EQ(areaOf(layer).height(), 200);
    EXPECT_DOUBLE_EQ(areaOf(link).height(), 48);

    layer->removeSelf();
    EXPECT_EQ(tapAt(112, 143), "inside"); // in its area, over the scroll view it lies in
    // The edge control's area would reach 266..314; the view ends at 300.
    const Bounds e = areaOf(edge);
    EXPECT_DOUBLE_EQ(e.yMin, 266);
    EXPECT_DOUBLE_EQ(e.yMax, 300);
    EXPECT_EQ(tapAt(112, 298), "edge");
    EXPECT_EQ(tapAt(112, 305), "");
    // A control scrolled mostly out of the view lies on the view still: the part of its area
    // left in the view is its own, and the view keeps all of its own.
    auto* below = control(*scroll, "below", 150, 195, 60, 20); // stage y 295..315, centre 305
    EXPECT_DOUBLE_EQ(areaOf(below).yMin, 281);
    EXPECT_DOUBLE_EQ(areaOf(below).yMax, 300);
    EXPECT_DOUBLE_EQ(areaOf(scroll).height(), 200);
    below->removeSelf();
    // Scrolled out of the view, it has no area at all.
    scroll->scrollToY(-300);
    EXPECT_TRUE(areaOf(inside).empty);
    EXPECT_EQ(tapAt(112, 143), "");
}

// The header's back arrow under the edge of the logo, as on the day screen: the arrow's release
// hides it (the next screen does not show it), and the tap that follows still belongs to the
// arrow's area, so the logo behind the finger does not act too.
TEST_F(TargetFixture, ATapGoesWhereTheFingerLiftedNotWhereTheTouchsEndLeftThings) {
    auto* arrow = stage.add<Rect>(44, 54);
    arrow->setPosition(10, 10);
    arrow->addTouchListener([this, arrow](const TouchEvent& e) {
        if (e.phase == TouchPhase::ended) {
            seen.push_back("arrow");
            arrow->setTouchable(false);
        }
        return true;
    });
    auto* logo = stage.add<Rect>(245, 62);
    logo->setPosition(35, 12);
    int logoTaps = 0;
    logo->addTapListener([&](const TapEvent&) { return ++logoTaps > 0; });
    EXPECT_EQ(tapAt(45, 37), "arrow");
    EXPECT_EQ(logoTaps, 0);
    EXPECT_EQ(tapAt(45, 37), "") << "the arrow is gone";
    EXPECT_EQ(logoTaps, 1) << "and the logo answers there now";
}

TEST_F(TargetFixture, TheDumpWritesTheAreaOfEachObjectThatTakesTouches) {
    auto* icon = control(stage, "icon", 100, 100, 30, 30);
    auto* picture = stage.add<Rect>(30, 30);
    picture->setName("picture");
    picture->setPosition(200, 100);
    const nlohmann::json tree = dumpTree(stage);
    bool sawIcon = false;
    for (const auto& child : tree["children"]) {
        if (child["key"] == "icon") {
            sawIcon = true;
            EXPECT_EQ(
                child["target"],
                (nlohmann::json{{"x", 91.0}, {"y", 91.0}, {"width", 48.0}, {"height", 48.0}}));
            EXPECT_EQ(child["bounds"]["width"], 30.0);
        }
        if (child["key"] == "picture") {
            EXPECT_FALSE(child.contains("target"));
        }
    }
    EXPECT_TRUE(sawIcon);
    EXPECT_NE(icon, nullptr);
}
