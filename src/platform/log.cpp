#include "platform/log.h"

#include "platform/guard.h"

#include <cstdio>

namespace platform {

namespace {
LogCapture* activeCapture = nullptr;
bool echoLines = true;
std::vector<std::string>& history() {
    static std::vector<std::string> lines;
    return lines;
}
} // namespace

void log(const std::string& line) {
    history().push_back(line);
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

const std::vector<std::string>& logHistory() {
    return history();
}

void setLogEcho(bool echo) {
    echoLines = echo;
}

} // namespace platform
