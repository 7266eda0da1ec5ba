// Points the three base directories at fresh temporary folders for one test.
#pragma once

#include "tovik/base_directory.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempRoots {
  public:
    TempRoots() {
        char pattern[] = "/tmp/lentcal-roots-XXXXXX";
        top = mkdtemp(pattern);
        for (auto [root, name] : {std::pair{tovik::BaseDirectory::resources, "resources"},
                                  {tovik::BaseDirectory::documents, "documents"},
                                  {tovik::BaseDirectory::caches, "caches"}}) {
            saved[int(root)] = tovik::baseDirectory(root);
            std::filesystem::create_directory(top / name);
            tovik::setBaseDirectory(root, (top / name).string());
        }
    }
    ~TempRoots() {
        for (int i = 0; i < 3; ++i) {
            tovik::setBaseDirectory(tovik::BaseDirectory(i), saved[i]);
        }
        std::error_code ec;
        std::filesystem::remove_all(top, ec);
    }

    std::filesystem::path path(tovik::BaseDirectory root, const std::string& name) const {
        return std::filesystem::path(tovik::baseDirectory(root)) / name;
    }
    void write(tovik::BaseDirectory root, const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(path(root, name).parent_path());
        std::ofstream(path(root, name), std::ios::binary) << bytes;
    }

    std::filesystem::path top;

  private:
    std::string saved[3];
};
