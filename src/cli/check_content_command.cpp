// lentcal check-content [--resources DIR]: checks every day's content in both languages.
#include "app/content_check.h"
#include "cli/command.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/temporary_folder.h"
#include "quillet/quillet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Exits 0 when the content has no problems, 1 when it has some, and 2 when the arguments are wrong
// or the scratch folder cannot be made, so a calling script can tell bad content from a check that
// never ran.
int checkContentCommand(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        // The test on i + 1 sends a last "--resources" without a folder to the usage text; ++i
        // then steps over the folder's name.
        if (!std::strcmp(argv[i], "--resources") && i + 1 < argc) {
            platform::setBaseDirectory(platform::BaseDirectory::resources, argv[++i]);
            continue;
        }
        std::fprintf(stderr, "usage: lentcal check-content [--resources DIR]\n");
        return 2;
    }
    platform::setLogEcho(false);
    // The engine opens its layout cache when it loads: a scratch folder keeps the user's
    // caches untouched.
    const platform::TemporaryFolder scratch("lentcal-check-content");
    if (!scratch.ok()) {
        std::fprintf(stderr, "lentcal check-content: %s\n", scratch.error().c_str());
        return 2;
    }
    // Has to come before checkContent, as the engine takes its cache folder when it loads.
    platform::setBaseDirectory(platform::BaseDirectory::caches, scratch.path());
    const app::ContentReport report = app::checkContent();
    // Closed here, while `scratch` still exists, because the engine's cache lies in that folder.
    quillet::closeEngine();
    for (const std::string& line : report.problems) {
        std::printf("%s\n", line.c_str());
    }
    const std::string root = platform::baseDirectory(platform::BaseDirectory::resources);
    if (report.ok()) {
        std::printf("check-content: %d day pages in %s, no problems\n", report.daysChecked,
                    root.c_str());
        return 0;
    }
    std::printf("check-content: %d day pages in %s, %zu problem%s\n", report.daysChecked,
                root.c_str(), report.problems.size(), report.problems.size() == 1 ? "" : "s");
    return 1;
}

} // namespace

LENTCAL_COMMAND(checkContent, "check-content",
                "check every day's record, article, photo and share fields in both languages",
                checkContentCommand);
