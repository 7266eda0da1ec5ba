// The simulator window on a virtual X display: it opens, and shows below its menu bar what the
// headless host renders for the same device and moment, letterboxed at 2x.
#include "cli/command_run.h"
#include "platform/temporary_folder.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int shell(const std::string& command) {
    return WEXITSTATUS(std::system((command + " >/dev/null 2>&1").c_str()));
}

// The mean difference of the colour channels over the picture's area, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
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
    const std::string session = " --device iphone-3x2 --now 2018-02-20T09:00 --documents " +
                                documents + " --caches " + caches +
                                " --push-base http://127.0.0.1:9/";
    const fs::path windowShot = fs::path(folder.path()) / "window.png";
    const fs::path headlessShot = fs::path(folder.path()) / "headless.png";
    ASSERT_EQ(shell("xvfb-run -a -s '-screen 0 800x1300x24' env -u QT_QPA_PLATFORM " +
                    std::string(LENTCAL_BINARY) + session + " --screenshot " + windowShot.string() +
                    " --screenshot-after 2500"),
              0);
    ASSERT_EQ(
        shell(std::string(LENTCAL_BINARY) + " shot" + session + " -o " + headlessShot.string()), 0);
    const QImage window =
        QImage(QString::fromStdString(windowShot.string())).convertToFormat(QImage::Format_RGB32);
    const QImage headless =
        QImage(QString::fromStdString(headlessShot.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(headless.size(), QSize(640, 960));
    // 320 x 480 content units at 2x under a menu bar.
    ASSERT_EQ(window.width(), 640);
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
