// A fresh folder for one run (a session, a command's scratch space, a test), removed with
// everything in it when the object goes.
#pragma once

#include <string>

namespace platform {

class TemporaryFolder {
  public:
    // Makes "$TMPDIR/<prefix>-XXXXXX" (/tmp without TMPDIR); when that fails, path() is empty
    // and error() says why.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    // The full path of `name` inside, made with every missing level; empty when it cannot be.
    std::string makeFolder(const std::string& name) const;

  private:
    std::string path_;
    std::string error_;
};

} // namespace platform
