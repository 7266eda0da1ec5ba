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
