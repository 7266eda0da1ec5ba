// The simulator window on a virtual X display: it opens, shows below its menu bar what the
// headless host renders for the same device and moment, letterboxed at 2x, and gives its screen
// to the desktop's screen readers.
#include "app/lentcal_app.h"
#include "app/push_script.h"
#include "cli/command_run.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/display_config.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"
#include "platform/wallclock.h"
#include "platform/window_host.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The command's output is thrown away, so callers judge by the returned exit code or by the files
// it wrote. std::system packs that code into a wait status, 256 for an exit code of 1 on Linux,
// and WEXITSTATUS unpacks it to 1.
int shell(const std::string& command) {
    return WEXITSTATUS(std::system((command + " >/dev/null 2>&1").c_str()));
}

// The mean difference of the colour channels over the picture's area, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    // Pixels are paired by position over a's size, so b has to be at least as large as a. Pictures
    // that differ by 30 in red alone, at each pixel, give 30 / 3 = 10.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

TEST(WindowHost, OpensUnderXvfbShowingTheHeadlessFrameBelowItsMenu) {
    if (shell("command -v xvfb-run") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps installs it)";
    }
    const platform::TemporaryFolder folder{"lentcal-window"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    const std::string documents = folder.makeFolder("documents");
    const std::string caches = folder.makeFolder("caches");
    ASSERT_FALSE(documents.empty() || caches.empty());
    // Both runs get this one string, so the two pictures share device, moment and folders, and
    // what is left to differ is the host that draws them. The push address is a loopback one.
    const std::string session = " --device iphone-3x2 --now 2018-02-20T09:00 --documents " +
                                documents + " --caches " + caches +
                                " --push-base http://127.0.0.1:9/";
    const fs::path windowShot = fs::path(folder.path()) / "window.png";
    const fs::path headlessShot = fs::path(folder.path()) / "headless.png";
    // Dropping QT_QPA_PLATFORM lets Qt choose its platform from the virtual display, where an
    // inherited value could keep the window off it. The 800 x 1300 screen has room for 640 x 960
    // of content with the tallest menu bar accepted below. With -a, xvfb-run looks for a free
    // display number, so a display already running does not clash.
    ASSERT_EQ(shell("xvfb-run -a -s '-screen 0 800x1300x24' env -u QT_QPA_PLATFORM " +
                    std::string(LENTCAL_BINARY) + session + " --screenshot " + windowShot.string() +
                    " --screenshot-after 2500"),
              0);
    ASSERT_EQ(
        shell(std::string(LENTCAL_BINARY) + " shot" + session + " -o " + headlessShot.string()), 0);
    // Both pictures go to the same format without alpha, so their channels compare like with like.
    const QImage window =
        QImage(QString::fromStdString(windowShot.string())).convertToFormat(QImage::Format_RGB32);
    const QImage headless =
        QImage(QString::fromStdString(headlessShot.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(headless.size(), QSize(640, 960));
    // 320 x 480 content units at 2x under a menu bar.
    ASSERT_EQ(window.width(), 640);
    // Whatever the window has above 960 rows is taken as its menu bar: a shot 985 rows high gives
    // 25. The bar's height varies with style and font, so the test accepts a range, then cuts the
    // bar off to line the content up with the headless picture.
    const int menuBar = window.height() - 960;
    ASSERT_GT(menuBar, 10);
    ASSERT_LT(menuBar, 60);
    const QImage content = window.copy(0, menuBar, 640, 960);
    EXPECT_LT(meanDifference(content, headless), 2.0);
    // Not the same picture by chance: a blank window would differ by far more.
    QImage blank(640, 960, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(meanDifference(blank, headless), 10.0);
}

// The window's accessibility tree, walked through Qt's accessibility in a process of its own on
// a virtual display (the test below starts it).
namespace {

// A node as it was when walked: role and name are copies, while element is a borrowed pointer that
// belongs to Qt's accessibility and must not be deleted or kept past the life of what it
// describes.
struct ReadNode {
    QAccessible::Role role;
    std::string name;
    QAccessibleInterface* element;
};

// Depth first, each parent before its children, so out keeps the tree's order. The starting node
// itself is not added, a null one adds nothing, and null children are passed over.
void walk(QAccessibleInterface* node, std::vector<ReadNode>& out) {
    for (int i = 0; node && i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child) {
            continue;
        }
        out.push_back({child->role(), child->text(QAccessible::Name).toStdString(), child});
        walk(child, out);
    }
}

// The pane that holds the screen's elements.
QAccessibleInterface* screenPane() {
    // Only visible main windows are searched, and the pane must match by both role and name. Null
    // means no such window is showing, which callers have to check or rule out before using the
    // result.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(top) || !top->isVisible()) {
            continue;
        }
        std::vector<ReadNode> all;
        walk(QAccessible::queryAccessibleInterface(top), all);
        for (const ReadNode& n : all) {
            if (n.role == QAccessible::Pane && n.name == "lentcal") {
                return n.element;
            }
        }
    }
    return nullptr;
}

// Reduces the tree to plain strings, which can still be compared once the window and its elements
// are gone.
std::vector<std::string> readOut(QAccessibleInterface* pane) {
    std::vector<ReadNode> nodes;
    walk(pane, nodes);
    std::vector<std::string> out;
    for (const ReadNode& n : nodes) {
        out.push_back(std::to_string(int(n.role)) + " " + n.name);
    }
    return out;
}

// Has to build its text exactly as readOut does, since the tests compare the two: a button named
// Calendrier is "43 Calendrier" in both.
std::string line(QAccessible::Role role, const std::string& name) {
    return std::to_string(int(role)) + " " + name;
}

bool has(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// The events go straight to the widget behind the pane, without the window system. sendEvent
// returns after the widget has handled them, so the focus can be read on the next line.
void sendKey(QAccessibleInterface* pane, int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* canvas = qobject_cast<QWidget*>(pane->object());
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(canvas, &down);
    QCoreApplication::sendEvent(canvas, &up);
}

// The "(none)" keeps a pane without focus apart from a focused element whose name is empty.
std::string focused(QAccessibleInterface* pane) {
    QAccessibleInterface* f = pane->focusChild();
    return f ? f->text(QAccessible::Name).toStdString() : "(none)";
}

} // namespace

// The widget code is a library beside the executable, loaded when the window opens: the headless
// commands do not load the widget libraries, and a copy of the executable without the library
// still renders headless while its window refuses to open with a clear line.
TEST(WindowHost, LivesInALibraryOfItsOwnThatHeadlessCommandsNeverLoad) {
    // ldd also lists libraries needed indirectly. Finding the Gui library first shows that the
    // listing is usable, so the missing Widgets entry means something.
    const CommandResult libraries = runShell("ldd {lentcal}");
    ASSERT_EQ(libraries.status, 0);
    EXPECT_NE(libraries.out.find("libQt6Gui"), std::string::npos) << libraries.out;
    EXPECT_EQ(libraries.out.find("libQt6Widgets"), std::string::npos) << libraries.out;

    const platform::TemporaryFolder folder{"lentcal-alone"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    const fs::path alone = fs::path(folder.path()) / "lentcal";
    // canonical follows symbolic links, so the real executable is copied, and it lands in a folder
    // without the window library.
    fs::copy_file(fs::canonical(LENTCAL_BINARY), alone);
    const std::string session = " --now 2018-02-20T09:00 --documents " +
                                folder.makeFolder("documents") + " --caches " +
                                folder.makeFolder("caches") + " --push-base http://127.0.0.1:9/";
    const CommandResult shot = runShell(alone.string() + " shot --first-frame" + session);
    EXPECT_EQ(shot.status, 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(shot.out.rfind("first frame 640x1136", 0), 0u) << shot.out;
    const CommandResult window = runShell(alone.string() + session + " 2>&1");
    EXPECT_EQ(window.status, 2);
    EXPECT_NE(window.out.find("lentcal: cannot load the window host " + folder.path() +
                              "/liblentcal-window.so"),
              std::string::npos)
        << window.out;
}

// Drives the real window from timers that fire inside runWindowHost's event loop. The callbacks
// only record what they read, and the expectations run after the loop has ended. Without the
// environment variable the test skips, so an ordinary run of the test program needs no display.
TEST(WindowReaderInXvfb, HomeIsReadCalendrierOpensTheGridAndTheKeysMoveAndPress) {
    if (!std::getenv("LENTCAL_WINDOW_READER")) {
        GTEST_SKIP() << "runs on a virtual display, started by WindowHost.GivesItsScreenToReaders";
    }
    platform::useWidgetApplication(); // the window shows widgets: before anything makes the app
    const platform::TemporaryFolder folder{"lentcal-window-reader"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    const std::string documents = folder.makeFolder("documents");
    const std::string caches = folder.makeFolder("caches");
    ASSERT_TRUE(platform::setCurrentDevice("android-16x9"));
    platform::BaseFolders folders; // the reader's folders while this test runs
    platform::setBaseDirectory(platform::BaseDirectory::resources, LENTCAL_RESOURCES_DIR);
    platform::setBaseDirectory(platform::BaseDirectory::documents, documents);
    platform::setBaseDirectory(platform::BaseDirectory::caches, caches);
    // 20 February 2018 at 9:00 local time lies between 11 February and 1 April, and gives the home
    // screen its "mardi 20 février" button.
    platform::LocalDate morning;
    morning.year = 2018;
    morning.month = 2;
    morning.day = 20;
    morning.hour = 9;
    platform::WindowOptions window;
    window.now = platform::secondsFromLocal(morning);
    app::LentcalApp app;
    ASSERT_TRUE(app::usePushBase(app.pushService(), ""));
    platform::ensureApplication();

    // The callbacks hold these by reference. That works because runWindowHost, called further down
    // in the same scope, returns only after the last callback has run or quit early.
    std::vector<std::string> home, grid, info;
    bool pressed = false;
    std::string afterTab, afterBackTab, afterTwoTabs;
    // Set before the event loop starts, it fires once the loop runs. Each later step is a timer
    // started by the one before, so a press gets 1500 ms to change the page before the next
    // reading, about 4.5 seconds in all.
    QTimer::singleShot(1500, [&] {
        QAccessibleInterface* pane = screenPane();
        // Without a pane the loop is ended at once. home stays empty and pressed false, so the
        // checks below fail instead of the test hanging.
        if (!pane) {
            QApplication::quit();
            return;
        }
        home = readOut(pane);
        std::vector<ReadNode> nodes;
        walk(pane, nodes);
        for (const ReadNode& n : nodes) {
            QAccessibleActionInterface* action = n.element->actionInterface();
            // The name alone is not enough: the element must offer the press action, as a screen
            // reader would need.
            if (n.name == "Calendrier" && action &&
                action->actionNames().contains(QAccessibleActionInterface::pressAction())) {
                action->doAction(QAccessibleActionInterface::pressAction());
                pressed = true;
            }
        }
        QTimer::singleShot(1500, [&] {
            // The pane is looked up again after the page change instead of reusing the earlier
            // pointer.
            QAccessibleInterface* gridPane = screenPane();
            grid = readOut(gridPane);
            sendKey(gridPane, Qt::Key_Tab);
            afterTab = focused(gridPane);
            sendKey(gridPane, Qt::Key_Backtab, Qt::ShiftModifier);
            afterBackTab = focused(gridPane);
            // Shift+Tab left the focus on the last control, so this Tab wraps to the first and the
            // next one reaches the second, Informations, which Return then presses.
            sendKey(gridPane, Qt::Key_Tab); // round to the first again
            sendKey(gridPane, Qt::Key_Tab);
            afterTwoTabs = focused(gridPane);
            sendKey(gridPane, Qt::Key_Return);
            QTimer::singleShot(1500, [&] {
                info = readOut(screenPane());
                QApplication::quit();
            });
        });
    });
    const platform::DeviceInfo& device = platform::currentDevice();
    platform::runWindowHost(app, platform::displayMetricsFor(device.pixelWidth, device.pixelHeight),
                            window);

    // The home screen, in reading order.
    EXPECT_EQ(home, (std::vector<std::string>{
                        line(QAccessible::Button, "Réglages"),
                        line(QAccessible::Button, "Informations"),
                        line(QAccessible::Graphic, "Carême 2018, Cinquante jours vers Pâques, "
                                                   "11 février – 1er avril"),
                        line(QAccessible::Button, "Aujourd’hui, mardi 20 février"),
                        line(QAccessible::Button, "Calendrier"),
                        line(QAccessible::Button, "Lire en anglais"),
                    }));
    // Stops here when nothing was pressed, since the grid and info readings depend on that press.
    ASSERT_TRUE(pressed) << "no element named Calendrier with the action Press";
    EXPECT_TRUE(has(grid, line(QAccessible::Cell, "dimanche 11 février")));
    EXPECT_TRUE(has(grid, line(QAccessible::Cell, "dimanche 1er avril")));
    // The home button must be gone as well as the cells present: the grid replaces the home screen
    // for readers.
    EXPECT_FALSE(has(grid, line(QAccessible::Button, "Calendrier")));
    // Tab starts at the first control, Shift+Tab goes round to the last, Enter presses.
    EXPECT_EQ(afterTab, "Carême 2018, Cinquante jours vers Pâques");
    EXPECT_EQ(afterBackTab, "Partager par courriel");
    EXPECT_EQ(afterTwoTabs, "Informations");
    EXPECT_TRUE(has(info, line(QAccessible::Button, "Fermer")))
        << "Enter did not open the info page";
    EXPECT_FALSE(has(info, line(QAccessible::Cell, "dimanche 11 février")));
}

TEST(WindowHost, GivesItsScreenToReaders) {
    if (shell("command -v xvfb-run") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps installs it)";
    }
    // Runs this same test program again on a virtual display. The path uses this process's number
    // because /proc/self, resolved further down the chain of commands, would name another program.
    const CommandResult inner =
        runShell("xvfb-run -a -s '-screen 0 800x1300x24' env -u QT_QPA_PLATFORM "
                 "LENTCAL_WINDOW_READER=1 /proc/" +
                 std::to_string(getpid()) + "/exe --gtest_filter=WindowReaderInXvfb.* 2>&1");
    EXPECT_EQ(inner.status, 0) << inner.out;
    // A zero status is not proof enough: GoogleTest also exits with 0 when the inner test was
    // skipped or the filter matched nothing. The OK line shows that it ran and passed.
    EXPECT_NE(inner.out.find("[       OK ] WindowReaderInXvfb."), std::string::npos) << inner.out;
}
