// Internal to the platform layer's .cpp files (not a public header): the Qt side of pictures,
// fonts and drawing.
#pragma once

#include "platform/color.h"
#include "platform/display_object.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>

namespace platform {
class Image;
class Runtime;
class WrappedText;
} // namespace platform

namespace platform::qt {

inline QString str(const std::string& s) {
    return QString::fromUtf8(s.data(), int(s.size()));
}
inline std::string str(const QString& s) {
    return s.toUtf8().toStdString();
}
QColor color(const Color& c);

// A picture file's size in pixels from its header, without decoding it; invalid when the file is
// missing or not a picture the image library reads.
QSize fileImageSize(const std::string& path);
// A transparent picture of `width` x `height` pixels (premultiplied ARGB), on the pages touched
// ahead when enough of them are left (platform/system_pages.h).
QImage blankPicture(int width, int height);
// Decoded pictures by full path, shared while shown and kept a while after; null when unreadable.
std::shared_ptr<QImage> picture(const std::string& fullPath);
// While held, the pictures drawn are all kept, over the budget of those no object shows; the
// budget is kept again once the hold ends (a host holds them while it paints its first frame, so
// that nothing is freed meanwhile, and that frame draws the cached groups straight).
void holdPictures(bool hold);
// A frame begins its painting: true when it is the frame a hold is for (the first painted since
// the hold began). A hold lasts one frame at most: a later frame ends it when the host has not
// (a driver that never says its frame was shown keeps no more pictures than one that does).
bool framePaintingBegins();
// The frame's painting has ended.
void framePaintingEnded();
// Starts decoding a picture on one of a few decoding threads (on this thread when none could
// start); `picture` then waits for it instead of decoding. Of the pictures waiting for a thread,
// those of more `pixels` (the larger decodes) start first.
void decodeAhead(const std::string& fullPath, double pixels = 0);
// Forgets the decodes started ahead that were not asked for (waiting for those still running).
void dropDecodesAhead();
// While `scale` is above 0, each image starts decoding, as soon as it is made, the file it would
// be drawn from at that many pixels per unit (a host sets it while it builds its first screen).
void decodeImagesWhenMade(double scale);
// Starts decoding the file the image is drawn from at `scale` pixels per unit.
void decodeAheadAtScale(const Image& image, double scale);

// A font at a size in content units (a point is a content unit at 72 dpi).
struct FontEntry {
    QFont font; // sized for the measuring device
    QFontMetricsF metrics;
    double ascent;
    double descent;
    double height;
    double maxWidth;  // the widest advance of the face's characters
    double pixelSize; // the size in content units
};
const FontEntry& font(const std::string& name, double size);
// Sets the entry's font on a painter so that it is `pixelSize` units high whatever the
// device's resolution (Qt sizes fonts in points at the device's dots per inch).
void setPainterFont(QPainter& p, const FontEntry& entry);

int wrappedTextFlags(const WrappedText& text);

// Draws an object and its children with the painter's transform as the parent's coordinates.
void draw(QPainter& painter, const DisplayObject& object, bool itemCaching);
// Starts decoding, side by side, the pictures that `draw` with the same arguments would decode.
void decodePicturesAhead(const QTransform& transform, const DisplayObject& object,
                         bool itemCaching);
// The runtime's background and stage at `scale` pixels per content unit, from the painter's
// origin: one frame as the window host and the headless host draw it.
void paintStage(QPainter& painter, Runtime& runtime, double scale, bool itemCaching);
// The transform from an object's own coordinates to the parent's.
QTransform localTransform(const DisplayObject& object);

} // namespace platform::qt
