#include "platform/image.h"

#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/qt_internal.h"
#include "platform/runtime.h"

#include <map>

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

bool imageNaturalSize(const std::string& file, double& width, double& height) {
    const std::string plain = displayFilePath(file);
    if (auto img = qt::picture(plain)) {
        width = img->width();
        height = img->height();
        return true;
    }
    // Only a variant may ship: its pixels divided by its factor.
    const std::string chosen = imageVariantPath(plain, 4);
    if (chosen != plain) {
        if (auto img = qt::picture(chosen)) {
            const double d = imageVariantDivisor(chosen, plain);
            width = img->width() / d;
            height = img->height() / d;
            return true;
        }
    }
    return false;
}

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
    if (!imageNaturalSize(file_, w, h)) {
        log("WARNING: image: cannot read " + plain);
        return;
    }
    loadedPath_ = imageVariantPath(plain, currentImageScale());
    picture_ = qt::picture(loadedPath_);
    if (!picture_) {
        loadedPath_ = plain;
        picture_ = qt::picture(plain);
    }
    loaded_ = picture_ != nullptr;
    if (!keepSize) {
        width_ = w;
        height_ = h;
    }
}

void Image::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    changed();
}

namespace qt {

std::shared_ptr<QImage> picture(const std::string& fullPath) {
    static std::map<std::string, std::shared_ptr<QImage>> cache;
    auto it = cache.find(fullPath);
    if (it != cache.end()) {
        return it->second;
    }
    auto img = std::make_shared<QImage>();
    if (!fileExists(fullPath) || !img->load(str(fullPath))) {
        return nullptr; // not remembered: the file may appear later
    }
    *img = img->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache[fullPath] = img;
    return img;
}

QColor color(const Color& c) {
    const Color k = c.clamped();
    return QColor::fromRgbF(float(k.r), float(k.g), float(k.b), float(k.a));
}

} // namespace qt

} // namespace platform
