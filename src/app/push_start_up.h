// Puts the push modules into start-up: the OneSignal set-up first, the notification routing
// inside the global module, and the hosts' "Push" menu for simulated push events.
#pragma once

namespace platform {
class Runtime;
}

namespace app {

class AppContext;

// Sets the push steps of the app's start-up hooks; the home screen step is wrapped so that a
// notification that started the app is routed once the first screen has been asked for.
void installPushStartUp(AppContext& app);

// Adds the "Push" menu entries to the host's runtime.
void addPushMenu(platform::Runtime& runtime);

} // namespace app
