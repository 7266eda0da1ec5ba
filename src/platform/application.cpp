#include "platform/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <cstdlib>

namespace platform {

namespace {
bool widgets = false;
} // namespace

void useWidgetApplication() {
    widgets = true;
}

void ensureApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!std::getenv("QT_QPA_PLATFORM") && !hasDisplay) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt keeps a reference to argc for the application's whole life.
    static int argc = 1;
    static char name[] = "lentcal";
    static char* argv[] = {name, nullptr};
    // Only the window host shows widgets; the rest starts faster without them.
    if (widgets) {
        new QApplication(argc, argv);
    } else {
        new QGuiApplication(argc, argv);
    }
    QCoreApplication::setApplicationName("lentcal");
}

void processPendingEvents() {
    if (!QCoreApplication::instance()) {
        return;
    }
    QCoreApplication::processEvents();
    // Objects released with deleteLater go at once, also outside a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace platform
