// Runs the lentcal executable with arguments through the shell and collects its output.
#pragma once

#include "platform/temporary_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct CommandResult {
    int status = -1; // the exit code, -1 when the command did not exit normally
    std::string out; // standard output
};

// Runs a shell command line; `{lentcal}` stands for the executable's path wherever it appears.
inline CommandResult runShell(std::string line) {
    const std::string marker = "{lentcal}";
    for (size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at)) {
        line.replace(at, marker.size(), LENTCAL_BINARY);
    }
    CommandResult result;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        result.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// `args` follow the executable's path on a shell command line (quote what needs it); the
// command runs in `workingFolder` when one is given.
inline CommandResult runLentcal(const std::string& args,
                                const std::filesystem::path& workingFolder = {}) {
    const std::string cd = workingFolder.empty() ? "" : "cd '" + workingFolder.string() + "' && ";
    return runShell(cd + "{lentcal} " + args);
}

// `--device` for every device profile, for commands that take one or more.
inline const std::string everyDevice = " --device android-16x9 --device android-5x3"
                                       " --device iphone-3x2 --device iphone-16x9"
                                       " --device ipad-4x3 --device desktop";

// The gallery's screens with their display trees on every device profile. CTest renders them
// once for the checks that read them (LENTCAL_EVERY_DEVICE_GALLERY names the folder); run on its
// own, a check renders them into a folder of its own.
class EveryDeviceGallery {
  public:
    EveryDeviceGallery() {
        if (const char* shared = std::getenv("LENTCAL_EVERY_DEVICE_GALLERY"); shared && *shared) {
            dir_ = shared;
            ok_ = std::filesystem::is_directory(dir_);
            return;
        }
        scratch_.emplace("lentcal-every-device");
        if (!scratch_->ok()) {
            return;
        }
        dir_ = std::filesystem::path(scratch_->path()) / "gallery";
        ok_ = runLentcal("gallery --dumps -o '" + dir_.string() + "'" + everyDevice +
                         " >/dev/null 2>&1")
                  .status == 0;
    }
    bool ok() const { return ok_; }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::optional<platform::TemporaryFolder> scratch_;
    std::filesystem::path dir_;
    bool ok_ = false;
};
