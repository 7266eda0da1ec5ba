// lentcal gallery: every screen of a device in both languages, the contact sheet, bad arguments.
#include "cli/command_run.h"
#include "platform/temporary_folder.h"

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// All output is dropped; the tests judge the exit code and the files left behind.
int run(const std::string& args) {
    return runLentcal("gallery " + args + " >/dev/null 2>&1").status;
}

} // namespace

TEST(GalleryCommand, RendersEveryScreenInBothLanguagesAndTheContactSheet) {
    const platform::TemporaryFolder folder{"lentcal-gallery"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    // This subfolder is not created here, so the command has to make it.
    const fs::path dir = fs::path(folder.path()) / "gallery";
    ASSERT_EQ(run("-o " + dir.string() + " --device iphone-3x2"), 0);
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        pictures += entry.path().extension() == ".png" ? 1 : 0;
    }
    // 28 screens in each of the two languages and one contact sheet make 57 pictures. A screen
    // added to the gallery changes the 28.
    EXPECT_EQ(pictures, 2 * 28 + 1);
    for (const char* name :
         {"iphone-3x2-fr-day27-tab2.png", "iphone-3x2-en-entry-lastday.png",
          "iphone-3x2-en-home-outside.png", "iphone-3x2-fr-info.png",
          "iphone-3x2-fr-home-ended-overlay.png", "iphone-3x2-en-entry-refused.png",
          "iphone-3x2-fr-settings.png", "iphone-3x2-en-day12-text200.png",
          "iphone-3x2-fr-day12-dark.png", "iphone-3x2-en-info-dark.png"}) {
        // A missing or unreadable file loads as a null image of width 0, so the size checks also
        // prove that the picture exists.
        const QImage picture(QString::fromStdString((dir / name).string()));
        EXPECT_EQ(picture.width(), 640) << name;
        EXPECT_EQ(picture.height(), 960) << name;
    }
    const QImage sheet(QString::fromStdString((dir / "contact-sheet.png").string()));
    // More than 960 pixels, so the sheet is wider than a single 640-pixel screen.
    EXPECT_GT(sheet.width(), 8 * 120);
}

TEST(GalleryCommand, RefusesAnUnknownDeviceAndAMissingFolder) {
    // An unknown device and a missing -o both give 2, the code for wrong usage.
    EXPECT_EQ(run("-o /tmp/never --device nokia-3310"), 2);
    EXPECT_EQ(run("--device iphone-3x2"), 2);
}
