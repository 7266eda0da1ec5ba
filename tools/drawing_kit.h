// Shared drawing helpers of the picture tools: palette, Roboto text as paths, noise, file output.
#pragma once

#include "png_writer.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QTransform>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>

namespace kit {

// The charity's purple and the calendar's week colours.
inline const QColor purple{126, 41, 137};
inline const QColor lavender{114, 99, 195};
inline const QColor teal{60, 191, 188};
inline const QColor nightBlue{64, 58, 96};
inline const QColor green{151, 194, 34};
inline const QColor lightPink{242, 217, 242};
inline const QColor darkGrey{51, 51, 51};
// Lavender's shade for text that must read at 4.5:1 (the app's palette::lavenderText).
inline const QColor lavenderText{93, 81, 159};

inline QColor withAlpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(a));
    return c;
}

inline QColor mix(const QColor& a, const QColor& b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                  m(a.alpha(), b.alpha()));
}

// A leaf pointing along `angleDeg` from its stalk at `base`.
inline QPainterPath leafPath(QPointF base, double length, double angleDeg, double width) {
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.3, -width, length * 0.75, -width * 0.9, length, 0);
    leaf.cubicTo(length * 0.75, width * 0.9, length * 0.3, width, 0, 0);
    return QTransform().translate(base.x(), base.y()).rotate(angleDeg).map(leaf);
}

// ---- text ---------------------------------------------------------------------------------

enum class Face { Light, Regular, Medium, Bold, Italic };

inline QString facePath(Face face) {
    static const std::map<Face, const char*> files = {{Face::Light, "Roboto-Light.ttf"},
                                                      {Face::Regular, "Roboto-Regular.ttf"},
                                                      {Face::Medium, "Roboto-Medium.ttf"},
                                                      {Face::Bold, "Roboto-Bold.ttf"},
                                                      {Face::Italic, "Roboto-Italic.ttf"}};
    return QString("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/") + files.at(face);
}

// Glyph outlines are taken at a large size and scaled, so text stays exact at any scale.
inline const QRawFont& rawFont(Face face) {
    static std::map<Face, QRawFont> fonts;
    auto it = fonts.find(face);
    if (it == fonts.end()) {
        QRawFont font(facePath(face), 1000);
        if (!font.isValid())
            std::fprintf(stderr, "cannot load font %s\n", qPrintable(facePath(face)));
        it = fonts.emplace(face, font).first;
    }
    return it->second;
}

// A line of text as a path with its baseline's left end at (0, 0).
inline QPainterPath textPath(const QString& text, Face face, double size, double tracking = 0) {
    const QRawFont& font = rawFont(face);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QPainterPath path;
    double x = 0;
    const double k = size / 1000.0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        QPainterPath glyph = font.pathForGlyph(glyphs[i]);
        path.addPath(QTransform().translate(x, 0).scale(k, k).map(glyph));
        x += advances[i].x() * k + tracking;
    }
    return path;
}

inline double textWidth(const QString& text, Face face, double size, double tracking = 0) {
    const QRawFont& font = rawFont(face);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    double w = 0;
    for (const QPointF& a : advances)
        w += a.x() * size / 1000.0 + tracking;
    return glyphs.isEmpty() ? 0 : w - tracking;
}

// The largest size up to `size` at which the text fits in `maxWidth`.
inline double fitSize(const QString& text, Face face, double size, double maxWidth) {
    const double w = textWidth(text, face, size);
    return w > maxWidth ? size * maxWidth / w : size;
}

enum class Align { Left, Center, Right };

inline void drawText(QPainter& p, const QString& text, Face face, double size, double x,
                     double baseline, const QColor& color, Align align = Align::Left,
                     double tracking = 0) {
    double w = textWidth(text, face, size, tracking);
    double left = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
    p.fillPath(textPath(text, face, size, tracking).translated(left, baseline), color);
}

// Cap height of a face at a size, for centring capitals and digits on a point.
inline double capHeight(Face face, double size) {
    return rawFont(face).capHeight() * size / 1000.0;
}

// ---- noise --------------------------------------------------------------------------------

inline uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
                 static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

inline double lattice(int x, int y, uint32_t seed) {
    return (hash3(x, y, seed) & 0xFFFFFF) / 16777215.0;
}

inline double smooth(double t) {
    return t * t * (3 - 2 * t);
}

inline int wrapIndex(int i, int period) {
    return period > 0 ? ((i % period) + period) % period : i;
}

// Value noise in 0..1; with a period the noise repeats every `period` cells (seamless tiles).
inline double valueNoise(double x, double y, uint32_t seed, int period = 0) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = smooth(x - x0), fy = smooth(y - y0);
    auto at = [&](int i, int j) {
        return lattice(wrapIndex(i, period), wrapIndex(j, period), seed);
    };
    const double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

// Fractal sum of octaves, in 0..1.
inline double fbm(double x, double y, uint32_t seed, int octaves = 4, int period = 0) {
    double sum = 0, amp = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, seed + o * 101, period);
        total += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / total;
}

// A small deterministic random source for scenes.
struct Random {
    uint32_t state;
    explicit Random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFFFF) / 16777216.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

// ---- output -------------------------------------------------------------------------------

inline bool ensureDirFor(const QString& file) {
    return QDir().mkpath(QFileInfo(file).path());
}

// A ".jpg" file is a JPEG at `quality`; any other is a PNG as writePng writes it.
inline bool saveImage(const QImage& image, const QString& file, int quality = -1) {
    ensureDirFor(file);
    const bool jpeg = file.endsWith(".jpg");
    const bool saved = jpeg
                           ? image.convertToFormat(QImage::Format_RGB32).save(file, "JPEG", quality)
                           : writePng(image, file);
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%-60s %5d x %-5d %7lld bytes\n", qPrintable(file), image.width(), image.height(),
                static_cast<long long>(QFileInfo(file).size()));
    return true;
}

using Painting = std::function<void(QPainter&)>;

// Paints a picture given in content units at `scale` pixels per unit.
inline QImage render(double w, double h, double scale, const Painting& paint,
                     const QColor& background = Qt::transparent) {
    QImage image(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(image.width() / w, image.height() / h);
    paint(p);
    p.end();
    return image;
}

// The "@2x" sibling of a picture saved at "@4x": half its pixels, read back from the file.
inline QImage halfOf(const QString& file) {
    const QImage full(file);
    if (full.isNull()) {
        return full;
    }
    return full.scaled((full.width() + 1) / 2, (full.height() + 1) / 2, Qt::IgnoreAspectRatio,
                       Qt::SmoothTransformation);
}

// "name@2x.png" style variant name: the suffix goes before the extension.
inline QString variantName(const QString& file, int factor) {
    const qsizetype dot = file.lastIndexOf('.');
    return file.left(dot) + QString("@%1x").arg(factor) + file.mid(dot);
}

} // namespace kit
