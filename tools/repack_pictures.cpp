// Writes PNG files again as the picture tools write them (tools/png_writer.h), their pixels
// unchanged: a picture written by another program is brought to that form without drawing it
// again.
//   build/tools/repack_pictures [--check] [PATH...]
// A PATH is a PNG file or a folder (every PNG under it); without one, RESOURCES_DIR and the
// desktop icons in packaging/icons beside it. Each file written is decoded again and compared
// with what it held; a file whose pixels would change is left as it is and named, and the tool
// ends with status 1. --check writes nothing and names the files that are not in that form
// (status 1 when there is one).
#include "png_writer.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

namespace {

QStringList pngFilesUnder(const QString& path) {
    if (!QFileInfo(path).isDir()) {
        return {path};
    }
    QStringList files;
    QDirIterator it(path, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    files.sort();
    return files;
}

// Exact for every sample depth up to 16 bits: 8-bit samples widen without loss.
bool samePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGBA64) == b.convertToFormat(QImage::Format_RGBA64);
}

enum class Outcome { AlreadyPacked, Repacked, Failed };

Outcome repack(const QString& file, bool checkOnly) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
        return Outcome::Failed;
    }
    const QByteArray held = in.readAll();
    in.close();
    const QImage image = QImage::fromData(held, "PNG");
    if (image.isNull()) {
        std::fprintf(stderr, "%s: not a PNG picture\n", qPrintable(file));
        return Outcome::Failed;
    }
    const QByteArray packed = kit::pngBytes(image);
    if (packed == held) {
        return Outcome::AlreadyPacked;
    }
    if (checkOnly) {
        std::printf("not packed: %s\n", qPrintable(file));
        return Outcome::Repacked;
    }
    if (packed.isEmpty() || !samePixels(image, QImage::fromData(packed, "PNG"))) {
        std::fprintf(stderr, "%s: its pixels would change, left as it is\n", qPrintable(file));
        return Outcome::Failed;
    }
    if (!kit::writeWholeFile(file, packed)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return Outcome::Failed;
    }
    std::printf("%-60s %8lld -> %8lld bytes\n", qPrintable(file),
                static_cast<long long>(held.size()), static_cast<long long>(packed.size()));
    return Outcome::Repacked;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool checkOnly = !args.isEmpty() && args.first() == "--check";
    if (checkOnly) {
        args.removeFirst();
    }
    if (args.isEmpty()) {
        args << LENTCAL_RESOURCES_DIR << QString(LENTCAL_RESOURCES_DIR) + "/../packaging/icons";
    }
    int count[3] = {}; // by Outcome
    for (const QString& path : args) {
        if (!QFileInfo::exists(path)) {
            std::fprintf(stderr, "no such file or folder: %s\n", qPrintable(path));
            ++count[int(Outcome::Failed)];
            continue;
        }
        for (const QString& file : pngFilesUnder(path)) {
            ++count[int(repack(file, checkOnly))];
        }
    }
    const int repacked = count[int(Outcome::Repacked)];
    const int failed = count[int(Outcome::Failed)];
    std::printf("%d already packed, %d %s, %d failed\n", count[int(Outcome::AlreadyPacked)],
                repacked, checkOnly ? "not packed" : "repacked with the same pixels", failed);
    return failed > 0 || (checkOnly && repacked > 0) ? 1 : 0;
}
