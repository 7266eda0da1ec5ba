#include "platform/image.h"

#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/qt_internal.h"
#include "platform/runtime.h"
#include "platform/system_pages.h"
#include "platform/worker_pool.h"

#include <QImageReader>
#include <algorithm>
#include <future>
#include <list>
#include <map>
#include <new>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

std::string displayFilePath(const std::string& file) {
    if (!file.empty() && file[0] == '/') {
        return file;
    }
    return pathForFile(file, BaseDirectory::resources).value_or(file);
}

namespace {
double currentImageScale() {
    return hasRuntime() ? runtime().metrics().imageScale() : 1;
}
} // namespace

namespace {
// A picture file's size in pixels from its header, without decoding it.
bool pixelSize(const std::string& path, double& width, double& height) {
    const QSize size = qt::fileImageSize(path);
    if (!size.isValid()) {
        return false;
    }
    width = size.width();
    height = size.height();
    return true;
}
} // namespace

bool imageNaturalSize(const std::string& file, double& width, double& height) {
    const std::string plain = displayFilePath(file);
    if (pixelSize(plain, width, height)) {
        return true;
    }
    // Only a variant may ship: its pixels divided by its factor.
    const std::string chosen = imageVariantPath(plain, 4);
    if (chosen != plain && pixelSize(chosen, width, height)) {
        const double d = imageVariantDivisor(chosen, plain);
        width /= d;
        height /= d;
        return true;
    }
    return false;
}

namespace {
double decodeWhenMadeScale = 0;
} // namespace

namespace qt {
void decodeImagesWhenMade(double scale) {
    decodeWhenMadeScale = scale;
}
} // namespace qt

Image::Image(const std::string& file) : file_(file) {
    load(false);
}

Image::Image(const std::string& file, double width, double height)
    : file_(file), width_(width), height_(height) {
    load(true);
}

void Image::load(bool keepSize) {
    const std::string plain = displayFilePath(file_);
    double w = 0;
    double h = 0;
    // With a size given, the natural size is not needed.
    if (!keepSize && !imageNaturalSize(file_, w, h)) {
        log("WARNING: image: cannot read " + plain);
        return;
    }
    double pw = 0;
    double ph = 0;
    std::string chosen = imageVariantPath(plain, currentImageScale());
    if (!pixelSize(chosen, pw, ph)) {
        chosen = plain;
        if (!pixelSize(chosen, pw, ph)) {
            log("WARNING: image: cannot read " + plain);
            return;
        }
    }
    loadedPath_ = chosen;
    loaded_ = true;
    if (!keepSize) {
        width_ = w;
        height_ = h;
    }
    if (decodeWhenMadeScale > 0) {
        qt::decodeAheadAtScale(*this, decodeWhenMadeScale);
    }
}

const std::shared_ptr<void>& Image::picture() const {
    if (loaded_ && !picture_) {
        picture_ = qt::picture(loadedPath_);
    }
    return picture_;
}

void Image::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    changed();
}

namespace qt {

namespace {

// Decoded pictures stay shared while an object shows them; of the others only the most recently
// drawn ones are kept, up to a budget, so a screen that is left gives its photos back.
constexpr qsizetype keptBytes = 1 * 1024 * 1024;

struct PictureCache {
    std::map<std::string, std::weak_ptr<QImage>> shared;
    std::list<std::pair<std::string, std::shared_ptr<QImage>>> recent; // newest first
    qsizetype recentBytes = 0;
    bool held = false;             // over the budget until the hold ends
    bool heldFramePainted = false; // a frame was painted while held

    void keep(const std::string& path, const std::shared_ptr<QImage>& img) {
        for (auto it = recent.begin(); it != recent.end(); ++it) {
            if (it->first == path) {
                recent.splice(recent.begin(), recent, it);
                return;
            }
        }
        recent.emplace_front(path, img);
        recentBytes += img->sizeInBytes();
        if (!held) {
            trim();
        }
    }

    void trim() {
        while (recentBytes > keptBytes && recent.size() > 1) {
            recentBytes -= recent.back().second->sizeInBytes();
            recent.pop_back();
        }
    }
};

PictureCache& pictureCache() {
    static PictureCache cache;
    return cache;
}

// Decodes started ahead of their first use, on the decoding threads.
std::map<std::string, std::shared_future<std::shared_ptr<QImage>>>& decodesUnderWay() {
    static std::map<std::string, std::shared_future<std::shared_ptr<QImage>>> underWay;
    return underWay;
}

// Made on first use and never destroyed: its threads wait idle at exit instead of being joined
// while other statics go. A process forked from this one (test children) gets a pool of its own,
// the parent's threads not being there.
WorkerPool& decodingPool() {
    static WorkerPool* pool = nullptr;
    static pid_t owner = 0;
    static std::vector<WorkerPool*> forsaken; // still reachable, so no leak is reported
    if (!pool || owner != ::getpid()) {
        if (pool) {
            forsaken.push_back(pool);
        }
        pool = new WorkerPool(decodingThreads());
        owner = ::getpid();
    }
    return *pool;
}

std::shared_ptr<QImage> alivePicture(const std::string& fullPath) {
    PictureCache& cache = pictureCache();
    auto it = cache.shared.find(fullPath);
    return it != cache.shared.end() ? it->second.lock() : nullptr;
}

// Pictures from this size up (a photo) are decoded into pages of their own: decoded on a worker
// thread, their bytes would come from that thread's heap, which keeps them resident after the
// screen that showed them has gone.
constexpr qsizetype ownPagesFrom = 256 * 1024;

void returnPicturePages(void* info) {
    auto* region = static_cast<std::pair<std::uint8_t*, std::size_t>*>(info);
    returnSystemPages(region->first, region->second);
    delete region;
}

// A picture over `bytes` of pages from systemPages or takeTouchedPages, which go back when its
// last copy goes.
QImage pictureOnPages(std::uint8_t* pages, std::size_t bytes, int width, int height,
                      qsizetype bytesPerLine, QImage::Format format) {
    auto* region = new std::pair<std::uint8_t*, std::size_t>(pages, bytes);
    return QImage(pages, width, height, bytesPerLine, format, returnPicturePages, region);
}

// An empty picture of the size and format the reader will decode, in pages of its own (the
// decoders fill a picture given at the right size and format in place); null when small.
QImage pagedPicture(const QImageReader& reader) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isEmpty() || format == QImage::Format_Invalid) {
        return {};
    }
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    if (QImage::toPixelFormat(format).bitsPerPixel() != 32 || bytes < ownPagesFrom) {
        return {};
    }
    std::uint8_t* pages = nullptr;
    try {
        pages = systemPages(std::size_t(bytes));
    } catch (const std::bad_alloc&) {
        return {};
    }
    return pictureOnPages(pages, std::size_t(bytes), size.width(), size.height(), bytesPerLine,
                          format);
}

} // namespace

QImage blankPicture(int width, int height) {
    const qsizetype bytesPerLine = qsizetype(std::max(width, 0)) * 4;
    const auto bytes = std::size_t(bytesPerLine * std::max(height, 0));
    if (std::uint8_t* pages = bytes >= ownPagesFrom ? takeTouchedPages(bytes) : nullptr) {
        return pictureOnPages(pages, bytes, width, height, bytesPerLine,
                              QImage::Format_ARGB32_Premultiplied);
    }
    QImage made(width, height, QImage::Format_ARGB32_Premultiplied);
    made.fill(Qt::transparent);
    return made;
}

namespace {

std::shared_ptr<QImage> decode(const std::string& fullPath) {
    if (!fileExists(fullPath)) {
        return nullptr;
    }
    QImageReader reader(str(fullPath));
    auto img = std::make_shared<QImage>(pagedPicture(reader));
    if (!reader.read(img.get())) {
        return nullptr;
    }
    // Opaque pictures stay opaque (no copy for a JPEG); the others are premultiplied once, in
    // place when the formats allow it.
    img->convertTo(img->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                          : QImage::Format_RGB32);
    return img;
}

} // namespace

std::shared_ptr<QImage> picture(const std::string& fullPath) {
    PictureCache& cache = pictureCache();
    if (std::shared_ptr<QImage> alive = alivePicture(fullPath)) {
        cache.keep(fullPath, alive);
        return alive;
    }
    std::shared_ptr<QImage> img;
    auto& underWay = decodesUnderWay();
    auto started = underWay.find(fullPath);
    if (started != underWay.end()) {
        const auto decoded = started->second;
        underWay.erase(started);
        try {
            img = decoded.get();
        } catch (const std::future_error&) {
            img = decode(fullPath); // dropped before it ran
        }
    } else {
        img = decode(fullPath);
    }
    if (!img) {
        return nullptr; // not remembered: the file may appear later
    }
    cache.shared[fullPath] = img;
    cache.keep(fullPath, img);
    return img;
}

void decodeAhead(const std::string& fullPath, double pixels) {
    auto& underWay = decodesUnderWay();
    if (underWay.count(fullPath) || alivePicture(fullPath)) {
        return;
    }
    auto task = std::make_shared<std::packaged_task<std::shared_ptr<QImage>()>>(
        [fullPath] { return decode(fullPath); });
    underWay.emplace(fullPath, task->get_future().share());
    decodingPool().post([task] { (*task)(); }, pixels);
}

void holdPictures(bool hold) {
    PictureCache& cache = pictureCache();
    cache.held = hold;
    cache.heldFramePainted = false;
    if (!hold) {
        cache.trim();
    }
}

bool framePaintingBegins() {
    PictureCache& cache = pictureCache();
    if (cache.held && cache.heldFramePainted) {
        holdPictures(false); // the frame painted while held is on the screen by now
    }
    return cache.held;
}

void framePaintingEnded() {
    PictureCache& cache = pictureCache();
    cache.heldFramePainted = cache.held;
}

void dropDecodesAhead() {
    decodingPool().dropQueued();
    decodesUnderWay().clear();
}

QColor color(const Color& c) {
    const Color k = c.clamped();
    return QColor::fromRgbF(float(k.r), float(k.g), float(k.b), float(k.a));
}

} // namespace qt

} // namespace platform
