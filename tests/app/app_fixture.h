// A temporary documents folder and a clean app state for the app tests.
#pragma once

#include "app/app_context.h"
#include "app/global.h"
#include "app/save_data.h"
#include "platform/files.h"
#include "platform/system_ui.h"
#include "platform/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace apptest {

inline std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok()) << folder.error();
        platform::setBaseDirectory(platform::BaseDirectory::documents, documents.string());
        platform::setBaseDirectory(platform::BaseDirectory::resources, LENTCAL_RESOURCES_DIR);
    }
    platform::BaseFolders baseFolders; // the test's folders: first made, last gone
    app::AppContext context;           // a fresh app state for each test
    const platform::TemporaryFolder folder{"lentcal-app"};
    const fs::path documents{folder.path()};
};

// Sets TZ for the scope of a test and puts the old value back.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            previous_ = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous_.empty()) {
            ::unsetenv("TZ");
        } else {
            ::setenv("TZ", previous_.c_str(), 1);
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::string previous_;
};

} // namespace apptest
