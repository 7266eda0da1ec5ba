// Points the three base directories at fresh temporary folders for one test.
#pragma once

#include "platform/files.h"
#include "platform/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

// Builds the three folders in the constructor.
class TempRoots {
  public:
    TempRoots() {
        for (auto [root, name] : {std::pair{platform::BaseDirectory::resources, "resources"},
                                  {platform::BaseDirectory::documents, "documents"},
                                  {platform::BaseDirectory::caches, "caches"}}) {
            folders_.set(root, folder_.makeFolder(name));
        }
    }

    // Asks for the root at each call, so it follows a later setBaseDirectory.
    std::filesystem::path path(platform::BaseDirectory root, const std::string& name) const {
        return std::filesystem::path(platform::baseDirectory(root)) / name;
    }
    void write(platform::BaseDirectory root, const std::string& name,
               const std::string& bytes) const {
        // An ofstream does not create missing folders.
        platform::makeDirectories(path(root, name).parent_path().string());
        // Binary mode keeps line ends as given, and the temporary stream closes at the semicolon,
        // before a test reads the file.
        std::ofstream(path(root, name), std::ios::binary) << bytes;
    }

  private:
    platform::BaseFolders folders_; // the three folders while it lives
    // Destroyed before folders_, as members go in reverse order.
    platform::TemporaryFolder folder_{"lentcal-roots"};
};
