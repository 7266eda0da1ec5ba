/*
 * Runs the display helpers against a headless host and temporary resource and cache folders, then
 * inspects the resulting stage objects, files and log lines. A test puts any pictures it needs
 * into the folders, creates a host for a given screen, and calls the helpers, which find the stage
 * and its metrics through that host. Time moves only when a test advances the host, so fades can
 * be checked at exact moments. The size list has a test of its own, outside the shared fixture,
 * because it needs new folders for every case.
 */
#include "platform/device.h"
#include "platform/headless_host.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/shapes.h"
#include "platform/text.h"
#include "tovik/display_helpers.h"
#include "tovik/files.h"
#include "tovik/temp_roots.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

using platform::BaseDirectory;
using platform::HeadlessHost;

namespace {

// A picture of w x h pixels in one colour.
void writePng(const std::filesystem::path& path, int w, int h, Qt::GlobalColor color) {
    // QImage::save does not create folders, so they must exist first.
    std::filesystem::create_directories(path.parent_path());
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    // A failed ASSERT returns from this function only; the calling test carries on.
    ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
}

// Gives a test temporary roots holding the shipped _ui and fonts folders, which the placeholder
// picture and its label need. The members are built before the constructor body, so roots is ready
// for the copying. Log echo is off for the life of the fixture, and the destructor turns it on
// again.
class DisplayHelpers : public ::testing::Test {
  protected:
    DisplayHelpers() {
        platform::setLogEcho(false);
        for (const char* folder : {"_ui", "fonts"}) {
            std::filesystem::copy(std::string(LENTCAL_RESOURCES_DIR) + "/" + folder,
                                  roots.path(BaseDirectory::resources, folder));
        }
    }
    ~DisplayHelpers() override { platform::setLogEcho(true); }
    TempRoots roots;
    platform::LogCapture log;
};

} // namespace

TEST_F(DisplayHelpers, AnchorsByReferencePointName) {
    HeadlessHost host(platform::displayMetricsFor(640, 960));
    auto* r = host.runtime().stage().add<platform::Rect>(40, 20);
    r->setAnchor(0.5, 1);
    // A single side changes one axis only: x becomes 0 and y keeps the 1 set above.
    tovik::anchor(r, "Left");
    EXPECT_EQ(r->anchorX(), 0);
    EXPECT_EQ(r->anchorY(), 1);
    tovik::anchor(r, "middle");
    EXPECT_EQ(r->anchorX(), 0.5);
    EXPECT_EQ(r->anchorY(), 0.5);
    r->setPosition(50, 60);
    // Also moves the object to the origin, so its bottom right corner leaves (50, 60) and lands on
    // (0, 0).
    tovik::anchorZero(r, "BottomRightReferencePoint");
    EXPECT_EQ(r->contentBounds().xMax, 0);
    EXPECT_EQ(r->contentBounds().yMax, 0);
    tovik::anchor(nullptr, "Left"); // no object, nothing happens
}

TEST_F(DisplayHelpers, PercentagesOfTheContentArea) {
    HeadlessHost host(platform::displayMetricsFor(640, 1136)); // 320 x 568
    EXPECT_EQ(tovik::percentOfScreenWidth("100%"), 320);
    EXPECT_EQ(tovik::percentOfScreenWidth("250"), 250);
    // 33% of 320 is 105.6, rounded to 106; the true passed for the height below asks for the
    // unrounded value.
    EXPECT_EQ(tovik::percentOfScreenWidth("33%"), 106);
    EXPECT_EQ(tovik::percentOfScreenHeight("50%"), 284);
    EXPECT_EQ(tovik::percentOfScreenHeight("33%", true), 568 * 0.33);
    // No text means the whole width.
    EXPECT_EQ(tovik::percentOfScreenWidth(std::nullopt), 320);
}

TEST_F(DisplayHelpers, PositionMarkerAndColourTexts) {
    HeadlessHost host(platform::displayMetricsFor(640, 960));
    auto* group = host.runtime().stage().add<platform::Group>();
    group->setPosition(30, 40);
    // The helper returns the object it was given, not the marker, which becomes the group's child.
    // With false the marker is added but hidden.
    EXPECT_EQ(tovik::addPosRect(group, false), group);
    ASSERT_EQ(group->numChildren(), 1);
    auto* marker = group->child(0);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->width(), 10);
    // The marker sits at the group's own origin, so its bounds on the stage start at the group's
    // position.
    EXPECT_EQ(marker->contentBounds().xMin, 30);
    EXPECT_EQ(marker->contentBounds().yMin, 40);
    tovik::setFillColorFromString(marker, "0.5,0.25,0,50%");
    EXPECT_EQ(marker->fillColor(), (platform::Color{0.5, 0.25, 0, 0.5}));
    tovik::setFillColorFromString(marker, "   "); // no colour: unchanged
    EXPECT_EQ(marker->fillColor(), (platform::Color{0.5, 0.25, 0, 0.5}));
    tovik::setFillColorFromString(nullptr, "1,1,1");
}

TEST_F(DisplayHelpers, MaskIsAWhiteAreaInABlackFrameMadeOncePerSize) {
    HeadlessHost host(platform::displayMetricsFor(640, 960)); // two pixels per unit
    const std::string name = tovik::makeMask(30, 20, "masks");
    EXPECT_EQ(name, "masks/mask-30-20.jpg");
    const auto path = roots.path(BaseDirectory::caches, name);
    QImage mask(QString::fromStdString(path.string()));
    // 30 x 20 units at two pixels each make 60 x 40, and the black frame adds 2 pixels on every
    // side: 64 x 44. The file name keeps the size in units.
    ASSERT_EQ(mask.width(), 64);
    ASSERT_EQ(mask.height(), 44);
    auto grey = [&](int x, int y) { return qGray(mask.pixel(x, y)); };
    // JPEG is lossy, so black and white are tested with a margin. The points are two corners, the
    // top edge, the centre and (3, 3), just inside the frame.
    EXPECT_LT(grey(0, 0), 40);
    EXPECT_LT(grey(63, 43), 40);
    EXPECT_LT(grey(32, 0), 40);
    EXPECT_GT(grey(32, 22), 215);
    EXPECT_GT(grey(3, 3), 215);
    // A second call finds the file and draws nothing.
    std::ofstream(path, std::ios::binary) << "kept";
    EXPECT_EQ(tovik::makeMask(30, 20, "masks"), name);
    // The stream above closed at the end of its statement, so the four bytes of "kept" were on
    // disk before the call; a redrawn mask would have replaced them.
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
}

TEST_F(DisplayHelpers, FadesTweenOpacityAndCallBack) {
    HeadlessHost host(platform::displayMetricsFor(640, 960));
    auto* r = host.runtime().stage().add<platform::Rect>(10, 10);
    r->setVisible(false);
    int done = 0;
    tovik::fadeIn(
        r, [&] { ++done; }, 400);
    // fadeIn shows a hidden object at once but starts it at opacity 0, so nothing flashes up
    // before the tween.
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->alpha(), 0);
    host.advance(200);
    // Half of the 400 ms gives half the opacity: the tween is linear.
    EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
    host.advance(200);
    EXPECT_EQ(r->alpha(), 1);
    EXPECT_EQ(done, 1);
    tovik::fadeOut(r); // 500 ms by default, no completion
    host.advance(499);
    EXPECT_GT(r->alpha(), 0);
    host.advance(1);
    EXPECT_EQ(r->alpha(), 0);
    // Fading out leaves the object visible with opacity 0; it is not hidden or removed.
    EXPECT_TRUE(r->isVisible());
    // Without an object there is nothing to fade and the result is 0.
    EXPECT_EQ(tovik::fadeIn(nullptr), 0u);
}

TEST_F(DisplayHelpers, MissingImageGivesThePlaceholderAndAWarning) {
    HeadlessHost host(platform::displayMetricsFor(640, 960));
    auto loaded = tovik::loadImageFile(host.runtime().stage(), "featured-images/none.jpg");
    EXPECT_EQ(loaded.count, 1);
    ASSERT_NE(loaded.object, nullptr);
    // The casts below are unchecked and rely on this layout: a group with the picture first and
    // the label second.
    EXPECT_STREQ(loaded.object->typeName(), "group");
    auto* group = static_cast<platform::Group*>(loaded.object);
    ASSERT_EQ(group->numChildren(), 2);
    auto* picture = static_cast<platform::Image*>(group->child(0));
    EXPECT_TRUE(picture->isLoaded());
    EXPECT_EQ(picture->file(), "_ui/missing-image.png");
    auto* label = static_cast<platform::Text*>(group->child(1));
    EXPECT_EQ(label->text(), "Cannot find: featured-images/none.jpg");
    EXPECT_NEAR(label->y() - picture->y(), 40, 1e-9);
    const platform::Bounds b = group->contentBounds();
    // Picture and label are centred together: the middle of their common bounds is the origin, not
    // the middle of the picture.
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 0, 1e-9);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 0, 1e-9);
    // The whole log is compared, so a second warning, for instance about the placeholder itself,
    // would fail here. It is read before the next load, which could add lines.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARNING: loadImageFile cannot find \tfeatured-images/none.jpg\t in \t" +
                  platform::baseDirectory(BaseDirectory::resources)}));
    // An empty name gets a placeholder group too.
    EXPECT_STREQ(tovik::loadImageFile(host.runtime().stage(), "").object->typeName(), "group");
}

// At two pixels per unit the @2x file is loaded, yet the object keeps the 40 x 30 of the base
// picture. That size is entered in the list in memory and saved to images_info.json in the caches.
TEST_F(DisplayHelpers, ImagesWithAVariantAreSizedFromTheSizeList) {
    writePng(roots.path(BaseDirectory::resources, "images/photo.png"), 40, 30, Qt::red);
    writePng(roots.path(BaseDirectory::resources, "images/photo@2x.png"), 80, 60, Qt::blue);
    HeadlessHost host(platform::displayMetricsFor(640, 960));
    auto loaded = tovik::loadImageFile(host.runtime().stage(), "images/photo.png");
    auto* image = static_cast<platform::Image*>(loaded.object);
    EXPECT_EQ(image->width(), 40);
    EXPECT_EQ(image->height(), 30);
    EXPECT_EQ(image->anchorX(), 0.5);
    // The anchor is the centre, so a width of 40 at position 0 starts at -20.
    EXPECT_EQ(image->contentBounds().xMin, -20);
    EXPECT_NE(image->loadedPath().find("photo@2x.png"), std::string::npos);
    const nlohmann::json expected = {{"images/photo.png", {{"width", 40}, {"height", 30}}}};
    EXPECT_EQ(tovik::imageInfoList(), expected);
    EXPECT_EQ(tovik::loadTable("images_info.json", BaseDirectory::caches), expected);
}

TEST_F(DisplayHelpers, ImagesWithoutAVariantShowAtNaturalSizeUnmeasured) {
    writePng(roots.path(BaseDirectory::resources, "images/plain.png"), 40, 30, Qt::red);
    HeadlessHost host(platform::displayMetricsFor(640, 960));
    auto* image = static_cast<platform::Image*>(
        tovik::loadImageFile(host.runtime().stage(), "images/plain.png").object);
    EXPECT_EQ(image->width(), 40);
    // With no @2x file beside it the picture is not measured, so the list gains no entry.
    EXPECT_TRUE(tovik::imageInfoList().empty());
}

// The "*" stands for _user in the resources by default, and for the named folder in the caches
// when one is passed. The two pictures differ in size, so the width tells which one was loaded.
TEST_F(DisplayHelpers, WildcardNamesChooseTheirRoot) {
    writePng(roots.path(BaseDirectory::resources, "_user/pic.png"), 8, 8, Qt::red);
    writePng(roots.path(BaseDirectory::caches, "downloads/pic.png"), 6, 6, Qt::red);
    HeadlessHost host(platform::displayMetricsFor(320, 480));
    auto* fromResources = tovik::loadImageFile(host.runtime().stage(), "*/pic.png").object;
    EXPECT_EQ(fromResources->width(), 8);
    auto* fromCaches =
        tovik::loadImageFile(host.runtime().stage(), "*/pic.png", "downloads").object;
    EXPECT_EQ(fromCaches->width(), 6);
    EXPECT_TRUE(log.lines().empty());
}

// The list is read from the folders in use: other folders, another list, with nothing to forget.
TEST(SizeList, ComesFromTheCachesThenTheShippedCopy) {
    // This test has no fixture, so it switches the echo itself. The checks are EXPECTs, which do
    // not return early, so the line that restores it is reached.
    platform::setLogEcho(false);
    struct Case {
        const char* what;
        const char* caches; // images_info.json in the caches; null: none
        const char* name;
        double width, height;
    } cases[] = {
        {"no list in the caches: the shipped copy", nullptr, "b.png", 3, 4},
        {"a list in the caches: its sizes", R"({"a.png": {"width": 7, "height": 9}})", "a.png", 7,
         9},
        {"an unreadable list: the shipped copy", "not json", "a.png", 1, 2},
    };
    for (const Case& c : cases) {
        // New folders for each case: a list left in the caches by one case would otherwise answer
        // for the next.
        TempRoots roots;
        roots.write(BaseDirectory::resources, "_user/images_info.json",
                    R"({"a.png": {"width": 1, "height": 2}, "b.png": {"width": 3, "height": 4}})");
        if (c.caches) {
            roots.write(BaseDirectory::caches, "images_info.json", c.caches);
        }
        // a.png is in both lists with different sizes, so 7 x 9 can only come from the caches and
        // 1 x 2 only from the shipped copy.
        const tovik::ImageSize size = tovik::getImageSize(c.name);
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
    platform::setLogEcho(true);
}

TEST_F(DisplayHelpers, DeviceMetricsAndRetinaFactor) {
    struct Case {
        const char* profile;
        std::string model;
        double inches, pixelWidth, pixelHeight;
        int factor;
    };
    const Case cases[] = {
        {"iphone-3x2", "iPhone", 3.5, 640, 960, 2},
        {"ipad-4x3", "iPad", 9.7, 768, 1024, 2},
        {"android-5x3", "Nexus S", 4, 480, 800, 1},
        {"android-16x9", "Nexus 5", 4, 1080, 1920, 3},
    };
    for (const auto& c : cases) {
        // The profile is dereferenced unchecked, so a name added to the table must exist. The host
        // lives for one round, so the metrics come from the current profile.
        HeadlessHost host(*platform::deviceProfile(c.profile));
        auto m = tovik::getDeviceMetrics();
        EXPECT_EQ(m.model, c.model) << c.profile;
        EXPECT_EQ(m.inchesDiagonal, c.inches) << c.profile;
        EXPECT_NEAR(m.pixelWidth, c.pixelWidth, 1e-6) << c.profile;
        EXPECT_NEAR(m.pixelHeight, c.pixelHeight, 1e-6) << c.profile;
        // Pixels per inch are the diagonal in pixels over the diagonal in inches; for the iPad,
        // 1280 / 9.7 is about 132.
        EXPECT_NEAR(m.ppi, std::hypot(c.pixelWidth, c.pixelHeight) / c.inches, 1e-6);
        EXPECT_EQ(tovik::scaleFactorForRetina(), c.factor) << c.profile;
    }
}

TEST_F(DisplayHelpers, ScaleToSizeKeepsProportions) {
    HeadlessHost host(platform::displayMetricsFor(640, 960));
    auto* r = host.runtime().stage().add<platform::Rect>(200, 100);
    // 50% of the width 200 is 100, a scale of 0.5, and the height follows with the same scale.
    tovik::ScaleObjToSize(r, "50%", std::nullopt);
    EXPECT_EQ(r->xScale(), 0.5);
    EXPECT_EQ(r->yScale(), 0.5);
    // The size counts as currently shown, so going from height 50 to 100 doubles the scale of 0.5
    // back to 1 on both axes.
    tovik::ScaleObjToSize(r, std::nullopt, "100"); // on-screen 100 x 50 -> height 100
    EXPECT_EQ(r->width() * r->xScale(), 200);
    EXPECT_EQ(r->height() * r->yScale(), 100);
}
