// The one Qt application object behind the platform layer, made on first need.
#pragma once

namespace platform {

// Creates the process's Qt application when none exists yet (offscreen when there is no display),
// so services that need an event loop work in tools and tests as in the hosts.
void ensureApplication();
// Starts reading the fonts' configuration on another thread, for a command about to draw: the
// first text measured then waits less for it. The calling thread is noted as the interface thread
// that helpers keep off until the first frame (helper_threads.h). ensureApplication starts it
// too, when nothing has.
void readFontsAhead();
// Makes that application one that can show widgets (the window host's); called before anything
// needs the application. Part of the window host (window_host.h), with the widget code.
void useWidgetApplication();
// What useWidgetApplication sets: makes the application (whose life argc and argv outlive) in
// place of the plain one without widgets.
using ApplicationMaker = void (*)(int& argc, char** argv);
void setApplicationMaker(ApplicationMaker make);

// Delivers every event that is waiting (network replies, queued calls) without blocking.
void processPendingEvents();

} // namespace platform
