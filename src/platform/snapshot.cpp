/*
 * Paints the stage or a single object into memory, writes pictures to disk and describes an object
 * tree as JSON. renderFrame() sizes a Frame, lets Qt paint premultiplied ARGB straight into its
 * bytes through paintStage(), then converts them in place to straight RGBA, the form that pixel()
 * and saveFrame() read. Frame memory comes from a small allocator that holds back one released
 * block for the next frame of equal size. dumpTree() works out the touch areas once and hands them
 * down the recursion.
 */
#include "platform/snapshot.h"

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/qt_internal.h"
#include "platform/runtime.h"
#include "platform/system_pages.h"
#include "platform/text.h"
#include "platform/text_field.h"
#include "platform/touch_targets.h"

#include <QRgb>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// The first QImage only borrows the frame's bytes; copy() gives the result pixels of its own, so
// it may outlive the frame.
QImage toQImage(const Frame& frame) {
    QImage img(frame.rgba.data(), frame.width, frame.height, frame.width * 4,
               QImage::Format_RGBA8888);
    return img.copy();
}

// Pixels converted at a time: a fixed count, so that the compiler turns the loops into vector code.
constexpr size_t pixelRun = 256;

// A run of premultiplied ARGB words becomes RGBA bytes by swapping red and blue, when every
// pixel is opaque (most of a frame); false, and nothing changed, otherwise.
bool swapOpaqueRun(std::uint8_t* bytes) {
    std::uint32_t words[pixelRun];
    std::memcpy(words, bytes, sizeof words);
    std::uint32_t alphas = 0xff000000u;
    for (size_t i = 0; i < pixelRun; ++i) {
        // The AND keeps all eight alpha bits only if each pixel has alpha 255. One translucent
        // pixel clears a bit and sends the whole run to unpremultiplyToRgba().
        alphas &= words[i];
    }
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || alphas != 0xff000000u) {
        return false;
    }
    for (size_t i = 0; i < pixelRun; ++i) {
        const std::uint32_t w = words[i];
        // Alpha and green stay in place: 0xff112233 becomes 0xff332211, which a little-endian
        // machine stores as the bytes 11 22 33 ff, that is R, G, B, A.
        words[i] = (w & 0xff00ff00u) | ((w >> 16) & 0xffu) | ((w & 0xffu) << 16);
    }
    std::memcpy(bytes, words, sizeof words);
    return true;
}

// Divides the alpha back out of each colour: a red of 64 at alpha 128 comes out near 128. Each
// pixel is read whole before its four bytes are overwritten, so source and result can share
// memory.
void unpremultiplyToRgba(std::uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i, bytes += 4) {
        QRgb argb;
        std::memcpy(&argb, bytes, sizeof argb);
        const QRgb c = qUnpremultiply(argb);
        bytes[0] = std::uint8_t(qRed(c));
        bytes[1] = std::uint8_t(qGreen(c));
        bytes[2] = std::uint8_t(qBlue(c));
        bytes[3] = std::uint8_t(qAlpha(c));
    }
}

// Turns premultiplied ARGB pixels (as QImage keeps them in memory) into straight RGBA bytes
// where they lie, with Qt's own unpremultiplication.
void premultipliedArgbToRgba(FramePixels& pixels) {
    const size_t count = pixels.size() / 4;
    size_t first = 0;
    // 600 pixels make two runs of 256 and leave 88 for the call after the loop.
    for (; first + pixelRun <= count; first += pixelRun) {
        if (!swapOpaqueRun(&pixels[first * 4])) {
            unpremultiplyToRgba(&pixels[first * 4], pixelRun);
        }
    }
    unpremultiplyToRgba(pixels.data() + first * 4, count - first);
}

// The size check comes first, because the subtraction would wrap round on a path shorter than the
// ending.
bool isJpeg(const std::string& path) {
    auto ends = [&](const std::string& e) {
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".jpg") || ends(".jpeg") || ends(".JPG") || ends(".JPEG");
}

bool writeImage(const QImage& img, const std::string& path, int quality) {
    const bool jpeg = isJpeg(path);
    QImage out = img;
    // JPEG stores no alpha, so the picture is laid over white first; transparent parts would
    // otherwise have no defined colour.
    if (jpeg) {
        out = QImage(img.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(0, 0, img);
    }
    // For PNG, -1 asks Qt for its default setting, and the caller's quality is not used.
    if (!out.save(qt::str(path), jpeg ? "JPG" : "PNG", jpeg ? quality : -1)) {
        log("ERROR: writeImage: cannot write " + path);
        return false;
    }
    return true;
}

void setHints(QPainter& p) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
}

// The pages of the last frame that went, kept for the next frame of the same size: frames
// follow one another at one size, and fresh pages cost a fault each on every frame.
struct SparePages {
    std::mutex lock;
    std::uint8_t* pages = nullptr;
    // Size of the block in pages; it means nothing while pages is null.
    std::size_t bytes = 0;
};

SparePages& spare() {
    static SparePages* kept = new SparePages; // outlives every frame
    return *kept;
}

} // namespace

// Tries the cheapest source first: the block kept from the last frame, then pages taken from
// takeTouchedPages(), then new ones from the system. Zero bytes give null, which
// releaseFramePages() accepts.
std::uint8_t* allocateFramePages(std::size_t bytes) {
    if (bytes == 0) {
        return nullptr;
    }
    {
        SparePages& s = spare();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.pages && s.bytes == bytes) {
            // Taking the block out of the slot under the lock keeps two threads from getting the
            // same memory. It still holds the old frame's picture, so it is cleared to
            // transparent.
            std::uint8_t* pages = std::exchange(s.pages, nullptr);
            std::memset(pages, 0, bytes);
            return pages;
        }
    }
    if (std::uint8_t* touched = takeTouchedPages(bytes)) {
        return touched;
    }
    return systemPages(bytes);
}

// The newest block takes the slot and the one before it goes back to the system, so at most one is
// held. The size must be that of the allocation, since it decides both the later match and what is
// returned.
void releaseFramePages(std::uint8_t* pages, std::size_t bytes) noexcept {
    if (!pages) {
        return;
    }
    SparePages& s = spare();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.pages) {
        returnSystemPages(s.pages, s.bytes);
    }
    s.pages = pages;
    s.bytes = bytes;
}

Color Frame::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Rows follow one another without padding: in a frame 100 wide, pixel (5, 2) is number 205 and
    // starts at byte 820. The cast makes the product size_t, so large frames do not overflow int.
    const std::uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

namespace qt {
namespace {
void decodeStagePicturesAhead(const QTransform& t, Runtime& runtime, bool itemCaching) {
    for (const auto& c : runtime.stage().ownChildren()) {
        decodePicturesAhead(t, *c, itemCaching);
    }
}
} // namespace

void paintStage(QPainter& p, Runtime& runtime, double scale, bool itemCaching) {
    // The frame the pictures are held for (a host's first) draws the cached groups straight,
    // painting each once; their pictures are made for the next frame.
    const bool held = framePaintingBegins();
    itemCaching = itemCaching && !held;
    setHints(p);
    // The scale is set before the decoding starts, so that decodeStagePicturesAhead() gets the
    // same transform the stage is drawn with.
    p.scale(scale, scale);
    const DisplayMetrics& m = runtime.metrics();
    // The frame's pictures decode side by side while the first of them are drawn.
    decodeStagePicturesAhead(p.transform(), runtime, itemCaching);
    p.fillRect(QRectF(0, 0, m.cw, m.ch), color(runtime.background()));
    for (const auto& c : runtime.stage().ownChildren()) {
        draw(p, *c, itemCaching);
    }
    dropDecodesAhead();
    framePaintingEnded();
}
} // namespace qt

Frame renderFrame(Runtime& runtime, const RenderOptions& options) {
    ensureApplication();
    const DisplayMetrics& m = runtime.metrics();
    // A width of 320 at scale 1.5 gives 480 pixels. The lower limit of 1 keeps a tiny scale from
    // asking for an empty image.
    const int w = std::max(1, int(std::lround(m.cw * options.scale)));
    const int h = std::max(1, int(std::lround(m.ch * options.scale)));
    // The pictures decode while the frame's bytes are made ready.
    qt::decodeStagePicturesAhead(QTransform::fromScale(options.scale, options.scale), runtime,
                                 options.itemCaching);
    // Painted straight into the frame's bytes (zeroed: transparent), then converted in place.
    Frame f;
    f.width = w;
    f.height = h;
    f.rgba.resize(size_t(w) * h * 4);
    // The image wraps the frame's bytes without copying them, so f.rgba must not be resized while
    // img or its painter is in use.
    QImage img(f.rgba.data(), w, h, w * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    qt::paintStage(p, runtime, options.scale, options.itemCaching);
    // The painter has to finish before the conversion rewrites the bytes under it. After that, img
    // no longer describes their format and is not used again.
    p.end();
    premultipliedArgbToRgba(f.rgba);
    return f;
}

bool saveFrame(const Frame& frame, const std::string& path, int jpegQuality) {
    ensureApplication();
    return writeImage(toQImage(frame), path, jpegQuality);
}

bool saveObjectImage(const DisplayObject* object, const std::string& path, double scale,
                     int jpegQuality) {
    if (!object) {
        return false;
    }
    ensureApplication();
    const Bounds b = object->contentBounds();
    // Rounded up so that a fractional edge is not cut off: 10.2 units at scale 2 need 21 pixels.
    const int w = std::max(1, int(std::ceil(b.width() * scale)));
    const int h = std::max(1, int(std::ceil(b.height() * scale)));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    setHints(p);
    p.scale(scale, scale);
    // Moves the top-left corner of the object's content bounds to pixel (0, 0), whatever its place
    // on the stage.
    p.translate(-b.xMin, -b.yMin);
    std::vector<const DisplayObject*> chain;
    // Gathers the ancestors from the nearest outwards and stops before the root, the one without a
    // parent. The loop below walks them backwards, because each transform is combined with those
    // already set and the outermost must come first.
    for (const DisplayObject* o = object->parent(); o && o->parent(); o = o->parent()) {
        chain.push_back(o);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p.setTransform(qt::localTransform(**it), true);
    }
    qt::draw(p, *object, false);
    p.end();
    return writeImage(img, path, jpegQuality);
}

namespace {

nlohmann::json boxJson(const Bounds& b) {
    return {{"x", b.xMin}, {"y", b.yMin}, {"width", b.width()}, {"height", b.height()}};
}

void writeFont(nlohmann::json& j, const std::string& font, double size, const Color& fill) {
    j["font"] = font;
    j["size"] = size;
    j["color"] = {fill.r, fill.g, fill.b, fill.a};
}

// Type, bounds, alpha and visibility are written for each object; the other keys appear only when
// they apply, so a missing key means none or false. Invisible objects are listed too, with
// "visible" false.
nlohmann::json dumpObject(const DisplayObject& o, const TouchAreas& areas) {
    nlohmann::json j;
    j["type"] = o.typeName();
    if (!o.name().empty()) {
        j["key"] = o.name();
    }
    if (o.accessibleRole() != AccessibleRole::none) {
        j["role"] = roleName(o.accessibleRole());
    }
    if (const std::string name = o.accessibleName(); !name.empty()) {
        j["name"] = name;
    }
    if (o.isHiddenFromReaders()) {
        j["hiddenFromReaders"] = true;
    }
    if (answersTouches(o)) {
        j["touchable"] = true;
    }
    if (const auto* img = dynamic_cast<const Image*>(&o)) {
        j["file"] = img->file();
    }
    if (const auto* t = dynamic_cast<const Text*>(&o)) {
        j["text"] = t->text();
        writeFont(j, t->font(), t->fontSize(), t->fillColor());
    }
    if (const auto* t = dynamic_cast<const WrappedText*>(&o)) {
        j["text"] = t->text();
        writeFont(j, t->font(), t->fontSize(), t->fillColor());
    }
    if (const auto* t = dynamic_cast<const TextField*>(&o)) {
        j["text"] = t->text();
        j["font"] = t->font();
        j["size"] = t->fontSize();
    }
    if (const auto* b = dynamic_cast<const Button*>(&o)) {
        if (!b->id().empty()) {
            j["id"] = b->id();
        }
        j["label"] = b->label();
    }
    j["bounds"] = boxJson(o.contentBounds());
    // Only objects with an entry in the touch areas get a "target", which may differ from their
    // drawn bounds.
    if (const auto area = areas.find(&o); area != areas.end()) {
        j["target"] = boxJson(area->second);
    }
    j["alpha"] = o.alpha();
    j["visible"] = o.isVisible();
    if (const auto* g = dynamic_cast<const Group*>(&o)) {
        // Starts as an array, so a group without children gives an empty list, not null.
        nlohmann::json kids = nlohmann::json::array();
        // Uses the group's own children, so a scroll view shows its background and content group
        // as they are nested.
        for (const auto& c : g->ownChildren()) {
            kids.push_back(dumpObject(*c, areas));
        }
        j["children"] = kids;
    }
    return j;
}

} // namespace

nlohmann::json dumpTree(const DisplayObject& root) {
    return dumpObject(root, touchAreas(root));
}

} // namespace platform
