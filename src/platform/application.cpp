#include "platform/application.h"

#include "platform/font_configuration.h"
#include "platform/helper_threads.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <cstdlib>

namespace platform {

namespace {
ApplicationMaker maker = nullptr;
} // namespace

void setApplicationMaker(ApplicationMaker make) {
    maker = make;
}

void readFontsAhead() {
    // Start-up begins here, on the interface thread, when a command draws.
    noteInterfaceThread();
    qt::readFontConfigurationAhead();
}

void ensureApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!std::getenv("QT_QPA_PLATFORM") && !hasDisplay) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The fonts' configuration is read while the application is made and the app starts.
    readFontsAhead();
    // Qt keeps a reference to argc for the application's whole life.
    static int argc = 1;
    static char name[] = "lentcal";
    static char* argv[] = {name, nullptr};
    // Only the window host shows widgets; the rest starts faster without them.
    if (maker) {
        maker(argc, argv);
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
