// Asynchronous HTTP POST answered later on the main thread (TLS certificates verified).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform::http {

// What came back: a response with any status, or a failure at the network level (no
// connection, TLS refused, timeout, connection closed without an answer, an answer over 8 MB).
struct Outcome {
    std::string url;
    bool isError = false;
    int status = 0;                // the HTTP status of a response; 0 on a network error
    std::string body;              // the response body
    std::string error;             // the network error's description
    nlohmann::json toJson() const; // {"url", "isError", "status", "response", "error"}
};

using Headers = std::vector<std::pair<std::string, std::string>>;
using Handler = std::function<void(const Outcome&)>;

// Sends the request (now, or once held requests go) and calls `handler` from the event loop once
// the outcome is known.
void post(const std::string& url, const Headers& headers, const std::string& body, Handler handler);

// From now on requests are held (and counted as pending) until `sendHeldRequests`: a host holds
// those made at start-up until its first frame is shown, so that the network libraries load
// after it.
void holdRequests();
// Sends the held requests and those made from now on at once, and lets the stand-in answer.
void sendHeldRequests();

// Time allowed for a request without progress before it fails (default 30 s).
void setTimeoutMs(int milliseconds);

// Requests sent whose outcome has not been delivered yet.
int pendingCount();
// Sends the held requests, then pumps the event loop until every request has been answered or
// `maxMs` has passed; true when none is left pending.
bool waitForPending(int maxMs);

} // namespace platform::http
