// Puts the push modules into start-up: the OneSignal set-up first, the notification routing
// inside the global module, and the hosts' "Push" menu for simulated push events.
#pragma once

namespace app {

struct StartUpHooks;

// Sets the push steps of the hooks; the home screen step is wrapped so that a notification that
// started the app is routed once the first screen has been asked for.
void installPushStartUp(StartUpHooks& hooks);

// Adds the "Push" menu entries to the host's runtime (no-op without one).
void addPushMenu();

} // namespace app
