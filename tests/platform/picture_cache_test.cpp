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
