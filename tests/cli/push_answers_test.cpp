// A push service that answers badly, to a scripted session: bytes that are not UTF-8, a 5 MB
// body, a body that never ends. The app keeps running, says what came in one bounded line, and
// the session's later expectations hold.
#include "cli/command_run.h"
#include "platform/temporary_folder.h"
#include "tovik/utf8.h"

#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// send may take only part of the bytes, so the loop goes on from the offset reached until all are
// handed over; an empty string returns true without a call. MSG_NOSIGNAL turns a client that has
// hung up into a failed send, where SIGPIPE would end the whole test process.
bool sendAll(int fd, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += size_t(n);
    }
    return true;
}

// An HTTP server on 127.0.0.1 in a thread of its own (the session runs in another process
// while the test waits for it): reads each request whole, then lets `answer` write to the socket.
class ThreadedServer {
  public:
    using Answer = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    // The address keeps port 0, so the kernel picks a free port and getsockname writes it back for
    // baseUrl. The thread starts last, once listener_ and port_ are set; if a call fails there is
    // no thread and port_ stays 0, which listening() reports.
    explicit ThreadedServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The flag is set before the join because the loop in serve, and an endless answer, watch it
    // to stop. The listener is closed only after the join, so the thread cannot poll a descriptor
    // that is already closed.
    ~ThreadedServer() {
        stopping_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        close(listener_);
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    bool listening() const { return port_ != 0; }
    int requests() const { return requests_; }

  private:
    // Takes one connection at a time, with one request on each. The 50 ms limit on poll lets the
    // loop look at stopping_ again when no client comes. A request is counted before its answer is
    // written, so one whose answer the client cuts short still counts.
    void serve() {
        while (!stopping_) {
            pollfd ready{listener_, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) {
                continue;
            }
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) {
                continue;
            }
            if (readRequest(fd)) {
                ++requests_;
                answer_(fd, stopping_);
            }
            close(fd);
        }
    }
    static bool readRequest(int fd) {
        std::string bytes;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        size_t length = 0;
        for (;;) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return false;
            }
            bytes.append(buffer, size_t(n));
            // The search covers everything received so far, not just the last read, so a blank
            // line split between two reads is still found.
            if (headerEnd == std::string::npos) {
                headerEnd = bytes.find("\r\n\r\n");
                if (headerEnd == std::string::npos) {
                    continue;
                }
                std::string lower = bytes.substr(0, headerEnd);
                for (char& c : lower) {
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                }
                // Header names may come in any case, hence the lowered copy. 15 is the length of
                // "content-length:"; stoul skips the space after it and stops at the line's end.
                // Without the header the body counts as empty.
                const size_t at = lower.find("content-length:");
                length = at == std::string::npos ? 0 : std::stoul(lower.substr(at + 15));
            }
            // The 4 is the blank line's "\r\n\r\n". With headerEnd at 120 and a length of 30, the
            // request is whole at 154 bytes.
            if (bytes.size() >= headerEnd + 4 + length) {
                return true;
            }
        }
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// The lambda holds its own copy of the body, since the cases pass temporaries that are gone before
// the server answers.
ThreadedServer::Answer whole(const std::string& body) {
    return [body](int fd, const std::atomic<bool>&) {
        sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    };
}

// Headers, then bytes for as long as the client reads them.
void endless(int fd, const std::atomic<bool>& stopping) {
    // With no Content-Length, only the close of the connection marks the end of the body, so the
    // client cannot tell its size beforehand.
    if (!sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n")) {
        return;
    }
    const std::string chunk(64 * 1024, 'y');
    while (!stopping && sendAll(fd, chunk)) {
    }
}

struct Case {
    const char* name;
    ThreadedServer::Answer answer;
    std::string logLine;    // a log line the session expects
    std::string afterwards; // script lines between the answer and the rest of the session
};

TEST(PushAnswers, ABadAnswerIsLoggedInOneBoundedLineAndTheSessionGoesOn) {
    // In the first case the bytes e9 and ff are each expected back as ef bf bd, the UTF-8
    // replacement character. 5 << 20 is the 5242880 of the second log line; both large bodies stay
    // under the 8388608 limit that the endless one must hit.
    const Case cases[] = {
        {"invalid UTF-8", whole("{\"status_code\":200,\"x\":\"caf\xe9 \xff\"}"),
         "registerDevice Response: \"{\\\"status_code\\\":200,\\\"x\\\":\\\"caf\xef\xbf\xbd "
         "\xef\xbf\xbd\\\"}\"",
         "expect log Registered on Pushwoosh\nexpect no-alert\n"},
        {"5 MB body", whole(std::string(5 << 20, 'z')), "zzzz... (5242880 bytes)",
         "expect log Registered on Pushwoosh\nexpect no-alert\n"},
        {"3 MB refusal",
         whole("{\"status_code\":210,\"status_message\":\"" + std::string(3 << 20, 'm') + "\"}"),
         "registerDevice failed: HTTP 200, status_code 210, status_message \"mmm",
         "expect alert Notification Registration Failed\nalert-button 1\nexpect no-alert\n"},
        {"endless body", endless, "the answer is larger than 8388608 bytes",
         "expect alert Notification Registration Failed\nalert-button 1\nexpect no-alert\n"},
    };
    for (const Case& c : cases) {
        const platform::TemporaryFolder folder("lentcal-push-answers");
        ThreadedServer server(c.answer);
        ASSERT_TRUE(server.listening()) << c.name;
        const fs::path script = fs::path(folder.path()) / "session.drive";
        // The unnamed stream closes at the end of this statement, so the script is fully on disk
        // before the command reads it. The closing tap and scene check show that the session still
        // responds after the bad answer.
        std::ofstream(script) << "device iphone-16x9\n"
                                 "now 2018-02-20T09:00\n"
                                 "settle\n"
                                 "expect scene scene_home\n"
                                 "push-registration 7c3e9a0b5d1f42e8a6b4c2d0e9f8a7b6\n"
                                 "settle\n"
                                 "expect log "
                              << c.logLine << "\n"
                              << c.afterwards
                              << "tap-name images/VK_home-dates@4x.png\n"
                                 "settle\n"
                                 "expect scene scene_calendar_archive\n";
        // The order of the redirections matters: stderr goes to the pipe first, then stdout is
        // dropped, so r.out holds stderr alone. The other way round both would be lost.
        const CommandResult r = runLentcal("drive " + script.string() + " --push-base " +
                                           server.baseUrl() + " 2>&1 >/dev/null");
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.out.substr(0, 4000);
        EXPECT_GE(server.requests(), 2) << c.name << ": applicationOpen and registerDevice";
        EXPECT_TRUE(tovik::isValidUtf8(r.out)) << c.name << ": every line written is UTF-8";
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            // Checked on each line, so a body of megabytes logged in full would fail here; the
            // message quotes just 200 bytes of such a line.
            EXPECT_LT(line.size(), 2400u) << c.name << ": " << line.substr(0, 200);
        }
    }
}

} // namespace
