/*
 * Builds small scenes on a headless host's stage and checks what comes out: pixels of rendered
 * frames, saved pictures, the dumped object tree, and the effects of touches and typing. Objects
 * are placed in content units while frames are read in device pixels, so at scale 2 the point (60,
 * 45) is pixel (120, 90). Colours are compared within a tolerance, and text is judged by counting
 * dark pixels, since single glyph pixels are unreliable. Picture files go to a temporary folder.
 */
#include "platform/button.h"
#include "platform/headless_host.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/shapes.h"
#include "platform/temporary_folder.h"
#include "platform/text.h"
#include "platform/text_field.h"
#include "support/contrast.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The save is checked with EXPECT because ASSERT returns without a value, and this function must
// return the path.
std::string writePicture(const TemporaryFolder& dir, const char* name, int size, QColor color) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(color);
    const std::string path = dir.path() + "/" + name;
    EXPECT_TRUE(img.save(QString::fromStdString(path)));
    return path;
}

// Alpha is compared too. The default tolerance is about 5 steps of 255, enough for eight-bit
// rounding: 0.494 stored as 126 comes back as 0.4941.
bool near(const Color& a, const Color& b, double tolerance = 0.02) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Takes device pixels, with x1 and y1 left out. It looks at red alone, so pure blue or green
// counts as dark while red and white do not.
int darkPixels(const Frame& f, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += f.pixel(x, y).r < 0.5 ? 1 : 0;
        }
    }
    return n;
}

// gtest builds a new fixture for each test, so no scene carries over. The host is declared first
// because the stage reference points into its runtime.
struct RenderFixture : ::testing::Test {
    HeadlessHost host{displayMetricsFor(640, 960)};
    Stage& stage = host.runtime().stage();
    const TemporaryFolder dir{"lentcal-render"};
};

} // namespace

TEST_F(RenderFixture, SmallSceneRendersToPngWithItsColoursAndText) {
    auto* frame = stage.add<Rect>(100, 50, Color{0.494, 0.161, 0.537, 1});
    frame->setPosition(10, 20);
    auto* faded = stage.add<Rect>(40, 40, Color{0, 0, 1, 1});
    faded->setPosition(200, 200);
    faded->setAlpha(0.5);
    auto* hidden = stage.add<Rect>(40, 40, Color{0, 0, 0, 1});
    hidden->setPosition(200, 300);
    hidden->setVisible(false);
    auto* text = stage.add<Text>("Mercredi des Cendres", "Roboto-Bold.ttf", 16);
    text->setPosition(20, 400);
    // First column past the text in device pixels, with 2 spare for soft glyph edges. A text 150
    // units wide would give 2 * (20 + 150) + 2 = 342.
    const int textEnd = int(2 * (20 + text->width())) + 2;

    const std::string path = dir.path() + "/scene.png";
    ASSERT_TRUE(host.renderPng(path, 2));
    QImage png(QString::fromStdString(path));
    ASSERT_EQ(png.width(), 640);
    ASSERT_EQ(png.height(), 960);

    const Frame f = host.render(2);
    EXPECT_TRUE(near(f.pixel(2 * 60, 2 * 45), {0.494, 0.161, 0.537, 1}));
    EXPECT_TRUE(near(f.pixel(2 * 5, 2 * 45), {1, 1, 1, 1})); // the white background
    // Blue at alpha 0.5 over white: red and green become 0.5 * 0 + 0.5 * 1 = 0.5, and blue stays
    // 1.
    EXPECT_TRUE(near(f.pixel(2 * 220, 2 * 220), {0.5, 0.5, 1, 1}));
    // The hidden rectangle would have made this pixel black.
    EXPECT_TRUE(near(f.pixel(2 * 220, 2 * 320), {1, 1, 1, 1}));
    // The text leaves dark pixels in its box and none beside it.
    EXPECT_GT(darkPixels(f, 2 * 20, 2 * 400, textEnd, 2 * 420), 200);
    EXPECT_EQ(darkPixels(f, textEnd, 2 * 400, 640, 2 * 420), 0);
    EXPECT_EQ(QColor(png.pixel(2 * 60, 2 * 45)).name(),
              QColor::fromRgbF(0.494f, 0.161f, 0.537f).name());
}

TEST_F(RenderFixture, TranslucentFramePixelsComeStraightNotPremultiplied) {
    // Over an opaque background the blend would end at alpha 1, and straight could not be told
    // from premultiplied.
    host.runtime().setBackground({1, 1, 1, 0});
    auto* half = stage.add<Rect>(40, 40, Color{0.2, 0.4, 0.6, 1});
    half->setAlpha(0.5);
    auto* faint = stage.add<Rect>(40, 40, Color{1, 0.5, 0, 0.1});
    faint->setPosition(100, 0);
    const Frame f = host.render(2);
    // Premultiplied values would read 0.1, 0.2, 0.3 here.
    EXPECT_TRUE(near(f.pixel(20, 20), {0.2, 0.4, 0.6, 0.5}));
    // At alpha 0.1 a premultiplied eight-bit channel has only about 26 steps, so turning it back
    // to a straight one is coarser and needs the wider tolerance.
    EXPECT_TRUE(near(f.pixel(220, 20), {1, 0.5, 0, 0.1}, 0.05));
    EXPECT_TRUE(near(f.pixel(400, 400), {0, 0, 0, 0}));
    // Opaque pixels too, wherever they fall in the frame's bytes (its last ones included).
    auto* corner = stage.add<Rect>(40, 40, Color{0.9, 0.3, 0.1, 1});
    // The square reaches (340, 500), past the 320 by 480 stage, so it covers the bottom right
    // corner.
    corner->setPosition(300, 460);
    const Frame odd = host.render(1.01);
    // Guards the premise of the case: the last pixels must fall in an incomplete run of 256.
    ASSERT_EQ(odd.width * odd.height % 256 != 0, true);
    EXPECT_TRUE(near(odd.pixel(odd.width - 1, odd.height - 1), {0.9, 0.3, 0.1, 1}));
    EXPECT_TRUE(near(odd.pixel(odd.width - 12, odd.height - 12), {0.9, 0.3, 0.1, 1}));
    // A saved frame keeps the same straight colours.
    const std::string path = dir.path() + "/translucent.png";
    ASSERT_TRUE(saveFrame(f, path));
    const QImage png(QString::fromStdString(path));
    // 0.5 * 255 = 127.5 may round either way. Red is 0.2 * 255 = 51, where a premultiplied value
    // would be about 26.
    EXPECT_NEAR(png.pixelColor(20, 20).alpha(), 128, 1);
    EXPECT_NEAR(png.pixelColor(20, 20).red(), 51, 2);
}

// Frames of one size follow one another in the same pages: each starts clear, and a frame still
// held keeps its own pixels while the next is made.
TEST_F(RenderFixture, FramesInARowStartClearAndKeepTheirOwnPixels) {
    host.runtime().setBackground({1, 1, 1, 0});
    auto* square = stage.add<Rect>(40, 40, Color{1, 0, 0, 1});
    // Kept only to compare addresses once the frame has gone; it is not read through.
    const void* pagesOfFirst = nullptr;
    {
        const Frame first = host.render(2);
        ASSERT_TRUE(near(first.pixel(20, 20), {1, 0, 0, 1}));
        pagesOfFirst = first.rgba.data();
    }
    // With the square gone, red at this spot could come only from what the reused pages held
    // before.
    square->removeSelf();
    const Frame clear = host.render(2);
    EXPECT_EQ(clear.rgba.data(), pagesOfFirst); // the pages of the frame that went
    EXPECT_TRUE(near(clear.pixel(20, 20), {0, 0, 0, 0}));
    stage.add<Rect>(40, 40, Color{0, 0, 1, 1});
    const Frame held = host.render(2);
    EXPECT_NE(held.rgba.data(), clear.rgba.data());
    EXPECT_TRUE(near(held.pixel(20, 20), {0, 0, 1, 1}));
    EXPECT_TRUE(near(clear.pixel(20, 20), {0, 0, 0, 0}));
    const Frame smaller = host.render(1); // another size: pages of its own
    // Half the scale gives a quarter of the bytes: 320 * 480 * 4 = 614400 against 640 * 960 * 4 =
    // 2457600.
    EXPECT_EQ(smaller.rgba.size(), clear.rgba.size() / 4);
    EXPECT_TRUE(near(smaller.pixel(10, 10), {0, 0, 1, 1}));
    EXPECT_TRUE(near(smaller.pixel(100, 100), {0, 0, 0, 0}));
}

TEST_F(RenderFixture, ImagesPickTheirVariantAndKeepTheirContentSize) {
    const std::string plain = writePicture(dir, "dot.png", 10, Qt::red);
    // The variant differs in colour as well as size, so a drawn pixel tells which file was used.
    writePicture(dir, "dot@2x.png", 20, Qt::blue);
    const std::string lone = writePicture(dir, "lone.png", 8, Qt::green);
    auto* dot = stage.add<Image>(plain);
    EXPECT_EQ(dot->width(), 10);
    EXPECT_EQ(dot->loadedPath(), dir.path() + "/dot@2x.png");
    // No @2x file lies beside this one, so the named file itself is loaded, and the given size
    // wins over its 8 by 8 pixels.
    auto* sized = stage.add<Image>(lone, 30, 15);
    sized->setPosition(50, 0);
    EXPECT_EQ(sized->width(), 30);
    EXPECT_EQ(sized->loadedPath(), lone);
    const Frame f = host.render(2);
    EXPECT_TRUE(near(f.pixel(10, 10), {0, 0, 1, 1}));
    // Content point (78, 13) is near the far corner of the stretched picture; at 8 units wide it
    // would have ended at x 58.
    EXPECT_TRUE(near(f.pixel(2 * 78, 2 * 13), {0, 1, 0, 1}));
    platform::LogCapture capture;
    // The echo is off just while the expected failure is logged; the capture receives the line all
    // the same.
    platform::setLogEcho(false);
    auto* missing = stage.add<Image>(dir.path() + "/absent.png");
    platform::setLogEcho(true);
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_TRUE(capture.contains("absent.png"));
}

TEST_F(RenderFixture, CachedGroupsLookTheSameAndFollowChanges) {
    auto* g = stage.add<Group>();
    auto* r = g->add<Rect>(50, 50, Color{1, 0, 0, 1});
    g->add<Text>("Carême", "Roboto-Medium.ttf", 12)->setPosition(0, 60);
    g->setPosition(30, 30);
    RenderOptions plain;
    plain.itemCaching = false;
    const Frame direct = renderFrame(host.runtime(), plain);
    g->setCacheAsImage(true);
    const Frame cached = renderFrame(host.runtime());
    EXPECT_TRUE(near(cached.pixel(2 * 50, 2 * 50), direct.pixel(2 * 50, 2 * 50)));
    // This area lies below the square and holds only the text. Glyph edges may blend slightly
    // differently through the picture, hence the allowance of 20 pixels.
    EXPECT_NEAR(darkPixels(cached, 60, 170, 200, 200), darkPixels(direct, 60, 170, 200, 200), 20);
    r->setFillColor({0, 1, 0, 1}); // a child's change drops the picture
    EXPECT_TRUE(near(renderFrame(host.runtime()).pixel(2 * 50, 2 * 50), {0, 1, 0, 1}));
}

namespace {

// An app whose screen is one cached group: a picture with a band across it.
struct CachedGroupApp : AppDelegate {
    explicit CachedGroupApp(std::string file) : picture(std::move(file)) {}
    void start(Runtime& runtime) override {
        group = runtime.stage().add<Group>();
        group->add<Image>(picture);
        // The band is centred: (64 - 8) / 2 = 28 units lie above it and below it.
        group->add<Rect>(64, 8, Color{0.494, 0.161, 0.537, 1})->setPosition(0, 28);
        group->setPosition(10, 20);
        group->setCacheAsImage(true);
    }
    std::string picture;
    // Null until start() has run.
    Group* group = nullptr;
};

} // namespace

// A host's first frame draws the cached group straight, the next one makes its picture and draws
// from it: the two frames are the same to the pixel.
TEST(FirstFrame, CachedGroupsAreDrawnStraightThenFromTheirPicture) {
    const TemporaryFolder dir{"lentcal-first-frame"};
    CachedGroupApp app(writePicture(dir, "photo.png", 64, QColor(60, 120, 200)));
    // Declared after the app, so it is destroyed first and does not outlive the app it runs.
    HeadlessHost host{displayMetricsFor(640, 960)};
    host.start(app);
    ASSERT_NE(app.group, nullptr);
    const Frame first = host.render(2);
    EXPECT_EQ(app.group->renderCache(), nullptr);
    const Frame second = host.render(2);
    EXPECT_NE(app.group->renderCache(), nullptr);
    // Pixel (24, 44) is (2, 2) inside the group, on the photo and above the band.
    EXPECT_TRUE(
        near(second.pixel(2 * 10 + 4, 2 * 20 + 4), {60 / 255.0, 120 / 255.0, 200 / 255.0, 1}));
    EXPECT_TRUE(first.rgba == second.rgba);
}

TEST_F(RenderFixture, SavesAGroupAsPngAndJpeg) {
    auto* g = stage.add<Group>();
    g->setPosition(100, 100);
    g->add<Rect>(24, 14, Color{0, 0, 0, 1});
    // Leaves a black border 2 units wide on each side, as 24 - 20 and 14 - 10 are both 4.
    g->add<Rect>(20, 10, Color{1, 1, 1, 1})->setPosition(2, 2);
    const std::string png = dir.path() + "/mask.png";
    const std::string jpg = dir.path() + "/mask.jpg";
    // The picture takes the group's own bounds, so its place at (100, 100) adds no margin: 24 by
    // 14 here, 48 by 28 at scale 2.
    ASSERT_TRUE(saveObjectImage(g, png));
    ASSERT_TRUE(saveObjectImage(g, jpg, 2));
    QImage a(QString::fromStdString(png));
    QImage b(QString::fromStdString(jpg));
    EXPECT_EQ(a.size(), QSize(24, 14));
    EXPECT_EQ(b.size(), QSize(48, 28));
    EXPECT_EQ(QColor(a.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(a.pixel(12, 7)), QColor(Qt::white));
    // JPEG is lossy, so nearly white is enough.
    EXPECT_GT(qGray(b.pixel(24, 14)), 240);
}

TEST_F(RenderFixture, TreeDumpNamesTypesTextsFilesAndBounds) {
    auto* g = stage.add<Group>();
    g->setName("header");
    g->setPosition(10, 20);
    auto* t = g->add<Text>("Info", "Roboto-Medium.ttf", 12);
    t->setName("label");
    const nlohmann::json tree = host.tree();
    // Index 1, because another child already stands first on the stage.
    const nlohmann::json& header = tree["children"][1];
    EXPECT_EQ(header["key"], "header");
    EXPECT_EQ(header["type"], "group");
    EXPECT_EQ(header["children"][0]["text"], "Info");
    // Bounds are given on the stage: the label has no position of its own, so 10 and 20 come from
    // its group.
    EXPECT_EQ(header["children"][0]["bounds"]["x"], 10);
    EXPECT_EQ(header["children"][0]["bounds"]["y"], 20);
    EXPECT_EQ(header["children"][0]["visible"], true);
    // A text is read as itself; a group has no role and nothing to say.
    EXPECT_EQ(header["children"][0]["key"], "label");
    EXPECT_EQ(header["children"][0]["role"], "text");
    EXPECT_EQ(header["children"][0]["name"], "Info");
    EXPECT_FALSE(header.contains("role"));
    EXPECT_FALSE(header.contains("name"));
    EXPECT_FALSE(header.contains("touchable"));
    t->setAccessible(AccessibleRole::link, "Informations");
    t->addTapListener([](const TapEvent&) { return true; });
    // Hiding a group from readers marks it in the dump; the group and its children are still
    // listed.
    g->setHiddenFromReaders(true);
    const nlohmann::json after = host.tree()["children"][1];
    EXPECT_EQ(after["children"][0]["role"], "link");
    EXPECT_EQ(after["children"][0]["name"], "Informations");
    EXPECT_EQ(after["children"][0]["touchable"], true);
    EXPECT_EQ(after["hiddenFromReaders"], true);
}

TEST_F(RenderFixture, ButtonActsOnReleaseInsideAndTextFieldTakesNumbers) {
    int released = 0;
    ButtonOptions options;
    options.label = "Give";
    options.onRelease = [&](const TouchEvent&) { ++released; };
    auto* button = stage.add<Button>(options);
    button->setPosition(10, 10);
    EXPECT_EQ(button->width(), defaultButtonWidth);
    host.touch(TouchPhase::began, 20, 20);
    EXPECT_TRUE(button->isPressed());
    host.touch(TouchPhase::moved, 300, 300); // off the button: released there, no action
    EXPECT_FALSE(button->isPressed());
    host.touch(TouchPhase::ended, 300, 300);
    EXPECT_EQ(released, 0);
    host.tap(50, 30);
    EXPECT_EQ(released, 1);

    auto* field = stage.add<TextField>(100, 30);
    field->setPosition(10, 100);
    std::vector<std::string> phases;
    field->setUserInputListener(
        [&](const UserInputEvent& e) { phases.push_back(e.phase + ":" + e.text); });
    host.tap(20, 110);
    EXPECT_TRUE(field->hasFocus());
    // Five characters arrive but four edits are reported, since the tab changes nothing.
    host.typeText("1,\t5€");
    // The backspace removes the euro sign whole, all three of its UTF-8 bytes, and the newline
    // submits.
    host.typeText("\b\n");
    host.runtime().setKeyboardFocus(nullptr);
    EXPECT_EQ(field->text(), "1,5") << "kept as typed; the tab types nothing; \\b takes the euro";
    EXPECT_EQ(phases.front(), "began:");
    EXPECT_EQ(phases[1], "editing:1");
    EXPECT_EQ(phases[2], "editing:1,");
    EXPECT_EQ(phases[3], "editing:1,5");
    EXPECT_EQ(phases[phases.size() - 4], "editing:1,5\xE2\x82\xAC");
    EXPECT_EQ(phases[phases.size() - 3], "editing:1,5");
    EXPECT_EQ(phases[phases.size() - 2], "submitted:1,5");
    EXPECT_EQ(phases.back(), "ended:1,5");
}

TEST_F(RenderFixture, ATextFieldsBorderAndHintReadOnItsWhiteBox) {
    auto* field = stage.add<TextField>(200, 42);
    field->setPosition(10, 100);
    field->setPlaceholder("35");
    auto rgb = [](const Frame& f, int x, int y) {
        const Color c = f.pixel(x, y);
        return qRgb(int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                    int(std::lround(c.b * 255)));
    };
    // The ink of the text at the field's left: its pixel that stands out most from the box.
    auto ink = [&](const Frame& f, QRgb ground) {
        // Equal colours have the ratio 1, so an area without ink yields 1 and fails the check on
        // the hint.
        double strongest = 1;
        // Stays 4 units inside the left edge and 5 inside the top and bottom, so the border is not
        // taken for ink.
        for (int y = 2 * 105; y < 2 * 137; ++y) {
            for (int x = 2 * 14; x < 2 * 40; ++x) {
                strongest = std::max(strongest, contrastRatio(rgb(f, x, y), ground));
            }
        }
        return strongest;
    };
    const Frame empty = renderFrame(host.runtime());
    const QRgb inside = rgb(empty, 2 * 150, 2 * 110);
    EXPECT_EQ(inside, qRgb(255, 255, 255));
    EXPECT_GE(contrastRatio(rgb(empty, 2 * 100, 2 * 100), inside), 3) << "the border";
    const double hint = ink(empty, inside);
    EXPECT_GE(hint, 4.5);
    // Typed text is black, well apart from the hint.
    field->setText("35");
    // The same two digits are drawn as in the hint, so the difference comes from the colour and
    // not from the shapes.
    EXPECT_GT(ink(renderFrame(host.runtime()), inside), hint + 5);
}
