// The code over Qt's network library lives in a library of its own, `liblentcal-network.so`
// beside the executable, loaded when the first request goes out or the stand-in service first
// answers; start-up before the first frame loads none of the network libraries. A program that
// links the code in (the tests) uses it from there.
#pragma once

#include "platform/http.h"

#include <functional>
#include <string>

namespace platform::http {

struct NetworkModule {
    // Sends a POST now; `done` is called from the event loop once the outcome is known.
    void (*post)(const std::string& url, const Headers& headers, const std::string& body,
                 int timeoutMs, std::function<void(const Outcome&)> done);
    // Serves the stand-in on `listening`, a socket listening on this machine, which is the
    // library's from now on; `nextAnswer` is asked at each whole request whether to refuse it.
    void (*serveStandIn)(int listening, std::function<bool()> nextAnswer);
    // Closes the stand-in's socket and the connections it has open.
    void (*stopStandIn)();
};

// Loaded on the first call; null (with `error`) when the library is missing or does not fit.
const NetworkModule* networkModule(std::string& error);

} // namespace platform::http
