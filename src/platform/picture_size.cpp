// A picture file's size from its first bytes: PNG and JPEG headers are read here, without the
// image library's readers and plugins; any other file, or one these bytes do not settle, is
// asked of the image library as before.
#include "platform/qt_internal.h"

#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace platform::qt {

namespace {

// The largest side the PNG library takes by default; a larger one is left to it.
constexpr std::uint32_t pngSideLimit = 1000000;

std::uint32_t bigEndian(const unsigned char* b, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | b[i];
    }
    return v;
}

// The PNG chunks' checksum (CRC-32 as in ISO 3309).
std::uint32_t crc32(const unsigned char* bytes, size_t count) {
    std::uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < count; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) {
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
    }
    return c ^ 0xffffffffu;
}

// Signature, then the first chunk, which must be a whole IHDR: width and height, 4 bytes each.
QSize pngSize(std::ifstream& in) {
    unsigned char b[33];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) {
        return {};
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, b) || bigEndian(b + 8, 4) != 13 ||
        !std::equal(b + 12, b + 16, "IHDR") || crc32(b + 12, 17) != bigEndian(b + 29, 4)) {
        return {};
    }
    const std::uint32_t w = bigEndian(b + 16, 4);
    const std::uint32_t h = bigEndian(b + 20, 4);
    if (w == 0 || h == 0 || w > pngSideLimit || h > pngSideLimit) {
        return {};
    }
    return QSize(int(w), int(h));
}

bool isFrameHeader(unsigned char marker) {
    // SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The segments after SOI up to the first scan, which must come after one frame header.
QSize jpegSize(std::ifstream& in) {
    QSize size;
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 2) || b[0] != 0xff || b[1] != 0xd8) {
        return {};
    }
    for (;;) {
        int c = in.get();
        if (c != 0xff) {
            return {};
        }
        while (c == 0xff) { // fill bytes
            c = in.get();
        }
        if (c == EOF) {
            return {};
        }
        const auto marker = static_cast<unsigned char>(c);
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            continue; // no length
        }
        if (marker == 0xda) {
            return size; // the first scan: the header is whole once a frame came before it
        }
        if (marker == 0xd8 || marker == 0xd9) {
            return {}; // another start, or the end
        }
        if (!in.read(reinterpret_cast<char*>(b), 2)) {
            return {};
        }
        const std::uint32_t length = bigEndian(b, 2);
        if (length < 2) {
            return {};
        }
        if (isFrameHeader(marker)) {
            if (size.isValid()) {
                return {}; // a second frame header
            }
            // 8-bit samples, 1 to 4 components of 3 bytes each.
            unsigned char f[6];
            if (length < 2 + sizeof f || !in.read(reinterpret_cast<char*>(f), sizeof f)) {
                return {};
            }
            const std::uint32_t h = bigEndian(f + 1, 2);
            const std::uint32_t w = bigEndian(f + 3, 2);
            const unsigned components = f[5];
            if (f[0] != 8 || w == 0 || h == 0 || components < 1 || components > 4 ||
                length != 8 + 3 * components) {
                return {};
            }
            size = QSize(int(w), int(h));
            if (!in.seekg(std::streamoff(length - 2 - sizeof f), std::ios::cur)) {
                return {};
            }
            continue;
        }
        if (!in.seekg(std::streamoff(length - 2), std::ios::cur)) {
            return {};
        }
    }
}

} // namespace

namespace {

// A file as it was when its size was read: one written again since is read again.
struct ReadSize {
    dev_t device;
    ino_t inode;
    off_t bytes;
    timespec modified;
    QSize size;

    bool sameFile(const struct stat& now) const {
        return device == now.st_dev && inode == now.st_ino && bytes == now.st_size &&
               modified.tv_sec == now.st_mtim.tv_sec && modified.tv_nsec == now.st_mtim.tv_nsec;
    }
};

QSize readImageSize(const std::string& path) {
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return {};
        }
        const int first = in.peek();
        const QSize read = first == 0x89 ? pngSize(in) : first == 0xff ? jpegSize(in) : QSize();
        if (read.isValid()) {
            return read;
        }
    }
    return QImageReader(str(path)).size();
}

} // namespace

QSize fileImageSize(const std::string& path) {
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) {
        return {};
    }
    // A screen asks the sizes of its pictures and their variants several times over.
    static std::mutex lock;
    static std::unordered_map<std::string, ReadSize> known;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = known.find(path);
        if (it != known.end() && it->second.sameFile(now)) {
            return it->second.size;
        }
    }
    const QSize size = readImageSize(path);
    std::lock_guard<std::mutex> guard(lock);
    known[path] = {now.st_dev, now.st_ino, now.st_size, now.st_mtim, size};
    return size;
}

} // namespace platform::qt
