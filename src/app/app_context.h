// The app's state for one run: its settings, the reader's settings, strings, saved data, HUD, back
// history, start-up steps, notification routing, push client, what is on screen for sharing, the
// home screen's date and language button, and its user of the text engine.
// LentcalApp makes one at each start and each screen's handler receives it when it is made; a test
// makes its own. Nothing of it outlives the context, so a fresh context is a fresh app.
#pragma once

#include "app/global.h"
#include "app/navigation.h"
#include "app/notifications.h"
#include "app/pushwoosh.h"
#include "app/reader_settings.h"
#include "app/save_data.h"
#include "app/share.h"
#include "app/strings.h"
#include "platform/wallclock.h"
#include "quillet/quillet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace app {

class HUD;

class AppContext {
  public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Settings settings;
    ReaderSettings reader;              // the reader's choices, read from settings.txt at start
    Strings strings{settings.language}; // looks up in the settings' language
    bool stringsLoaded = false;         // the strings file has been read into `strings`
    SaveData saveData;
    std::unique_ptr<HUD> hud; // built at start-up (buildHUD), dropped when the app stops
    std::vector<BackHistoryEntry> backHistory;
    StartUpHooks startUpHooks;
    notifications::Routing notificationRouting;
    pushwoosh::Service pushService; // the address and token given for the session, if any
    pushwoosh::Client pushClient;   // the registration, its retries and the requests sent
    std::function<ShareScene()> shareSceneSource; // what is on screen, for sharing
    platform::LocalDate date;                     // the day the home screen shows
    std::string langbtn = "en"; // the language the home screen's button switches to
    quillet::Engine textEngine; // lays out the screens' articles for this run
    // The display world the app runs in: the host's, handed over at each start
    // (LentcalApp::start); none before. A test that runs the app's code on a runtime of its own
    // hands it over the same way.
    platform::Runtime* runtime = nullptr;

    // For callbacks that may come after the context is gone (a system alert's answer): expired
    // from the moment the context goes.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

  private:
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

} // namespace app
