// A scripted session on the run: the options its set-up lines make, the headless host its actions
// drive, and the shots folder its pictures go to.
#pragma once

#include "app/lentcal_app.h"
#include "cli/drive_script.h"
#include "platform/headless_host.h"
#include "platform/log.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli::drive {

class Driver {
  public:
    explicit Driver(const SessionRun& run) : options(run.options), run_(run) {}
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Applies the set-up lines, starts the app, runs the actions and prints the first failure.
    int execute(const Script& script);

    platform::HeadlessHost& host() { return *host_; }
    // Every line logged since the session began, set-up included ("expect log" reads them).
    const std::vector<std::string>& loggedLines() const { return log_.lines(); }
    // The state of the app's current start (the script's actions run after it started).
    app::AppContext& app() { return *app_.context(); }
    // Where a shot or dump file goes: under the shots folder unless absolute.
    std::string inShots(const std::string& file) const;

    // What the set-up lines make of the flags, before the app starts.
    SessionOptions options;
    std::vector<std::pair<std::string, std::string>> files; // documents name, content
    std::optional<std::uint32_t> seed;
    nlohmann::json launchArguments; // null: the app was not opened from a notification

  private:
    int finish();

    platform::LogCapture log_; // first: it records from the session's first line to its end
    const SessionRun run_;
    SessionFolders folders_;
    app::LentcalApp app_;
    std::unique_ptr<platform::HeadlessHost> host_;
};

} // namespace cli::drive
