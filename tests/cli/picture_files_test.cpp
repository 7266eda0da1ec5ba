// The shipped PNG pictures are stored as the picture tools write them (every row unfiltered, so
// they decode without undoing per-row prediction), and build/tools/repack_pictures brings a PNG
// written by another program to that form without changing a pixel, or leaves it as it is.
#include "cli/command_run.h"
#include "platform/temporary_folder.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QtEndian>
#include <gtest/gtest.h>
#include <string>

#ifdef LENTCAL_REPACK_PICTURES

namespace {

CommandResult repack(const std::string& args) {
    return runShell("QT_QPA_PLATFORM=offscreen '" + std::string(LENTCAL_REPACK_PICTURES) + "' " +
                    args + " 2>&1");
}

QByteArray bytesOf(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Chunk {
    QByteArray type;
    QByteArray data;
};

// The chunks after the signature, without checking their CRCs (the decoder does).
QList<Chunk> chunksOf(const QByteArray& png) {
    QList<Chunk> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        chunks.append({png.mid(at + 4, 4), png.mid(at + 8, qsizetype(length))});
        at += 12 + qsizetype(length);
    }
    return chunks;
}

// A small picture with what a writer can get wrong: an odd width, every alpha from opaque to
// clear, colour under full transparency, and a pixel density of its own (150 dpi).
QImage fixturePicture(QImage::Format format) {
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgba(37 * x, 255 - 50 * y, (x * y * 29) & 255, 255 - 42 * x));
        }
    }
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    return format == QImage::Format_Indexed8
               ? image.convertToFormat(format, Qt::ThresholdDither | Qt::AvoidDither)
               : image.convertToFormat(format);
}

} // namespace

TEST(PictureFiles, TheShippedPngFilesAreAsThePictureToolsWriteThem) {
    const std::string resources = LENTCAL_RESOURCES_DIR;
    const CommandResult run =
        repack("--check '" + resources + "' '" + resources + "/../packaging/icons'");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(" 0 not packed, 0 failed"), std::string::npos) << run.out;
}

// Pictures as Qt's own writer stores them, in the kinds of PNG it makes from each format.
TEST(PictureFiles, RepackingKeepsThePixelsAndTheDensityAndStoresEveryRowAsItIs) {
    const struct {
        const char* name;
        QImage::Format format;
    } cases[] = {
        {"with alpha", QImage::Format_ARGB32},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied},
        {"opaque", QImage::Format_RGB32},
        {"palette", QImage::Format_Indexed8},
        {"grey", QImage::Format_Grayscale8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TemporaryFolder folder{"lentcal-repack"};
        ASSERT_TRUE(folder.ok()) << folder.error();
        const std::string file = folder.path() + "/picture.png";
        const QImage original = fixturePicture(c.format);
        ASSERT_TRUE(original.save(QString::fromStdString(file), "PNG"));
        const QImage before(QString::fromStdString(file));

        CommandResult run = repack("--check '" + folder.path() + "'");
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("not packed: " + file), std::string::npos) << run.out;

        run = repack("'" + file + "'");
        ASSERT_EQ(run.status, 0) << run.out;
        const QByteArray packed = bytesOf(file);
        const QImage after = QImage::fromData(packed, "PNG");
        ASSERT_FALSE(after.isNull());
        EXPECT_EQ(after.convertToFormat(QImage::Format_ARGB32),
                  before.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(after.dotsPerMeterX(), 5906);
        EXPECT_EQ(after.dotsPerMeterY(), 5906);

        const QList<Chunk> chunks = chunksOf(packed);
        ASSERT_EQ(chunks.size(), 4);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[1].type, "pHYs");
        EXPECT_EQ(chunks[2].type, "IDAT");
        EXPECT_EQ(chunks[3].type, "IEND");
        // 8-bit samples, RGB with alpha, deflate, filter method 0, not interlaced.
        EXPECT_EQ(chunks[0].data.mid(8).toHex(), "0806000000");
        const qsizetype rowBytes = 1 + 4 * original.width();
        QByteArray sized(4, '\0');
        qToBigEndian(quint32(rowBytes * original.height()), sized.data());
        const QByteArray rows = qUncompress(sized + chunks[2].data);
        ASSERT_EQ(rows.size(), rowBytes * original.height());
        for (int y = 0; y < original.height(); ++y) {
            EXPECT_EQ(int(rows[y * rowBytes]), 0) << "row " << y;
        }

        // Once packed, a file is left as it is.
        run = repack("--check '" + file + "'");
        EXPECT_EQ(run.status, 0) << run.out;
        run = repack("'" + file + "'");
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("1 already packed, 0 repacked"), std::string::npos) << run.out;
        EXPECT_EQ(bytesOf(file), packed);
    }
}

// What the writer cannot store exactly, and what is no picture, stays untouched and is named.
TEST(PictureFiles, AFileThatCannotBeRepackedIsLeftAsItIs) {
    const platform::TemporaryFolder folder{"lentcal-repack"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    const std::string deep = folder.path() + "/deep.png";
    QImage wide(3, 2, QImage::Format_RGBA64);
    wide.fill(QColor::fromRgba64(1000, 20000, 40000, 65535));
    ASSERT_TRUE(wide.save(QString::fromStdString(deep), "PNG"));
    const std::string text = folder.path() + "/text.png";
    {
        QFile file(QString::fromStdString(text));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    const struct {
        std::string file;
        std::string says;
    } cases[] = {
        {deep, deep + ": its pixels would change, left as it is"},
        {text, text + ": not a PNG picture"},
        {folder.path() + "/missing.png", "no such file or folder: " + folder.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray held = bytesOf(c.file);
        const CommandResult run = repack("'" + c.file + "'");
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_EQ(bytesOf(c.file), held);
    }
}

#endif
