// Points the three base directories at fresh temporary folders for one test.
#pragma once

#include "platform/files.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempRoots {
  public:
    TempRoots() {
        char pattern[] = "/tmp/lentcal-roots-XXXXXX";
        top = mkdtemp(pattern);
        for (auto [root, name] : {std::pair{platform::BaseDirectory::resources, "resources"},
                                  {platform::BaseDirectory::documents, "documents"},
                                  {platform::BaseDirectory::caches, "caches"}}) {
            std::filesystem::create_directory(top / name);
            platform::setBaseDirectory(root, (top / name).string());
        }
    }
    ~TempRoots() {
        platform::resetBaseDirectories();
        std::error_code ec;
        std::filesystem::remove_all(top, ec);
    }

    std::filesystem::path path(platform::BaseDirectory root, const std::string& name) const {
        return std::filesystem::path(platform::baseDirectory(root)) / name;
    }
    void write(platform::BaseDirectory root, const std::string& name,
               const std::string& bytes) const {
        std::filesystem::create_directories(path(root, name).parent_path());
        std::ofstream(path(root, name), std::ios::binary) << bytes;
    }

    std::filesystem::path top;

  private:
    std::string saved[3];
};
