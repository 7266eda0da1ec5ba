// A push session against a loopback stand-in for the service: a fresh app context, runtime,
// device, records and documents folder (where the device identifier is kept), the app showing
// French.
#pragma once

#include "app/app_context.h"
#include "app/device_identifier.h"
#include "app/global.h"
#include "app/notifications.h"
#include "app/pushwoosh.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/http_stand_in.h"
#include "platform/log.h"
#include "platform/onesignal_plugin.h"
#include "platform/push.h"
#include "platform/runtime.h"
#include "platform/system_ui.h"
#include "platform/temporary_folder.h"
#include "platform/wallclock.h"
#include "support/loopback_server.h"

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

class PushTest : public ::testing::Test {
  protected:
    platform::BaseFolders baseFolders; // the test's folders: first made, last gone
    app::AppContext context;           // a fresh app state for each test
    void SetUp() override {
        platform::ensureApplication();
        platform::setLogEcho(false);
        folder = std::make_unique<platform::TemporaryFolder>("lentcal-push");
        ASSERT_TRUE(folder->ok()) << folder->error();
        documents = folder->path();
        platform::setBaseDirectory(platform::BaseDirectory::documents, documents.string());
        capture = std::make_unique<platform::LogCapture>();
        server = std::make_unique<testing_support::LoopbackServer>();
        ASSERT_TRUE(server->listening());
        freshRuntime();
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(context.pushService, server->baseUrl()));
    }
    void TearDown() override {
        platform::http::waitForPending(5000);
        context.runtime = nullptr;
        appRuntime.reset();
        capture.reset();
        platform::setLogEcho(true);
        folder.reset();
    }
    // The app's state is the context's: a case that needs a fresh app makes its own context.
    // A runtime of its own (its event bus and push plug-ins fresh), as a host makes at each start;
    // it runs on the device of the one before, and useDevice changes the running one's.
    void freshRuntime() {
        appRuntime = std::make_unique<platform::Runtime>(platform::displayMetricsFor(640, 1136));
        context.runtime = appRuntime.get();
    }
    static void useDevice(const std::string& profile, const std::string& language = "en") {
        ASSERT_TRUE(platform::setCurrentDevice(profile));
        platform::setInterfaceLanguage(language);
    }
    // Pumps the event loop until the server has seen `count` requests and every answer is in.
    void waitForRequests(size_t count) {
        QElapsedTimer timer;
        timer.start();
        while ((server->requests().size() < count || platform::http::pendingCount() > 0) &&
               timer.elapsed() < 5000) {
            platform::processPendingEvents();
            QThread::msleep(1);
        }
        ASSERT_EQ(server->requests().size(), count);
        ASSERT_EQ(platform::http::pendingCount(), 0);
    }
    // The alerts shown after the first `count` of this runtime.
    static std::vector<platform::Alert> shownSince(size_t count) {
        const std::vector<platform::Alert> all = platform::shownAlerts();
        return {all.begin() + std::min(count, all.size()), all.end()};
    }
    nlohmann::json body(size_t index) const {
        return nlohmann::json::parse(server->requests().at(index).body);
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> all;
        for (const auto& r : server->requests()) {
            all.push_back(r.path);
        }
        return all;
    }
    // The identifier kept in the documents folder, as the client sends it.
    std::string hwid() const {
        std::ifstream in(documents / app::deviceIdFileName, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::unique_ptr<platform::Runtime> appRuntime; // a test's own runtime, when it makes one, wins
    std::unique_ptr<platform::LogCapture> capture;
    std::unique_ptr<testing_support::LoopbackServer> server;
    std::unique_ptr<platform::TemporaryFolder> folder;
    std::filesystem::path documents;
};
