#include "platform/headless_host.h"
#include "platform/image.h"
#include "platform/qt_internal.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string writePhoto(const QTemporaryDir& dir, const QString& name, QColor colour) {
    QImage img(1200, 800, QImage::Format_RGB32); // 3.7 MB decoded
    img.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(img.save(path));
    return path.toStdString();
}

} // namespace

TEST(PictureCache, APictureIsSharedWhileShownAndGivenBackOnceOthersAreDrawn) {
    HeadlessHost host{displayMetricsFor(640, 960)};
    QTemporaryDir dir;
    const std::string first = writePhoto(dir, "first.png", Qt::red);
    auto* image = host.runtime().stage().add<Image>(first, 100, 60);
    std::weak_ptr<QImage> decoded = qt::picture(first);
    ASSERT_FALSE(decoded.expired());
    EXPECT_EQ(qt::picture(first), decoded.lock()) << "one decoded copy while shown";
    image->picture();
    image->removeSelf();
    EXPECT_FALSE(decoded.expired()) << "kept a while after its object went";
    for (int i = 0; i < 3; ++i) {
        qt::picture(writePhoto(dir, QString("other%1.png").arg(i), Qt::blue));
    }
    EXPECT_TRUE(decoded.expired()) << "given back once newer pictures fill the budget";
    EXPECT_NE(qt::picture(first), nullptr) << "and read again when asked for";
}

TEST(PictureCache, PicturesDecodedAheadAreTheOnesAskedForLaterAndMissingOnesStayMissing) {
    HeadlessHost host{displayMetricsFor(640, 960)};
    QTemporaryDir dir;
    const std::string ahead = writePhoto(dir, "ahead.png", Qt::green);
    const std::string dropped = writePhoto(dir, "dropped.jpg", Qt::blue);
    const std::string missing = dir.filePath("missing.png").toStdString();
    qt::decodeAhead(ahead);
    qt::decodeAhead(ahead); // once
    qt::decodeAhead(missing);
    const std::shared_ptr<QImage> decoded = qt::picture(ahead);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->size(), QSize(1200, 800));
    EXPECT_EQ(decoded->pixelColor(600, 400), QColor(Qt::green));
    EXPECT_EQ(qt::picture(ahead), decoded);
    EXPECT_EQ(qt::picture(missing), nullptr);
    qt::decodeAhead(dropped);
    qt::dropDecodesAhead();
    const std::shared_ptr<QImage> again = qt::picture(dropped);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->format(), QImage::Format_RGB32) << "an opaque photo stays opaque";
}

// Large pictures are decoded into pages of their own, small ones in the heap: either way the
// pixels and formats are those of the file.
TEST(PictureCache, LargeAndSmallPicturesOfEachKindDecodeToTheirOwnPixels) {
    HeadlessHost host{displayMetricsFor(640, 960)};
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QSize size;
        QImage::Format written;
        QColor colour;
        QImage::Format decoded;
    };
    const Case cases[] = {
        {"photo.jpg", {900, 600}, QImage::Format_RGB32, QColor(200, 40, 40), QImage::Format_RGB32},
        {"opaque.png", {700, 500}, QImage::Format_RGB32, QColor(20, 160, 60), QImage::Format_RGB32},
        {"translucent.png",
         {640, 480},
         QImage::Format_ARGB32,
         QColor(40, 80, 200, 128),
         QImage::Format_ARGB32_Premultiplied},
        {"grey.png",
         {800, 800},
         QImage::Format_Grayscale8,
         QColor(90, 90, 90),
         QImage::Format_RGB32},
        {"icon.png",
         {40, 30},
         QImage::Format_ARGB32,
         QColor(250, 200, 0, 64),
         QImage::Format_ARGB32_Premultiplied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(c.size, c.written);
        source.fill(c.colour);
        // A band of another colour checks the rows land where they belong.
        for (int y = c.size.height() / 2; y < c.size.height() / 2 + 4; ++y) {
            for (int x = 0; x < c.size.width(); ++x) {
                source.setPixelColor(x, y, Qt::white);
            }
        }
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(source.save(path, nullptr, 100));
        const std::shared_ptr<QImage> decoded = qt::picture(path.toStdString());
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->size(), c.size);
        EXPECT_EQ(decoded->format(), c.decoded);
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
                   std::abs(a.blue() - b.blue()) <= 3 && std::abs(a.alpha() - b.alpha()) <= 2;
        };
        const QColor corner = decoded->pixelColor(c.size.width() - 1, c.size.height() - 1);
        EXPECT_TRUE(near(corner, c.colour)) << corner.name(QColor::HexArgb).toStdString();
        const QColor band = decoded->pixelColor(c.size.width() - 1, c.size.height() / 2 + 1);
        EXPECT_TRUE(near(band, Qt::white)) << band.name(QColor::HexArgb).toStdString();
    }
}
