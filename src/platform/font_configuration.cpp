#include "platform/font_configuration.h"

#include "platform/helper_threads.h"

#include <fontconfig/fontconfig.h>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace platform::qt {

namespace {

struct Reading {
    std::mutex lock;
    std::thread thread;
};

Reading& reading() {
    // Never destroyed: a thread still reading at exit is joined by the exit handler below.
    static Reading* r = new Reading();
    return *r;
}

void joinReading() {
    Reading& r = reading();
    std::lock_guard<std::mutex> guard(r.lock);
    if (r.thread.joinable()) {
        r.thread.join();
    }
}

} // namespace

void readFontConfigurationAhead() {
    static std::once_flag started;
    std::call_once(started, [] {
        // A child forked mid-read would inherit the library's state half made; the read ends
        // before any fork, and before the process exits.
        pthread_atfork(joinReading, nullptr, nullptr);
        std::atexit(joinReading);
        Reading& r = reading();
        std::lock_guard<std::mutex> guard(r.lock);
        // The library's own initialisation, safe from any thread: whoever comes first makes the
        // configuration and the others use it.
        r.thread = std::thread([] {
            const HelperThread helper;
            FcInit();
        });
    });
}

void awaitFontConfiguration() {
    joinReading();
}

} // namespace platform::qt
