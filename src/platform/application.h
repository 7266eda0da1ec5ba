// The one Qt application object behind the platform layer, made on first need.
#pragma once

namespace platform {

// Creates the process's Qt application when none exists yet (offscreen when there is no display),
// so services that need an event loop work in tools and tests as in the hosts.
void ensureApplication();
// Makes that application one that can show widgets (the window host's); called before anything
// needs the application.
void useWidgetApplication();

// Delivers every event that is waiting (network replies, queued calls) without blocking.
void processPendingEvents();

} // namespace platform
