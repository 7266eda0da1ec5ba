// The start-up peer: a bare Qt program that opens an offscreen window the size of the app's
// rendered frame, paints one frame (background and a line of text) and exits.
#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QWindow>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QWindow window;
    window.resize(640, 1136);
    window.show();
    QBackingStore store(&window);
    store.resize(window.size());
    const QRect area(QPoint(0, 0), window.size());
    store.beginPaint(area);
    {
        QPainter p(store.paintDevice());
        p.fillRect(area, Qt::white);
        p.setPen(QColor(126, 41, 137));
        p.drawText(area, Qt::AlignCenter, "Carême 2018");
    }
    store.endPaint();
    store.flush(area);
    std::printf("first frame %dx%d\n", area.width(), area.height());
    std::fflush(stdout);
    return 0;
}
