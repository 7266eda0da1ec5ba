// The app started on the headless host in fresh folders, for the gallery, the tests and the
// benchmarks: a device profile, a fixed moment and a starting language.
#pragma once

#include "app/lentcal_app.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "platform/temporary_folder.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

struct HeadlessSessionOptions {
    std::string device = "android-16x9";
    std::string language = "fr"; // written as the saved language choice before start-up
    std::optional<double> now;   // local moment in seconds; none: the calendar's day 10, 10:00
    std::string pledgedAmount;   // written to the saved data before start-up when not empty
    std::string readerSettings;  // written as settings.txt before start-up when not empty
};

class HeadlessSession {
  public:
    explicit HeadlessSession(const HeadlessSessionOptions& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    bool ok() const { return ok_; } // false when the device is unknown or a folder failed
    platform::HeadlessHost& host() { return *host_; }
    AppContext& context() { return *app_.context(); } // the started app's state
    const std::string& documents() const { return documents_; }

    // Opens a scene as the app does and waits until everything has settled.
    void open(const std::string& scene, const std::string& effect, double time,
              const nlohmann::json& params = nullptr);

  private:
    bool ok_ = false;
    platform::TemporaryFolder folder_{"lentcal-screens"};
    platform::BaseFolders baseFolders_; // the session's documents and caches while it lives
    std::string documents_;
    LentcalApp app_;
    std::unique_ptr<platform::HeadlessHost> host_;
};

} // namespace app
