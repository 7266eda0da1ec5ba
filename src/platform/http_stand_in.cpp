/*
 * Runs one loopback HTTP service in two stages: startStandIn opens a listening socket, so an
 * address exists at once, and serveStandInNow later hands that socket to the network module, whose
 * callback counts requests and reports whether to refuse. The functions share the single state
 * held by standIn(). Stopping closes the socket through whichever side holds it, then resets that
 * state.
 */
#include "platform/http_stand_in.h"

#include "platform/application.h"
#include "platform/log.h"
#include "platform/network_module.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::http {

namespace {

// The socket listens from the start; the network library answers on it from the first request
// or the first frame on (connections made before wait in its queue).
struct StandIn {
    int socket = -1;
    int port = 0;
    // Once true, the network module holds the socket and closes it; until then stopStandIn does.
    bool served = false;
    int requests = 0;
    bool refusing = false;
};

StandIn& standIn() {
    static StandIn s;
    return s;
}

// A socket listening on 127.0.0.1 at a port the system chooses, or -1 with `error`.
int listenOnThisMachine(int& port, std::string& error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname reads it back, so the address may end
    // in, say, 40123.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, SOMAXCONN) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Read before close, which may overwrite errno.
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string addressOf(const StandIn& s) {
    return "http://127.0.0.1:" + std::to_string(s.port) + "/";
}

} // namespace

std::string startStandIn() {
    StandIn& s = standIn();
    if (s.socket < 0) {
        std::string error;
        const int fd = listenOnThisMachine(s.port, error);
        if (fd < 0) {
            log("ERROR: startStandIn: " + error);
            return {};
        }
        s.socket = fd;
        s.served = false;
    }
    return addressOf(s);
}

void serveStandInNow() {
    StandIn& s = standIn();
    if (s.socket < 0 || s.served) {
        return;
    }
    ensureApplication();
    std::string error;
    const NetworkModule* network = networkModule(error);
    if (!network) {
        log("ERROR: the stand-in service cannot answer: " + error);
        return;
    }
    // Stays false when the module fails to load, so a later call tries again.
    s.served = true;
    network->serveStandIn(s.socket, [] {
        // Looked up at each request, so a changed refusing flag holds from the next one; refused
        // requests count too.
        StandIn& current = standIn();
        ++current.requests;
        return current.refusing;
    });
}

void stopStandIn() {
    StandIn& s = standIn();
    if (s.served) {
        std::string error;
        if (const NetworkModule* network = networkModule(error)) {
            network->stopStandIn(); // closes the socket it was given
        }
    } else if (s.socket >= 0) {
        ::close(s.socket);
    }
    // Also zeroes the request count and ends refusing.
    s = StandIn{};
}

int standInRequestCount() {
    return standIn().requests;
}

std::string standInAddress() {
    const StandIn& s = standIn();
    return s.socket >= 0 ? addressOf(s) : "";
}

void setStandInRefusing(bool refusing) {
    standIn().refusing = refusing;
}

} // namespace platform::http
