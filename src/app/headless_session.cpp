#include "app/headless_session.h"

#include "app/calendar.h"
#include "app/global.h"
#include "app/navigation.h"
#include "app/push_script.h"
#include "app/reader_settings.h"
#include "app/save_data.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/wallclock.h"
#include "tovik/display_helpers.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace app {

namespace {

bool writeWhole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

} // namespace

HeadlessSession::HeadlessSession(const HeadlessSessionOptions& options) {
    // The session's device is its host's: the device in use outside it stays as it is.
    std::optional<platform::DeviceInfo> device = platform::deviceProfile(options.device);
    if (!device) {
        return;
    }
    device->language = platform::currentDevice().language;
    documents_ = folder_.makeFolder("documents");
    const std::string caches = folder_.makeFolder("caches");
    if (documents_.empty() || caches.empty()) {
        return;
    }
    platform::setBaseDirectory(platform::BaseDirectory::documents, documents_);
    platform::setBaseDirectory(platform::BaseDirectory::caches, caches);
    writeWhole(documents_ + "/" + languageFileName, options.language);
    if (!options.pledgedAmount.empty()) {
        writeWhole(documents_ + "/" + tagFileName("default"),
                   "pledgedAmount=" + options.pledgedAmount + "\n");
    }
    if (!options.readerSettings.empty()) {
        writeWhole(documents_ + "/" + readerSettingsFileName, options.readerSettings);
    }
    // Day 10 at 10:00, a weekday inside the calendar (20 February in Lent 2018).
    platform::LocalDate noon;
    {
        platform::LogCapture quiet; // start-up says so itself when the calendar cannot be read
        const tovik::CivilDate day10 = loadCalendar().dateOf(10);
        noon.year = day10.year;
        noon.month = day10.month;
        noon.day = day10.day;
    }
    noon.hour = 10;
    // Push requests go to a stand-in on this machine: nothing leaves it.
    if (!usePushBase(app_.pushService(), "")) {
        return;
    }
    host_ = std::make_unique<platform::HeadlessHost>(*device);
    host_->runtime().setWallNow(options.now.value_or(platform::secondsFromLocal(noon)));
    host_->start(app_);
    host_->settle();
    ok_ = true;
}

HeadlessSession::~HeadlessSession() {
    host_.reset();
}

void HeadlessSession::open(const std::string& scene, const std::string& effect, double time,
                           const nlohmann::json& params) {
    openScene(context(), scene, effect, time, params);
    host_->settle();
}

} // namespace app
