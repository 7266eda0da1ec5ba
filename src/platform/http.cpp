/*
 * Posts HTTP requests through a network module found on first use, and counts each from post until
 * its answer is delivered. While requests are held, post only queues them; sendHeldRequests passes
 * them on in order. Answers and failures to load the module both end in delivered, which runs the
 * handler. The counter and the queue have no lock, so calls and answers belong on one thread.
 */
#include "platform/http.h"

#include "platform/application.h"
#include "platform/guard.h"
#include "platform/http_stand_in.h"
#include "platform/module_loader.h"
#include "platform/network_module.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <memory>

// Defined when the network code is linked into the program (the tests); the executable loads it.
extern "C" const platform::http::NetworkModule* lentcalNetworkModule() __attribute__((weak));

namespace platform::http {

namespace {

int requestTimeoutMs = 30000;
int pending = 0;

struct HeldRequest {
    std::string url;
    Headers headers;
    std::string body;
    Handler handler;
};

bool holding = false;
std::vector<HeldRequest> held;

void delivered(const Handler& handler, const Outcome& outcome) {
    // Counted off before the handler runs, so a handler that asks pendingCount() no longer finds
    // its own request there.
    --pending;
    if (handler) {
        guarded("answer handler", [&] { handler(outcome); });
    }
}

void send(const std::string& url, const Headers& headers, const std::string& body,
          const Handler& handler) {
    ensureApplication();
    std::string error;
    const NetworkModule* network = networkModule(error);
    if (!network) {
        // Told from the event loop, as any other outcome.
        Outcome failed;
        failed.url = url;
        failed.isError = true;
        failed.error = error;
        // The handler is copied, as the caller's may be gone by the time the event loop gets here.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [handler, failed] { delivered(handler, failed); });
        return;
    }
    serveStandInNow();
    network->post(url, headers, body, requestTimeoutMs,
                  [handler](const Outcome& outcome) { delivered(handler, outcome); });
}

} // namespace

const NetworkModule* networkModule(std::string& error) {
    // Only a module that was found is remembered; after a failure the next call tries again.
    static const NetworkModule* loaded = nullptr;
    if (loaded) {
        return loaded;
    }
    // A weak function's address is null when nothing linked in defines it.
    if (lentcalNetworkModule) {
        loaded = lentcalNetworkModule();
        return loaded;
    }
    using Entry = const NetworkModule* (*)();
    const auto entry = reinterpret_cast<Entry>(
        moduleEntry(LENTCAL_NETWORK_MODULE, "lentcalNetworkModule", "the network library", error));
    loaded = entry ? entry() : nullptr;
    return loaded;
}

nlohmann::json Outcome::toJson() const {
    return {{"url", url},
            {"isError", isError},
            {"status", status},
            {"response", body},
            {"error", error}};
}

void post(const std::string& url, const Headers& headers, const std::string& body,
          Handler handler) {
    // Held requests count as pending too.
    ++pending;
    if (holding) {
        held.push_back({url, headers, body, std::move(handler)});
        return;
    }
    send(url, headers, body, handler);
}

void holdRequests() {
    holding = true;
}

void sendHeldRequests() {
    // Cleared before sending, and the queue swapped out, so a post made meanwhile is sent directly
    // and cannot alter the list being walked.
    holding = false;
    std::vector<HeldRequest> queued;
    queued.swap(held);
    for (const HeldRequest& r : queued) {
        send(r.url, r.headers, r.body, r.handler);
    }
    serveStandInNow();
}

void setTimeoutMs(int milliseconds) {
    // Read when a request is sent, so it also applies to those still held.
    requestTimeoutMs = milliseconds > 0 ? milliseconds : 0;
}

int pendingCount() {
    return pending;
}

bool waitForPending(int maxMs) {
    // Held requests count as pending but cannot be answered, so without this the wait would run to
    // its limit.
    sendHeldRequests();
    QElapsedTimer timer;
    timer.start();
    while (pending > 0 && timer.elapsed() < maxMs) {
        processPendingEvents();
        // Looked at again so that the last answer ends the wait without another sleep.
        if (pending > 0) {
            QThread::msleep(1);
        }
    }
    return pending == 0;
}

} // namespace platform::http
