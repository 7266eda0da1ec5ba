// The PNG files the picture tools write: 8-bit RGBA, not interlaced, every row stored as it is
// (filter type 0), all rows in one zlib stream at the best compression, the picture's pixel
// density in a pHYs chunk. Left unfiltered, the shipped pictures come out smaller than with
// per-row prediction and decode faster, since no row has to be undone.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <cstdint>
#include <zlib.h>

namespace kit {

namespace png {

inline void putBigEndian(QByteArray& out, std::uint32_t v) {
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// Length, type, data and the CRC-32 of type and data.
inline void putChunk(QByteArray& out, const char type[4], const QByteArray& data) {
    putBigEndian(out, std::uint32_t(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4).append(data);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.constData() + start);
    putBigEndian(out, std::uint32_t(crc32(0, bytes, uInt(out.size() - start))));
}

} // namespace png

// The file's bytes for `image`, its colours unpremultiplied; empty when zlib fails.
inline QByteArray pngBytes(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const int w = rgba.width();
    const int h = rgba.height();
    const qsizetype rowBytes = qsizetype(w) * 4;

    QByteArray rows;
    rows.reserve((rowBytes + 1) * h);
    for (int y = 0; y < h; ++y) {
        rows.append('\0'); // filter type 0: the row as it is
        rows.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rowBytes);
    }
    uLongf packedSize = compressBound(uLong(rows.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.truncate(qsizetype(packedSize));

    QByteArray header;
    png::putBigEndian(header, std::uint32_t(w));
    png::putBigEndian(header, std::uint32_t(h));
    header.append(char(8)); // bits per sample
    header.append(char(6)); // colour type: RGB with alpha
    header.append(3, '\0'); // deflate, adaptive filtering (every row type 0), no interlace

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    png::putChunk(out, "IHDR", header);
    if (rgba.dotsPerMeterX() > 0 && rgba.dotsPerMeterY() > 0) {
        QByteArray density;
        png::putBigEndian(density, std::uint32_t(rgba.dotsPerMeterX()));
        png::putBigEndian(density, std::uint32_t(rgba.dotsPerMeterY()));
        density.append(char(1)); // unit: the metre
        png::putChunk(out, "pHYs", density);
    }
    png::putChunk(out, "IDAT", packed);
    png::putChunk(out, "IEND", {});
    return out;
}

// Replaces `file` with `bytes` once they are all written.
inline bool writeWholeFile(const QString& file, const QByteArray& bytes) {
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// Writes `image` to `file` as pngBytes gives it.
inline bool writePng(const QImage& image, const QString& file) {
    const QByteArray bytes = image.isNull() ? QByteArray() : pngBytes(image);
    return !bytes.isEmpty() && writeWholeFile(file, bytes);
}

} // namespace kit
