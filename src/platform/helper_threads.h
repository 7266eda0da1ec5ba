// Threads that work ahead for the interface thread while the app starts (reading the fonts'
// configuration, decoding pictures, touching pages) keep off the processor the interface thread
// is on: woken on it, the scheduler would let them stop it for a while. Once the first frame is
// shown they may run anywhere again.
#pragma once

namespace platform {

// Notes the calling thread (the interface thread, as start-up begins) and the processor it is on:
// helpers that start from now on keep off it until releaseHelperThreads.
void noteInterfaceThread();
// Made by a helper thread as it starts, for as long as it runs: it keeps off the noted processor
// while start-up lasts and the process may run on more than one processor; otherwise nothing.
class HelperThread {
  public:
    HelperThread();
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;
};
// The helpers may run on every processor the process may, from now on (the first frame is shown).
void releaseHelperThreads();

} // namespace platform
