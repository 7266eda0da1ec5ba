/*
 * Runs the app in a desktop window. A timer in Window advances the host by the real time passed
 * and asks Canvas to repaint; Canvas paints the runtime's stage scaled to the widget and sends
 * mouse and key input back to the host in stage units. When a restart replaces the runtime, the
 * window attaches again to take over its menu and size. Exceptions caught by inSlot end the event
 * loop, and runWindowHost throws the first one again after the window is gone.
 */
#include "platform/window_host.h"

#include "platform/application.h"
#include "platform/events.h"
#include "platform/local_reminders.h"
#include "platform/qt_internal.h"
#include "platform/runtime.h"
#include "platform/system_ui.h"
#include "platform/text_field.h"
#include "platform/wallclock.h"
#include "platform/window_reader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <map>
#include <memory>
#include <utility>

namespace platform {

namespace {

// Real dialogs for alerts and shares; addresses go to the desktop's handler, never a shell.
class DialogPresenter : public SystemPresenter {
  public:
    explicit DialogPresenter(QWidget* parent) : parent_(parent) {}
    void openUrl(const std::string& address) override {
        QDesktopServices::openUrl(QUrl(qt::str(address)));
    }
    void showAlert(const Alert& alert) override {
        // open() below returns at once, so the box must outlive this call; it lives on the heap
        // and is deleted when finished.
        auto* box = new QMessageBox(parent_);
        box->setWindowTitle(qt::str(alert.title));
        box->setText(qt::str(alert.title));
        box->setInformativeText(qt::str(alert.text));
        std::vector<QAbstractButton*> buttons;
        for (const auto& label : alert.buttons) {
            buttons.push_back(box->addButton(qt::str(label), QMessageBox::AcceptRole));
        }
        // The handler runs after showAlert has returned, when the `alert` reference may be gone,
        // so it keeps only the id.
        const int id = alert.id;
        QObject::connect(box, &QMessageBox::finished, box, [box, buttons, id](int) {
            // Stays 0 when none of the alert's buttons was clicked; the second button, at i = 1,
            // gives 2.
            int index = 0;
            for (size_t i = 0; i < buttons.size(); ++i) {
                if (box->clickedButton() == buttons[i]) {
                    index = int(i) + 1;
                }
            }
            // The box is still sending its finished signal here, so its deletion waits for the
            // event loop.
            box->deleteLater();
            answerAlert(id, index);
        });
        box->open();
    }
    void showShare(const ShareRequest& request) override {
        // This call blocks in an event loop of its own until the box is closed, so the outcome is
        // reported only then. Timers, and with them the frame loop, go on meanwhile.
        QMessageBox::information(parent_, "Share on " + qt::str(request.service),
                                 qt::str(request.message + "\n" + request.link.value_or("")));
        answerShare("sent");
    }

  private:
    QWidget* parent_;
};

// An exception out of the app in one of the window's slots: it ends the event loop and is thrown
// again once the loop is over, where the command reports it (Qt's own code must not see it).
std::exception_ptr& escapedException() {
    static std::exception_ptr escaped;
    return escaped;
}

// Wraps work that Qt calls, since Qt does not support exceptions passing through its event
// dispatch.
template <class Work> void inSlot(Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        // The first exception is kept; later ones may only follow from it.
        if (!escapedException()) {
            escapedException() = std::current_exception();
        }
        // Only asks the loop to end. The 2 does not reach the caller, because runWindowHost throws
        // instead of returning it.
        QApplication::exit(2);
    }
}

// The window driver: the frame loop on a timer at real time, the mouse as the finger, Escape and
// Backspace as the back key, and real dialogs for the system pages.
class WindowHost : public Host {
  public:
    WindowHost(QWidget* window, const DisplayMetrics& metrics, Color trayMark)
        : Host(metrics, std::make_unique<DialogPresenter>(window)), trayMark_(trayMark) {}
    QWidget* canvas = nullptr;               // repainted after each input
    std::function<void()> onRuntimeReplaced; // a restart made a runtime of other metrics

  protected:
    void inputDelivered() override {
        if (canvas) {
            // update() only schedules a paint, so several inputs in a row can share one repaint.
            canvas->update();
        }
    }
    void runtimeReplaced() override {
        if (onRuntimeReplaced) {
            onRuntimeReplaced();
        }
    }
    // The desktop's notification area shows the reminder where there is one; a click on the
    // message opens it. Elsewhere an alert in the window asks.
    void presentReminder(const LocalReminder& reminder, std::function<void()> open) override {
        if (QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages()) {
            showTrayMessage(reminder, std::move(open));
            return;
        }
        // Buttons count from 1, so "Open" is 2; "Later" (1) and a dismissal (0) both leave the
        // reminder unopened.
        showAlert(reminder.title, "", {"Later", "Open"}, [open](int button) {
            if (button == 2) {
                open();
            }
        });
    }

  private:
    void showTrayMessage(const LocalReminder& reminder, std::function<void()> open) {
        // The icon is made for the first message and kept, as a message needs an icon that is
        // showing.
        if (!tray_) {
            QPixmap mark(32, 32);
            mark.fill(qt::color(trayMark_));
            tray_ = std::make_unique<QSystemTrayIcon>(QIcon(mark));
            tray_->show();
        }
        // One icon serves all reminders. Without this, a click on the second reminder's message
        // would run the first one's `open` as well.
        QObject::disconnect(tray_.get(), &QSystemTrayIcon::messageClicked, nullptr, nullptr);
        QObject::connect(tray_.get(), &QSystemTrayIcon::messageClicked,
                         [open] { inSlot([&] { open(); }); });
        tray_->showMessage("lentcal", qt::str(reminder.title));
    }

    Color trayMark_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

class Canvas : public QWidget {
  public:
    explicit Canvas(WindowHost& host) : host_(host), reader_(this, host) {
        // Moves arrive only while a button is held, which makes them drags of the finger.
        setMouseTracking(false);
        setFocusPolicy(Qt::StrongFocus);
        // Tells Qt not to clear the widget before painting, so paintEvent has to fill all of it;
        // the dark fill there also covers the borders around the stage.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAccessibleName(QStringLiteral("lentcal"));
    }
    WindowReader& reader() { return reader_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(24, 24, 24));
        Runtime& runtime = host_.runtime();
        const DisplayMetrics& m = runtime.metrics();
        const Letterbox box = letterbox(m.cw, m.ch, width(), height());
        p.translate(box.offsetX, box.offsetY);
        // Keeps objects that reach past the stage from being drawn on the borders.
        p.setClipRect(QRectF(0, 0, m.cw * box.scale, m.ch * box.scale));
        qt::paintStage(p, runtime, box.scale, true);
        if (runtime.reminders().hasDeferred()) {
            // What start-up put off till the first frame runs once this one is on the screen.
            QTimer::singleShot(0, this, [this] { host_.frameShown(); });
        }
        if (const std::optional<Bounds> focus = reader_.focusBounds()) {
            // The reader's focus, for whoever follows it on the screen too.
            p.resetTransform();
            // The frame is given in widget coordinates and lies one pixel outside the control, so
            // the stage's offset and clip must not apply to it.
            p.setClipping(false);
            p.setPen(QPen(QColor(255, 150, 0), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(box.offsetX + focus->xMin * box.scale - 1,
                              box.offsetY + focus->yMin * box.scale - 1,
                              focus->width() * box.scale + 2, focus->height() * box.scale + 2));
        }
    }
    // Tab and Shift+Tab move the reader's focus among the screen's controls, not Qt's widgets.
    bool focusNextPrevChild(bool) override { return false; }
    void mousePressEvent(QMouseEvent* e) override { touch(TouchPhase::began, e); }
    void mouseMoveEvent(QMouseEvent* e) override { touch(TouchPhase::moved, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { touch(TouchPhase::ended, e); }
    void keyPressEvent(QKeyEvent* e) override { key(e, "down"); }
    void keyReleaseEvent(QKeyEvent* e) override { key(e, "up"); }

  private:
    void touch(TouchPhase phase, QMouseEvent* e) {
        // A move event names no button and a release no longer lists its button as held, so both
        // button() and buttons() are looked at.
        if (e->button() != Qt::LeftButton && !(e->buttons() & Qt::LeftButton)) {
            return;
        }
        const DisplayMetrics& m = host_.runtime().metrics();
        const Letterbox box = letterbox(m.cw, m.ch, width(), height());
        const QPointF pos = e->position();
        // Undoes the painter's offset and scale: with an offset of 10 and a scale of 2, widget x
        // 110 is stage x 50.
        host_.touch(phase, (pos.x() - box.offsetX) / box.scale,
                    (pos.y() - box.offsetY) / box.scale);
    }
    // Offers a key to the reader first, then to the focused field, and last to the back key. The
    // order matters: a focused field keeps Backspace for deleting and Escape for leaving it, so
    // neither goes back a screen.
    void key(QKeyEvent* e, const char* phase) {
        TextField* field = host_.runtime().keyboardFocus();
        const bool down = std::string(phase) == "down";
        if (readerKey(e, down, field)) {
            return;
        }
        if (field) {
            if (down && e->key() == Qt::Key_Backspace) {
                host_.typeText("\b");
            } else if (down && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
                // TextField::typeText takes a newline as submit.
                host_.typeText("\n");
            } else if (down && e->key() == Qt::Key_Escape) {
                field->blur();
                update();
            } else if (down && !e->text().isEmpty()) {
                host_.typeText(qt::str(e->text()));
            } else {
                update();
            }
            return;
        }
        // A held key would otherwise repeat the back key's phases for a single press. Fields are
        // handled above, so there a held key does repeat.
        if (e->isAutoRepeat()) {
            return;
        }
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Backspace) {
            host_.keyPhase("back", phase);
        }
    }
    // Tab, Shift+Tab, and Enter on a focused control other than the field being typed into.
    bool readerKey(QKeyEvent* e, bool down, const TextField* field) {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
        if (!tab && !enter) {
            return false;
        }
        if (tab) {
            if (down) {
                // Shift+Tab may come as a key of its own or as Tab with the modifier, so both
                // forms are recognised.
                const bool back =
                    e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
                reader_.moveFocus(!back);
                update();
            }
            // The release is taken too, though only the press moves the focus.
            return true;
        }
        const int focus = reader_.focusIndex();
        // Without a reader focus, or with it on the field being typed into, Enter is passed on so
        // that it can submit the field.
        if (focus < 0 || (field && reader_.elements()[size_t(focus)].object == field)) {
            return false;
        }
        // Holding Enter presses the control once; repeats and the release are still taken, so they
        // do not reach a field.
        if (down && !e->isAutoRepeat()) {
            reader_.pressFocused();
            update();
        }
        return true;
    }
    WindowHost& host_;
    WindowReader reader_;
};

class Window : public QMainWindow {
  public:
    Window(AppDelegate& app, const DisplayMetrics& metrics, const WindowOptions& options)
        : options_(options), host_(this, metrics, options.trayMark) {
        setWindowTitle(qt::str(options.title));
        // The window owns the canvas from setCentralWidget on; canvas_ is only a way to reach it.
        canvas_ = new Canvas(host_);
        host_.canvas = canvas_;
        setCentralWidget(canvas_);
        host_.onRuntimeReplaced = [this] { attach(); };
        // Set before start(), so the app sees the chosen moment from its first code on; an empty
        // value leaves the system clock in use.
        host_.runtime().setWallNow(options.now);
        host_.start(app);
        attach();
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            const double elapsed = clock_.restart();
            inSlot([&] {
                // After a stall of 3000 ms the app moves on by 250 ms only, instead of leaping
                // ahead.
                host_.advance(std::min(elapsed, 250.0));
                // Told after the advance, so the reader sees the frame's new state.
                canvas_->reader().frameChanged();
                canvas_->update();
            });
        });
        clock_.start();
        // The timer takes whole milliseconds; the lost fraction does no harm, as each tick passes
        // on the time measured by clock_.
        timer_.start(int(frameMs));
    }
    // The app stops and the application's exit is reported, once the loop is over.
    void quit() { host_.quit(); }

  private:
    // Runs at start and after each replaced runtime, because the menu callback is set on one
    // runtime and the new one may have other metrics.
    void attach() {
        Runtime& rt = host_.runtime();
        rt.setMenuChanged([this] { rebuildMenu(); });
        rebuildMenu();
        const DisplayMetrics& m = rt.metrics();
        QSize size(int(m.cw * options_.zoom), int(m.ch * options_.zoom));
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize room = screen->availableSize() - QSize(40, 100);
            // Shrinks a window that is too tall and keeps its proportions: 400 x 1200 with room
            // for 800 becomes 266 x 800. The width alone never causes shrinking.
            if (size.height() > room.height() && room.height() > 0) {
                size =
                    QSize(int(size.width() * double(room.height()) / size.height()), room.height());
            }
        }
        canvas_->setFixedSize(size);
        adjustSize();
    }
    void rebuildMenu() {
        menuBar()->clear();
        std::map<std::string, QMenu*> menus;
        for (const MenuEntry& entry : host_.runtime().menu()) {
            // A reference into the map, so the first entry of a menu creates it and later ones
            // find it. Menus therefore stand in the order of their first entries, not in the map's
            // alphabetical order.
            QMenu*& menu = menus[entry.menu];
            if (!menu) {
                menu = menuBar()->addMenu(qt::str(entry.menu));
            }
            QAction* action = menu->addAction(qt::str(entry.label));
            // Only a ticked entry is checkable, so a click on a plain one does not put a tick on
            // it.
            action->setCheckable(entry.checked);
            action->setChecked(entry.checked);
            // Copies, because the action is triggered long after `entry` has gone out of scope;
            // the runtime finds the entry again by these two names.
            const std::string m = entry.menu;
            const std::string l = entry.label;
            // The entry runs after the menu closes, so it may rebuild the menu itself.
            QObject::connect(action, &QAction::triggered, this, [this, m, l] {
                QTimer::singleShot(
                    0, this, [this, m, l] { inSlot([&] { host_.runtime().runMenuEntry(m, l); }); });
            });
        }
    }
    WindowOptions options_;
    WindowHost host_;
    Canvas* canvas_ = nullptr;
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace

// Widgets need a QApplication, so this has to run before ensureApplication makes the application
// object. QApplication keeps the reference to argc, which must therefore live as long as it does.
void useWidgetApplication() {
    setApplicationMaker([](int& argc, char** argv) { new QApplication(argc, argv); });
}

int runWindowHost(AppDelegate& app, const DisplayMetrics& metrics, const WindowOptions& options) {
    useWidgetApplication();
    ensureApplication();
    int code = 0;
    {
        // The inner scope destroys the window and its host before an escaped exception is thrown
        // again or the code is returned.
        Window window(app, metrics, options);
        window.show();
        if (options.screenshotAfterMs > 0) {
            // Capturing by reference works because exec() below returns before `window` and
            // `options` go; with the window as context, the timer cannot fire after it is
            // destroyed.
            QTimer::singleShot(int(options.screenshotAfterMs), &window, [&window, &options] {
                window.grab().save(qt::str(options.screenshotPath));
                QApplication::quit();
            });
        }
        code = QApplication::exec();
        // Runs however the loop ended. An exception thrown here is kept only when none was caught
        // before.
        inSlot([&window] { window.quit(); });
    }
    // The exchange empties the process-wide slot, so a later run does not throw this exception
    // again.
    if (std::exception_ptr escaped = std::exchange(escapedException(), nullptr)) {
        std::rethrow_exception(escaped);
    }
    return code;
}

} // namespace platform
