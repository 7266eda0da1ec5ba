// The peer of the text benchmarks: QTextDocument in the articles' body font, Roboto Regular at
// 12 pixels, loaded from the app's own resources.
#pragma once

#include "platform/files.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace bench {

inline QFont peerFont(int pixelSize = 12) {
    const auto path =
        platform::pathForFile("fonts/Roboto-Regular.ttf", platform::BaseDirectory::resources);
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path.value_or("")));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    QFont font(families.isEmpty() ? QString("Roboto") : families.first());
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace bench
