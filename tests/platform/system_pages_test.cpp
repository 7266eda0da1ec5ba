#include "platform/headless_host.h"
#include "platform/image.h"
#include "platform/shapes.h"
#include "platform/snapshot.h"
#include "platform/system_pages.h"
#include "platform/temporary_folder.h"

#include <QImage>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));

// Takes `bytes` of the pages touched ahead once the touching has ended (at most 5 s).
std::uint8_t* takeOnceTouched(std::size_t bytes) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        if (std::uint8_t* pages = takeTouchedPages(bytes)) {
            return pages;
        }
        if (std::chrono::steady_clock::now() > until) {
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool allZero(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

struct TouchedPagesTest : ::testing::Test {
    void SetUp() override { returnUntakenPages(); }
    void TearDown() override { returnUntakenPages(); }
};

} // namespace

// Pieces are taken in whole pages from what was touched, each zero and apart from the others,
// until what is asked is more than is left.
TEST_F(TouchedPagesTest, PiecesAreWholeZeroedPagesUntilTooFewAreLeft) {
    touchPagesAhead(10 * page);
    struct Case {
        std::size_t bytes;
        bool taken;
    };
    const Case cases[] = {
        {1, true},         // one page
        {3 * page, true},  // three
        {page + 1, true},  // two
        {5 * page, false}, // four are left
        {4 * page, true},  // the last four
        {1, false},        // none left
    };
    std::uint8_t* last = nullptr;
    std::size_t lastBytes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::uint8_t* pages = last ? takeTouchedPages(c.bytes) : takeOnceTouched(c.bytes);
        EXPECT_EQ(pages != nullptr, c.taken);
        if (!pages) {
            continue;
        }
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pages) % page, 0u);
        if (last) {
            EXPECT_EQ(pages, last + (lastBytes + page - 1) / page * page); // no page twice
        }
        EXPECT_TRUE(allZero(pages, c.bytes));
        std::memset(pages, 0xab, c.bytes);
        last = pages;
        lastBytes = c.bytes;
    }
}

// While touched pages are kept a second call adds none; once they are given back, nothing is
// taken until pages are touched again.
TEST_F(TouchedPagesTest, AreTouchedOnceUntilGivenBack) {
    touchPagesAhead(2 * page);
    touchPagesAhead(8 * page);
    std::uint8_t* two = takeOnceTouched(2 * page);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(takeTouchedPages(1), nullptr); // the second call added none
    returnSystemPages(two, 2 * page);
    touchPagesAhead(4 * page); // all taken: these are touched anew
    std::uint8_t* first = takeOnceTouched(page);
    ASSERT_NE(first, nullptr);
    returnSystemPages(first, page);
    returnUntakenPages();
    EXPECT_EQ(takeTouchedPages(1), nullptr);
    touchPagesAhead(4 * page);
    std::uint8_t* four = takeOnceTouched(4 * page);
    ASSERT_NE(four, nullptr);
    EXPECT_TRUE(allZero(four, 4 * page));
    returnSystemPages(four, 4 * page);
}

// A frame and a cached group's picture drawn on touched pages are the frame drawn on fresh ones,
// and they are what takes the pages.
TEST_F(TouchedPagesTest, AFrameAndACachedGroupDrawnOnThemAreTheSame) {
    const TemporaryFolder dir{"lentcal-pages"};
    QImage photo(300, 500, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
    }
    const std::string file = dir.path() + "/photo.jpg";
    ASSERT_TRUE(photo.save(QString::fromStdString(file), "JPG", 90));
    // A photo taller than the screen in a cached group, under a translucent square.
    const auto build = [&file](HeadlessHost& host) {
        Stage& stage = host.runtime().stage();
        auto* group = stage.add<Group>();
        group->setCacheAsImage(true);
        group->add<Image>(file, 300, 500)->setPosition(10, -10);
        stage.add<Rect>(100, 100, Color{0, 0, 0.5, 0.5})->setPosition(40, 40);
    };
    HeadlessHost first{displayMetricsFor(320, 480)};
    build(first);
    const Frame fresh = first.render(2); // held: its pages are no other frame's
    const std::size_t frameBytes = fresh.rgba.size();
    const std::size_t groupBytes = std::size_t(2 * 300 + 1) * (2 * 500 + 1) * 4;
    const auto pages = [](std::size_t bytes) { return (bytes + page - 1) / page * page; };
    HeadlessHost second{displayMetricsFor(320, 480)};
    build(second);
    touchPagesAhead(pages(frameBytes) + pages(groupBytes) + page);
    returnSystemPages(takeOnceTouched(page), page); // the touching is over
    const Frame touched = second.render(2);
    EXPECT_EQ(takeTouchedPages(1), nullptr); // the frame and the picture took the rest
    ASSERT_EQ(touched.rgba.size(), frameBytes);
    EXPECT_EQ(std::memcmp(touched.rgba.data(), fresh.rgba.data(), frameBytes), 0);
}
