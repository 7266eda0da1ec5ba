#include "cli/command_run.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The libraries the dynamic loader reports opening in `out` (LD_DEBUG=files), up to `end`.
bool opens(const std::string& out, const std::string& library, size_t end = std::string::npos) {
    std::istringstream lines(out.substr(0, end));
    for (std::string line; std::getline(lines, line);) {
        const size_t file = line.find("file=");
        if (file != std::string::npos && line.find(library, file) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// Start-up draws its first frame before it loads the network libraries (the requests it makes
// on the way go once that frame is shown, and are answered by the stand-in service then), the
// widget libraries (the window's), SQLite (the layout cache's, for articles) or Qt's XML library
// (the content is read with the core library's reader).
TEST(StartUp, LoadsTheNetworkLibrariesOnlyAfterItsFirstFrame) {
    const platform::TemporaryFolder folder{"lentcal-start-up"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    const std::string session = " --now 2018-02-20T09:00 --documents " +
                                folder.makeFolder("documents") + " --caches " +
                                folder.makeFolder("caches");
    // The loader's lines and the frame's line share one pipe, in the order they were written.
    const CommandResult run =
        runShell("LD_DEBUG=files {lentcal} shot --first-frame" + session + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.out.substr(0, 4000);
    const size_t frame = run.out.find("first frame 640x1136");
    ASSERT_NE(frame, std::string::npos) << run.out.substr(0, 4000);
    EXPECT_TRUE(opens(run.out, "libQt6Gui", frame));
    for (const char* library :
         {"libQt6Network", "liblentcal-network", "libQt6Widgets", "libsqlite3", "libQt6Xml"}) {
        EXPECT_FALSE(opens(run.out, library, frame)) << library << " before the first frame";
    }
    EXPECT_TRUE(opens(run.out, "liblentcal-network")) << "the request goes after the frame";
    EXPECT_NE(run.out.find("applicationOpen Response: ", frame), std::string::npos)
        << run.out.substr(frame, 4000);
}
