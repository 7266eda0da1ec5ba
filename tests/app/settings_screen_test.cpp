/*
 * Runs the app headless with different reader settings and checks the effect of text scale, theme,
 * reduced motion and reminder time. Each test passes its settings as "name=value" lines to start,
 * moves to a day and then measures the result. The layout checks work on the JSON dump of the
 * display tree: named finds a node, collectTexts and boxOf turn nodes into rectangles, and apart
 * compares two of them. The theme check reads rendered pixels instead, and the motion check
 * watches the live scenes frame by frame.
 */
#include "app/app_context.h"
#include "app/headless_session.h"
#include "app/navigation.h"
#include "app/palette.h"
#include "app/push_start_up.h"
#include "platform/runtime.h"
#include "platform/snapshot.h"
#include "quillet/line_layout.h"
#include "screen_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Holds edges instead of position and size, so that overlap tests are plain comparisons; what
// labels the box in failure messages.
struct Box {
    std::string what;
    double left, top, right, bottom;
};

// Searches depth first, the node itself before its children, and returns null if nothing matches.
// The result points into the tree passed in, so the caller must keep that tree in a variable for
// as long as the pointer is used.
const json* named(const json& node, const std::string& name) {
    if (node.value("key", "") == name) {
        return &node;
    }
    if (!node.contains("children")) {
        return nullptr;
    }
    for (const json& child : node["children"]) {
        if (const json* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

Box boxOf(const json& node) {
    const json& b = node["bounds"];
    const double x = b["x"], y = b["y"], w = b["width"], h = b["height"];
    // The label is the text if there is one, otherwise the key, otherwise the type. With x 10 and
    // w 30 the right edge is 40.
    return {node.value("text", node.value("key", node.value("type", ""))), x, y, x + w, y + h};
}

// The visible texts (and the bible icon) under a node, by their bounds in the dump.
void collectTexts(const json& node, std::vector<Box>& out) {
    // Returning here drops the whole subtree, so a visible child of a hidden group is not
    // collected. A node without these fields counts as visible and opaque.
    if (!node.value("visible", true) || node.value("alpha", 1.0) == 0) {
        return;
    }
    const std::string type = node.value("type", "");
    if ((type == "text" || type == "wrappedText") && !node.value("text", "").empty()) {
        out.push_back(boxOf(node));
    }
    if (node.value("key", "") == "bibleIcon") {
        out.push_back(boxOf(node));
    }
    if (!node.contains("children")) {
        return;
    }
    for (const json& child : node["children"]) {
        collectTexts(child, out);
    }
}

// Two texts that do not overlap; pieces of one line follow each other.
bool apart(const Box& a, const Box& b) {
    // Separation along one axis is enough. The slack forgives half a unit of overlap: a right edge
    // at 100.4 and a left edge at 100 still count as apart, 100.6 and 100 do not.
    constexpr double slack = 0.5;
    return a.right <= b.left + slack || b.right <= a.left + slack || a.bottom <= b.top + slack ||
           b.bottom <= a.top + slack;
}

class SettingsScreenTest : public ::testing::Test {
  protected:
    // An empty readerSettings string starts the app without any reader setting, which the tests
    // use as the normal case to compare with.
    void start(const std::string& readerSettings, const std::string& language = "fr",
               const std::string& device = "android-16x9") {
        session.reset(); // one session at a time: the last one goes before the next starts
        app::HeadlessSessionOptions options;
        options.device = device;
        options.language = language;
        options.readerSettings = readerSettings;
        session = std::make_unique<app::HeadlessSession>(options);
        ASSERT_TRUE(session->ok());
    }
    void TearDown() override { session.reset(); }
    void openDay(int dayNo) {
        session->open(app::sceneCalendarSingle, "slideLeft", 500, {{"dayNo", dayNo}});
    }
    // The texts of the day's full page, and the page's own bounds.
    std::vector<Box> pageTexts(Box& area) {
        // The dump is held in a local because tab points into it. The boxes own their strings and
        // stay valid after the return.
        const json tree = session->host().tree();
        const json* tab = named(tree, "tab0");
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void. If
        // the page is missing, area is left as the caller set it.
        EXPECT_NE(tab, nullptr);
        std::vector<Box> texts;
        if (tab) {
            area = boxOf(*tab);
            collectTexts(*tab, texts);
        }
        return texts;
    }
    double articleHeight() {
        const json tree = session->host().tree();
        const json* article = named(tree, "article");
        return article ? boxOf(*article).bottom - boxOf(*article).top : 0;
    }

    std::unique_ptr<app::HeadlessSession> session;
};

// Each language is laid out twice, first at normal size and then at double size, and the second
// layout is judged against the first. Besides growing, the large text must stay within the sides
// of the page and no two pieces may overlap.
TEST_F(SettingsScreenTest, DoubleTextOnTheSmallPhoneBreaksAnewWithNothingOutsideOrOverlapping) {
    for (const char* language : {"fr", "en"}) {
        SCOPED_TRACE(language);
        start("", language, "iphone-3x2");
        openDay(12);
        // Height, text count and footer are taken now, because the next start destroys this
        // session.
        const double normalHeight = articleHeight();
        Box area{};
        const size_t normalCount = pageTexts(area).size();
        const json before = session->host().tree();
        ASSERT_NE(named(before, "footerGroup"), nullptr);
        const json footer = *named(before, "footerGroup");

        start("textScale=200\n", language, "iphone-3x2");
        openDay(12);
        // Twice the size: the lines break anew, so there are more of them and the page is longer.
        EXPECT_GT(articleHeight(), 1.8 * normalHeight);
        const std::vector<Box> texts = pageTexts(area);
        EXPECT_GT(texts.size(), normalCount);
        constexpr double slack = 0.5;
        ASSERT_FALSE(texts.empty());
        // Only the sides are checked: the page may grow downwards as the text gets larger.
        for (const Box& t : texts) {
            EXPECT_GE(t.left, area.left - slack) << t.what;
            EXPECT_LE(t.right, area.right + slack) << t.what;
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a text with itself; 4 texts give
            // 6 comparisons.
            for (size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_TRUE(apart(texts[i], texts[j]))
                    << '"' << texts[i].what << "\" overlaps \"" << texts[j].what << '"';
            }
        }
        // The header and footer keep their sizes.
        const json after = session->host().tree();
        ASSERT_NE(named(after, "footerGroup"), nullptr);
        // Compares the whole bounds object, so the footer may neither move nor change its size.
        EXPECT_EQ((*named(after, "footerGroup"))["bounds"], footer["bounds"]);
    }
}

TEST_F(SettingsScreenTest, DarkThemeSetsTheArticleOnADarkGroundInLightText) {
    start("theme=dark\n");
    openDay(12);
    app::currentDayScreen(session->context())->showTabByIndex(1); // the article alone, from the top
    session->host().settle();
    const json tree = session->host().tree();
    const json* article = named(tree, "article");
    ASSERT_NE(article, nullptr);
    const Box box = boxOf(*article);
    const platform::Frame frame = session->host().render(2);
    // The frame is rendered at two pixels per unit, so coordinates are doubled: the point (10.5,
    // 20) is pixel (21, 40). A change of the render scale must be made here too.
    const auto at = [&frame](double x, double y) { return frame.pixel(int(x * 2), int(y * 2)); };
    // Channels run from 0 to 1 and are compared on the 0 to 255 scale. A channel of 0.1 becomes 26
    // (25.5 rounded), which is 4 away from 0x16, or 22, and passes with a tolerance of 6.
    const auto near = [](platform::Color c, int r, int g, int b, int tolerance) {
        return std::abs(std::lround(c.r * 255) - r) <= tolerance &&
               std::abs(std::lround(c.g * 255) - g) <= tolerance &&
               std::abs(std::lround(c.b * 255) - b) <= tolerance;
    };
    // The ground left of the text, inside the page.
    const platform::Color ground = at(box.left - 10, box.top + 10);
    EXPECT_TRUE(near(ground, 0x16, 0x16, 0x16, 6))
        << ground.r * 255 << " " << ground.g * 255 << " " << ground.b * 255;

    // The brightest pixel of the first body line is the body colour.
    std::vector<Box> texts;
    collectTexts(*article, texts);
    ASSERT_FALSE(texts.empty());
    const Box& line = texts.front();
    // Smoothed glyph edges blend text and ground colours, so a single sampled point proves little.
    // On a dark ground the brightest pixel is the one closest to the pure text colour.
    platform::Color brightest{0, 0, 0, 1};
    // Half a unit is one pixel at this render scale, so the scan does not step over pixels.
    for (double y = line.top; y < line.bottom; y += 0.5) {
        for (double x = line.left; x < line.right; x += 0.5) {
            const platform::Color c = at(x, y);
            if (c.r + c.g + c.b > brightest.r + brightest.g + brightest.b) {
                brightest = c;
            }
        }
    }
    EXPECT_TRUE(near(brightest, 0xe6, 0xe6, 0xe6, 10))
        << brightest.r * 255 << " " << brightest.g * 255 << " " << brightest.b * 255;
}

TEST_F(SettingsScreenTest, ReducedMotionOpensADayWithoutSlideFrames) {
    // The run with normal motion is the control: it must see a slide, which proves that the
    // detection below works before the reduced run is expected to show none.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        start(reduced ? "reduceMotion=on\n" : "");
        platform::DisplayObject* square = apptest::findByName(platform::stage(), "dateSquare");
        ASSERT_NE(square, nullptr);
        const platform::Bounds b = square->contentBounds();
        // No settle after the tap, since that would run through the transition before its frames
        // could be looked at.
        session->host().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        bool slid = false;
        bool faded = false;
        double spent = 0;
        // The 2000 ms cap ends the loop even if the transition never finishes.
        while (platform::scenes().inTransition() && spent < 2000) {
            for (const char* name : {app::sceneHome, app::sceneCalendarSingle}) {
                platform::Scene* scene = platform::scenes().scene(name);
                if (scene && scene->view()->isVisible()) {
                    // Both flags accumulate over all frames: one frame with a shifted scene is
                    // enough to count as a slide, one with partial alpha as a fade.
                    slid = slid || scene->view()->x() != 0;
                    faded = faded || (scene->view()->alpha() > 0 && scene->view()->alpha() < 1);
                }
            }
            // The frame's bottom band stands lowered or raised, never between.
            const platform::DisplayObject* band =
                session->context().hud->item("overlay", "bottomBorder");
            const double ch = session->context().settings.ch;
            slid = slid || (band->y() != ch && band->y() != ch + 50);
            session->host().advance(platform::frameMs);
            spent += platform::frameMs;
        }
        session->host().settle();
        EXPECT_EQ(app::currentSceneName(session->context()), app::sceneCalendarSingle);
        EXPECT_EQ(slid, !reduced);
        if (!reduced) {
            continue;
        }
        EXPECT_TRUE(faded);
        // Time is counted in whole frames, so the 100 ms allowed for the fade gets two frames of
        // tolerance.
        EXPECT_LE(spent, 100 + 2 * platform::frameMs);
        // A swipe still changes the day.
        const int before = app::currentDayScreen(session->context())->dayNo();
        // The finger goes from x 250 to x 50, and this leftward swipe leads to the following day.
        // Reduced motion must not switch the gesture off.
        session->host().drag(250, 300, 50, 300, 200, 10);
        session->host().settle();
        ASSERT_NE(app::currentDayScreen(session->context()), nullptr);
        EXPECT_EQ(app::currentDayScreen(session->context())->dayNo(), before + 1);
    }
}

TEST_F(SettingsScreenTest, ThePushMenuDeliversTheNextReminderWhichOpensItsDay) {
    start("reminder=07:30\n");
    platform::Runtime& runtime = platform::runtime();
    // Adds the menu entry that is run by name below.
    app::addPushMenu(runtime);
    ASSERT_EQ(runtime.reminders().list().size(), 40u); // days 11 to 50; day 10's 07:30 is past
    // The front of the list is the next one due, and its payload carries the day that delivery
    // will open.
    EXPECT_EQ(runtime.reminders().list().front().payload, (json{{"dayNo", 11}}));
    ASSERT_TRUE(runtime.runMenuEntry("Push", "Deliver the next reminder"));
    session->host().settle();
    ASSERT_NE(app::currentDayScreen(session->context()), nullptr);
    EXPECT_EQ(app::currentDayScreen(session->context())->dayNo(), 11);
    // Delivering a reminder takes it off the list, so 40 becomes 39.
    EXPECT_EQ(runtime.reminders().list().size(), 39u);
}

} // namespace
