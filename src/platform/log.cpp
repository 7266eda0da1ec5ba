#include "platform/log.h"

#include "platform/guard.h"

#include <cstdio>

namespace platform {

namespace {
// The process's own: there is one standard error, and a line may be logged from anywhere, before
// any host or runtime exists (start-up, the commands that run none) and after they went. Whoever
// wants the lines of a stretch of time keeps a LogCapture for it.
LogCapture* activeCapture = nullptr;
bool echoLines = true;
} // namespace

void log(const std::string& line) {
    for (LogCapture* c = activeCapture; c; c = c->previous_) {
        c->lines_.push_back(line);
    }
    if (echoLines) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void logCaught(const char* where, const char* what) noexcept {
    try {
        log(std::string("[platform] exception in ") + where + ": " + what);
    } catch (...) {
        std::fprintf(stderr, "[platform] exception in %s\n", where);
    }
}

LogCapture::LogCapture() : previous_(activeCapture) {
    activeCapture = this;
}

LogCapture::~LogCapture() {
    activeCapture = previous_;
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void setLogEcho(bool echo) {
    echoLines = echo;
}

} // namespace platform
