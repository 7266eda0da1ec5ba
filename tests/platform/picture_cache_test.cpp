#include "platform/headless_host.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/qt_internal.h"
#include "platform/temporary_folder.h"
#include "platform/worker_pool.h"

#include <QImage>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

std::string writePhoto(const TemporaryFolder& dir, const std::string& name, QColor colour) {
    QImage img(1200, 800, QImage::Format_RGB32); // 3.7 MB decoded
    img.fill(colour);
    const std::string path = dir.path() + "/" + name;
    EXPECT_TRUE(img.save(qt::str(path)));
    return path;
}

} // namespace

TEST(PictureCache, APictureIsSharedWhileShownAndGivenBackOnceOthersAreDrawn) {
    HeadlessHost host{displayMetricsFor(640, 960)};
    const TemporaryFolder dir{"lentcal-pictures"};
    ASSERT_TRUE(dir.ok()) << dir.error();
    const std::string first = writePhoto(dir, "first.png", Qt::red);
    auto* image = host.runtime().stage().add<Image>(first, 100, 60);
    std::weak_ptr<QImage> decoded = qt::picture(first);
    ASSERT_FALSE(decoded.expired());
    EXPECT_EQ(qt::picture(first), decoded.lock()) << "one decoded copy while shown";
    image->picture();
    image->removeSelf();
    EXPECT_FALSE(decoded.expired()) << "kept a while after its object went";
    for (int i = 0; i < 3; ++i) {
        qt::picture(writePhoto(dir, "other" + std::to_string(i) + ".png", Qt::blue));
    }
    EXPECT_TRUE(decoded.expired()) << "given back once newer pictures fill the budget";
    EXPECT_NE(qt::picture(first), nullptr) << "and read again when asked for";
}

// While a first frame is painted nothing is given back; once it is shown, or once the next frame
// begins for a driver that never says so, the budget holds again and the pictures drawn longest
// ago go first.
TEST(PictureCache, PicturesDrawnWhileHeldAreGivenBackOnceTheFrameIsShownOrTheNextBegins) {
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&)> heldFrame;
        std::function<void(HeadlessHost&)> then;
    };
    const Case cases[] = {
        {"shown", [](HeadlessHost&) {}, [](HeadlessHost& host) { host.frameShown(); }},
        {"next frame", [](HeadlessHost& host) { host.render(2); },
         [](HeadlessHost& host) { host.render(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHost host{displayMetricsFor(640, 960)};
        const TemporaryFolder dir{"lentcal-pictures"};
        ASSERT_TRUE(dir.ok()) << dir.error();
        qt::holdPictures(true);
        std::vector<std::weak_ptr<QImage>> drawn;
        for (int i = 0; i < 4; ++i) {
            drawn.push_back(
                qt::picture(writePhoto(dir, "held" + std::to_string(i) + ".png", Qt::red)));
        }
        c.heldFrame(host);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(drawn[i].expired()) << "picture " << i << " kept while held";
        }
        c.then(host);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(drawn[i].expired()) << "picture " << i << " given back";
        }
        EXPECT_FALSE(drawn[3].expired()) << "the newest stays";
        const std::weak_ptr<QImage> later = qt::picture(writePhoto(dir, "later.png", Qt::blue));
        EXPECT_TRUE(drawn[3].expired()) << "the budget holds for what is drawn after";
        EXPECT_FALSE(later.expired());
    }
}

TEST(PictureCache, PicturesDecodedAheadAreTheOnesAskedForLaterAndMissingOnesStayMissing) {
    HeadlessHost host{displayMetricsFor(640, 960)};
    const TemporaryFolder dir{"lentcal-pictures"};
    ASSERT_TRUE(dir.ok()) << dir.error();
    const std::string ahead = writePhoto(dir, "ahead.png", Qt::green);
    const std::string dropped = writePhoto(dir, "dropped.jpg", Qt::blue);
    const std::string missing = dir.path() + "/missing.png";
    qt::decodeAhead(ahead);
    qt::decodeAhead(ahead); // once
    qt::decodeAhead(missing);
    const std::shared_ptr<QImage> decoded = qt::picture(ahead);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->size(), QSize(1200, 800));
    EXPECT_EQ(decoded->pixelColor(600, 400), QColor(Qt::green));
    EXPECT_EQ(qt::picture(ahead), decoded);
    EXPECT_EQ(qt::picture(missing), nullptr);
    qt::decodeAhead(dropped);
    qt::dropDecodesAhead();
    const std::shared_ptr<QImage> again = qt::picture(dropped);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->format(), QImage::Format_RGB32) << "an opaque photo stays opaque";
}

// Large pictures are decoded into pages of their own, small ones in the heap: either way the
// pixels and formats are those of the file.
TEST(PictureCache, LargeAndSmallPicturesOfEachKindDecodeToTheirOwnPixels) {
    HeadlessHost host{displayMetricsFor(640, 960)};
    const TemporaryFolder dir{"lentcal-pictures"};
    ASSERT_TRUE(dir.ok()) << dir.error();
    struct Case {
        const char* name;
        QSize size;
        QImage::Format written;
        QColor colour;
        QImage::Format decoded;
    };
    const Case cases[] = {
        {"photo.jpg", {900, 600}, QImage::Format_RGB32, QColor(200, 40, 40), QImage::Format_RGB32},
        {"opaque.png", {700, 500}, QImage::Format_RGB32, QColor(20, 160, 60), QImage::Format_RGB32},
        {"translucent.png",
         {640, 480},
         QImage::Format_ARGB32,
         QColor(40, 80, 200, 128),
         QImage::Format_ARGB32_Premultiplied},
        {"grey.png",
         {800, 800},
         QImage::Format_Grayscale8,
         QColor(90, 90, 90),
         QImage::Format_RGB32},
        {"icon.png",
         {40, 30},
         QImage::Format_ARGB32,
         QColor(250, 200, 0, 64),
         QImage::Format_ARGB32_Premultiplied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage source(c.size, c.written);
        source.fill(c.colour);
        // A band of another colour checks the rows land where they belong.
        for (int y = c.size.height() / 2; y < c.size.height() / 2 + 4; ++y) {
            for (int x = 0; x < c.size.width(); ++x) {
                source.setPixelColor(x, y, Qt::white);
            }
        }
        const std::string path = dir.path() + "/" + c.name;
        ASSERT_TRUE(source.save(qt::str(path), nullptr, 100));
        const std::shared_ptr<QImage> decoded = qt::picture(path);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->size(), c.size);
        EXPECT_EQ(decoded->format(), c.decoded);
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
                   std::abs(a.blue() - b.blue()) <= 3 && std::abs(a.alpha() - b.alpha()) <= 2;
        };
        const QColor corner = decoded->pixelColor(c.size.width() - 1, c.size.height() - 1);
        EXPECT_TRUE(near(corner, c.colour)) << corner.name(QColor::HexArgb).toStdString();
        const QColor band = decoded->pixelColor(c.size.width() - 1, c.size.height() / 2 + 1);
        EXPECT_TRUE(near(band, Qt::white)) << band.name(QColor::HexArgb).toStdString();
    }
}

namespace {

// Threads of this process now.
size_t threadsNow() {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        n += entry.is_directory() ? 1 : 0;
    }
    return n;
}

QColor shade(int i) {
    return QColor(10 * i % 256, 255 - 7 * i % 256, 40 + 5 * i % 200);
}

// Many photos decoded ahead at once, then asked for: each arrives with its own pixels.
bool everyPhotoArrives(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        qt::decodeAhead(path);
    }
    bool all = true;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::shared_ptr<QImage> decoded = qt::picture(paths[i]);
        all = all && decoded && decoded->size() == QSize(1200, 800) &&
              decoded->pixelColor(600, 400) == shade(int(i));
    }
    return all;
}

// Run in a child process: takes away the right to start threads, then decodes. Exits 0 when the
// pictures arrive all the same, decoded on this thread, and a line says why.
int decodeWithoutThreads(const std::vector<std::string>& paths) {
    HeadlessHost host{displayMetricsFor(640, 960)};
    LogCapture log;
    // The limit binds only a user without the right to pass it: root becomes nobody.
    constexpr uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    const rlimit none{0, 0};
    if ((root &&
         (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ||
        ::setrlimit(RLIMIT_NPROC, &none) != 0) {
        std::fprintf(stderr, "cannot limit the threads\n");
        return 2;
    }
    try {
        std::thread probe([] {});
        probe.join();
        std::fprintf(stderr, "a thread started all the same\n");
        return 3;
    } catch (const std::system_error&) {
    }
    WorkerPool pool(3);
    std::thread::id ranOn;
    pool.post([&] { ranOn = std::this_thread::get_id(); });
    if (pool.threadCount() != 0 || ranOn != std::this_thread::get_id()) {
        std::fprintf(stderr, "the task did not run on the calling thread\n");
        return 4;
    }
    if (!everyPhotoArrives(paths)) {
        std::fprintf(stderr, "pictures missing\n");
        return 5;
    }
    if (!log.contains("WARNING: WorkerPool: cannot start a thread")) {
        std::fprintf(stderr, "nothing logged\n");
        return 6;
    }
    // Leak checking at exit would need a thread of its own: the caller ends with _Exit.
    return 0;
}

} // namespace

TEST(PictureCache, ManyPicturesDecodedAheadAllArriveFromAFewThreads) {
    HeadlessHost host{displayMetricsFor(640, 960)};
    const TemporaryFolder dir{"lentcal-pictures"};
    ASSERT_TRUE(dir.ok()) << dir.error();
    std::vector<std::string> paths;
    for (int i = 0; i < 32; ++i) {
        paths.push_back(writePhoto(dir, "many" + std::to_string(i) + ".png", shade(i)));
    }
    const size_t before = threadsNow();
    for (const std::string& path : paths) {
        qt::decodeAhead(path);
    }
    EXPECT_LE(threadsNow(), before + 4) << "a few decoding threads, not one a picture";
    EXPECT_TRUE(everyPhotoArrives(paths));
    // Dropped while most are still waiting their turn: asked for later, they are read then.
    for (const std::string& path : paths) {
        qt::decodeAhead(path + ".missing");
    }
    qt::dropDecodesAhead();
    EXPECT_EQ(qt::picture(paths[5] + ".missing"), nullptr);
    EXPECT_TRUE(everyPhotoArrives(paths));
}

TEST(PictureCache, WhenNoThreadCanStartPicturesAreDecodedOnTheCallingThread) {
    // In a fresh copy of this program whose user may start no more threads or processes.
    const TemporaryFolder dir{"lentcal-pictures"};
    ASSERT_TRUE(dir.ok()) << dir.error();
    // Readable by the user the child becomes.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add);
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back(writePhoto(dir, "limited" + std::to_string(i) + ".png", shade(i)));
    }
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(decodeWithoutThreads(paths)), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// While its one thread is busy, the tasks waiting start weightiest first, equal weights in the
// order they came (the large pictures of a screen decode before its icons).
TEST(WorkerPool, TheWeightiestTaskWaitingStartsFirst) {
    WorkerPool pool(1);
    ASSERT_EQ(pool.threadCount(), 1);
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    std::vector<std::string> order;
    pool.post([&] {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return open; });
    });
    const std::vector<std::pair<std::string, double>> tasks = {
        {"icon", 1}, {"photo", 5}, {"logo", 3}, {"second photo", 5}, {"unweighed", 0}};
    for (const auto& [name, weight] : tasks) {
        pool.post(
            [&, name = name] {
                std::lock_guard<std::mutex> guard(lock);
                order.push_back(name);
                changed.notify_all();
            },
            weight);
    }
    std::unique_lock<std::mutex> hold(lock);
    open = true;
    changed.notify_all();
    ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(10),
                                 [&] { return order.size() == tasks.size(); }));
    EXPECT_EQ(order,
              (std::vector<std::string>{"photo", "second photo", "logo", "icon", "unweighed"}));
}
