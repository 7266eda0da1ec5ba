// Paints the fifty featured photos, featured-images/day01.jpg ... day50.jpg, one scene per day.
// Usage: draw_photos [RESOURCES_DIR] [DAY...]. Subjects follow content/photo_subjects.txt.
#include "photo_scenes.h"

#include <QGuiApplication>

using namespace photos;

namespace {

// ---- finishing ----------------------------------------------------------------------------

// Softens the vector edges, adds a canvas-like mottling, fine grain and a gentle vignette.
QImage finish(QImage image, uint32_t seed) {
    // The size comes back to W by H, which the loops below rely on when they index rows and
    // pixels. They also read each pixel as a 32-bit QRgb.
    image = image.scaled(W * 2 / 3, H * 2 / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < H; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const double mottle = (fbm(x / 60.0, y / 60.0, seed, 3) - 0.5) * 10;
            // These axes are turned by about 30 degrees and scaled by 9 and 4, so the noise
            // stretches into short slanted strokes.
            const double u = (x * 0.87 + y * 0.5) / 9.0, v = (y * 0.87 - x * 0.5) / 4.0;
            const double stroke = (valueNoise(u, v, seed + 7) - 0.5) * 2.5;
            const double grain = (lattice(x, y, seed + 3) - 0.5) * 4;
            const double dx = (x - W / 2.0) / W, dy = (y - H / 2.0) / H;
            // The factor is 1 at the centre and about 0.79 in a corner, where dx and dy are both
            // 0.5 in size and 0.5 * 0.42 is taken off.
            const double vignette = 1 - (dx * dx + dy * dy) * 0.42;
            const double add = mottle + stroke + grain;
            // One offset serves the three channels, so the texture changes brightness more than
            // hue. The clamp matters because qRgb keeps just the low 8 bits, and 260 would wrap to
            // 4.
            auto ch = [&](int v) {
                return std::clamp(static_cast<int>(v * vignette + add), 0, 255);
            };
            line[x] = qRgb(ch(qRed(line[x])), ch(qGreen(line[x])), ch(qBlue(line[x])));
        }
    }
    return image;
}

// ---- the fifty scenes ---------------------------------------------------------------------

const Scene scenes[50] = {day01, day02, day03, day04, day05, day06, day07, day08, day09, day10,
                          day11, day12, day13, day14, day15, day16, day17, day18, day19, day20,
                          day21, day22, day23, day24, day25, day26, day27, day28, day29, day30,
                          day31, day32, day33, day34, day35, day36, day37, day38, day39, day40,
                          day41, day42, day43, day44, day45, day46, day47, day48, day49, day50};

// Writes one day's photo, lowering the quality a little if the file grows too large.
void paintDay(const QString& dir, int day) {
    Canvas c(static_cast<uint32_t>(day * 7919));
    scenes[day - 1](c);
    // The painter must let go of the image before its pixels are read.
    c.p.end();
    const QImage done = finish(c.image, static_cast<uint32_t>(day));
    const QString file = dir + QString("/featured-images/day%1.jpg").arg(day, 2, 10, QChar('0'));
    // Each try overwrites the last, and the loop stops at 122880 bytes or less. If quality 60 is
    // still larger, that file stays.
    for (int quality = 85; quality >= 60; quality -= 5) {
        saveImage(done, file, quality);
        if (QFileInfo(file).size() <= 120 * 1024)
            return;
    }
}

} // namespace

int main(int argc, char** argv) {
    // This has to come before the application object, which picks its platform plugin when
    // constructed. Offscreen needs no display, and a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(LENTCAL_RESOURCES_DIR);
    std::vector<int> days;
    for (int i = 2; i < argc; ++i)
        days.push_back(std::atoi(argv[i]));
    if (days.empty())
        for (int d = 1; d <= 50; ++d)
            days.push_back(d);
    // Text that atoi can't read becomes 0 and is skipped here, as is 51. This check also keeps the
    // index into scenes in range.
    for (int d : days)
        if (d >= 1 && d <= 50)
            paintDay(dir, d);
    return 0;
}
