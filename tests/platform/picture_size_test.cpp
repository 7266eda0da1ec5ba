#include "platform/files.h"
#include "platform/qt_internal.h"
#include "platform/temporary_folder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A picture of that size, written in that format by Qt's own writer.
std::string encoded(int width, int height, const char* format, bool progressive = false) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(126, 41, 137));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes.toStdString();
}

} // namespace

// The size read from a file's first bytes is the one the image library reads, for every picture
// the app ships and for files that bend the rules: it only saves opening the library's readers.
TEST(PictureSize, HeaderSizesAreTheImageLibrarysSizes) {
    const std::string images = std::string(LENTCAL_RESOURCES_DIR) + "/images";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(images)) {
        const std::string path = entry.path().string();
        const QSize expected = QImageReader(QString::fromStdString(path)).size();
        EXPECT_EQ(platform::qt::fileImageSize(path), expected) << path;
        compared += expected.isValid() ? 1 : 0;
    }
    EXPECT_GT(compared, 50) << "the shipped pictures were read";

    const platform::TemporaryFolder folder{"lentcal-picture-size"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    const std::string jpeg = encoded(37, 23, "jpeg");
    // An application segment as large as a segment gets (a camera's thumbnail) before the frame.
    const std::string app1 = std::string("\xff\xe1\xff\xff", 4) + std::string(0xfffd, 'x');
    const std::string png = encoded(41, 19, "png");
    std::string zeroWidth = png;
    zeroWidth.replace(16, 4, std::string(4, '\0'));
    std::string badChecksum = png;
    badChecksum[19] = char(42); // a width of 42 that the chunk's checksum does not cover
    const size_t frame = jpeg.find("\xff\xc0");
    const size_t scan = jpeg.find("\xff\xda");
    ASSERT_TRUE(frame != std::string::npos && scan != std::string::npos && frame < scan);
    std::string twelveBit = jpeg;
    twelveBit[frame + 4] = char(12);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain.png", png},
        {"plain.jpg", jpeg},
        {"progressive.jpg", encoded(29, 31, "jpeg", true)},
        {"thumbnail.jpg", jpeg.substr(0, 2) + app1 + jpeg.substr(2)},
        {"fill-bytes.jpg", jpeg.substr(0, 2) + "\xff\xff" + jpeg.substr(2)},
        {"jpeg-named.png", jpeg},
        {"png-named.jpg", png},
        {"truncated.png", png.substr(0, 20)},
        {"truncated.jpg", jpeg.substr(0, 40)},
        {"zero-width.png", zeroWidth},
        {"bad-checksum.png", badChecksum},
        {"frame-then-end.jpg", jpeg.substr(0, scan)},
        {"frame-then-eoi.jpg", jpeg.substr(0, scan) + "\xff\xd9"},
        {"twelve-bit.jpg", twelveBit},
        {"scan-first.jpg", std::string("\xff\xd8\xff\xda\x00\x02", 6) + jpeg.substr(2)},
        {"text.png", "not a picture at all"},
        {"empty.jpg", ""},
    };
    for (const Case& c : cases) {
        const std::string path = folder.path() + "/" + c.name;
        writeAll(path, c.bytes);
        ASSERT_EQ(readAll(path).size(), c.bytes.size());
        EXPECT_EQ(platform::qt::fileImageSize(path),
                  QImageReader(QString::fromStdString(path)).size())
            << c.name;
    }
    EXPECT_EQ(platform::qt::fileImageSize(folder.path() + "/plain.png"), QSize(41, 19));
    EXPECT_EQ(platform::qt::fileImageSize(folder.path() + "/thumbnail.jpg"), QSize(37, 23));
    EXPECT_FALSE(platform::qt::fileImageSize(folder.path() + "/missing.png").isValid());

    // Sizes read once are not read again, but a file written again, or another put in its place,
    // is; one gone has none.
    const std::string again = folder.path() + "/again.png";
    writeAll(again, encoded(41, 19, "png"));
    EXPECT_EQ(platform::qt::fileImageSize(again), QSize(41, 19));
    writeAll(again, encoded(300, 7, "png"));
    EXPECT_EQ(platform::qt::fileImageSize(again), QSize(300, 7));
    const std::string other = folder.path() + "/other.png";
    writeAll(other, encoded(5, 9, "png"));
    fs::rename(other, again);
    EXPECT_EQ(platform::qt::fileImageSize(again), QSize(5, 9));
    fs::remove(again);
    EXPECT_FALSE(platform::qt::fileImageSize(again).isValid());
    fs::create_directory(again);
    EXPECT_FALSE(platform::qt::fileImageSize(again).isValid());
}
