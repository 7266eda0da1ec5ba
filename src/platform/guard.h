// Calls from the event loop into the app (timers, tweens, frame hooks, touches, taps, keys,
// events, answers, alerts): an exception thrown there is logged and the loop carries on.
#pragma once

#include <exception>
#include <utility>

namespace platform {

// Logs "[platform] exception in WHERE: WHAT".
void logCaught(const char* where, const char* what) noexcept;

// Runs `call`; when it throws, logs where and answers `otherwise`.
template <class Result, class Call>
Result guarded(const char* where, Result otherwise, Call&& call) noexcept {
    try {
        return std::forward<Call>(call)();
    } catch (const std::exception& e) {
        logCaught(where, e.what());
    } catch (...) {
        logCaught(where, "an exception that is not a std::exception");
    }
    return otherwise;
}

template <class Call> void guarded(const char* where, Call&& call) noexcept {
    guarded(where, true, [&call] {
        std::forward<Call>(call)();
        return true;
    });
}

} // namespace platform
