// Writes the "@2x" sibling, at half the pixels, of every picture that ships only as "@4x", so a
// frame drawn at 2x (the simulator, the headless renders) decodes a quarter of the pixels.
//   build/tools/make_half_pictures [RESOURCES_DIR]
#include "drawing_kit.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString resources = argc > 1 ? QString::fromLocal8Bit(argv[1]) : LENTCAL_RESOURCES_DIR;
    QDir images(resources + "/images");
    int written = 0;
    for (const QFileInfo& file : images.entryInfoList({"*@4x.png", "*@4x.jpg"}, QDir::Files)) {
        const QString stem = file.completeBaseName().chopped(3); // without "@4x"
        const QString ext = "." + file.suffix();
        if (images.exists(stem + ext) || images.exists(stem + "@2x" + ext)) {
            continue;
        }
        const QImage half = kit::halfOf(file.filePath());
        if (half.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.filePath()));
            return 1;
        }
        const QString out = images.filePath(stem + "@2x" + ext);
        if (!kit::saveImage(half, out)) {
            return 1;
        }
        ++written;
    }
    std::printf("%d pictures written\n", written);
    return 0;
}
