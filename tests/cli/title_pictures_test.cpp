// The pictures that hold the calendar's title and dates are the picture tool's, drawn from the
// calendar file: the shipped ones match what it draws from the shipped calendar, and another
// calendar gives other pictures.
#include "cli/command_run.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#ifdef LENTCAL_DRAW_PICTURES

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& path) {
    return platform::readWholeFile(path.string()).content;
}

const char* const titlePictures[] = {
    "FR_home-logo@4x.png",   "FR_home-logo@2x.png",   "EN_home-logo@4x.png",
    "EN_home-logo@2x.png",   "FR_header-logo@4x.png", "FR_header-logo@2x.png",
    "EN_header-logo@4x.png", "EN_header-logo@2x.png",
};

// Draws the title pictures of a copy of the shipped content, with `calendar` as its calendar
// file when one is given.
void drawTitles(const fs::path& root, const std::string& calendar = "") {
    fs::copy(fs::path(LENTCAL_RESOURCES_DIR) / "content", root / "content",
             fs::copy_options::recursive);
    if (!calendar.empty()) {
        std::ofstream(root / "content/calendar.json", std::ios::binary) << calendar;
    }
    const CommandResult run =
        runShell("QT_QPA_PLATFORM=offscreen '" + std::string(LENTCAL_DRAW_PICTURES) +
                 "' --titles '" + root.string() + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
}

} // namespace

TEST(TitlePictures, TheShippedOnesAreDrawnFromTheShippedCalendar) {
    const platform::TemporaryFolder folder{"lentcal-titles"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    drawTitles(folder.path());
    const fs::path shipped = fs::path(LENTCAL_RESOURCES_DIR) / "images";
    for (const char* name : titlePictures) {
        const std::string drawn = bytesOf(fs::path(folder.path()) / "images" / name);
        ASSERT_FALSE(drawn.empty()) << name;
        EXPECT_TRUE(drawn == bytesOf(shipped / name))
            << name << " differs from what build/tools/draw_pictures --titles draws";
    }
}

TEST(TitlePictures, AnotherYearsCalendarGivesItsOwnPictures) {
    const platform::TemporaryFolder folder{"lentcal-titles"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    drawTitles(folder.path(),
               bytesOf(fs::path(LENTCAL_TESTS_DIR) / "fixtures/lent2019/calendar.json"));
    const fs::path shipped = fs::path(LENTCAL_RESOURCES_DIR) / "images";
    for (const char* name : titlePictures) {
        const std::string drawn = bytesOf(fs::path(folder.path()) / "images" / name);
        ASSERT_FALSE(drawn.empty()) << name;
        EXPECT_FALSE(drawn == bytesOf(shipped / name)) << name;
    }
    // A calendar the tool cannot read draws nothing and says why.
    const platform::TemporaryFolder bad{"lentcal-titles"};
    fs::create_directories(fs::path(bad.path()) / "content");
    std::ofstream(fs::path(bad.path()) / "content/calendar.json") << "{\"days\": 50}";
    const CommandResult run =
        runShell("QT_QPA_PLATFORM=offscreen '" + std::string(LENTCAL_DRAW_PICTURES) +
                 "' --titles '" + bad.path() + "' 2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("`firstDay` is not a date written YYYY-MM-DD"), std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(fs::path(bad.path()) / "images"));
}

#endif
