/*
 * Runs the HTTP client against real servers on this machine and checks what each request comes
 * back as. An answer of any status is a response, while a refused, dropped, timed-out, oversized
 * or untrusted one is a network error. Outcomes arrive through a callback run by the event loop,
 * so a test has to pump that loop, by waitForPending, pumpUntil or the host's settle, before it
 * looks at the result. The last tests tie requests to a HeadlessHost, which holds those made at
 * start-up until a frame is shown, something waits for answers, or the host goes.
 */
#include "platform/application.h"
#include "platform/headless_host.h"
#include "platform/http.h"
#include "platform/http_stand_in.h"
#include "support/loopback_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

using testing_support::LoopbackServer;

namespace {

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt's network classes need the application object, so it comes before the server.
        platform::ensureApplication();
        server = std::make_unique<LoopbackServer>();
        ASSERT_TRUE(server->listening());
    }
    // The timeout outlives a test, so the 300 ms one test sets must not reach the next.
    void TearDown() override { platform::http::setTimeoutMs(30000); }

    // Posts and waits for the outcome.
    std::optional<platform::http::Outcome> postAndWait(const std::string& url) {
        // Stays empty unless the callback runs within the five-second wait, which is why callers
        // assert on it before they read it.
        std::optional<platform::http::Outcome> outcome;
        platform::http::post(url, {{"Content-Type", "application/json"}, {"X-Probe", "1"}},
                             R"({"request":{}})",
                             [&](const platform::http::Outcome& o) { outcome = o; });
        // The count covers all requests, so exactly 1 also means that no earlier request is still
        // under way.
        EXPECT_EQ(platform::http::pendingCount(), 1);
        EXPECT_FALSE(outcome) << "the outcome must come later, from the event loop";
        EXPECT_TRUE(platform::http::waitForPending(5000));
        return outcome;
    }

    // A pointer because the server can be made only in SetUp, once the application exists.
    std::unique_ptr<LoopbackServer> server;
};

} // namespace

TEST_F(HttpTest, AnswerOfAnyStatusIsAResponseWithItsBody) {
    server->answerBody(R"({"ok":true})");
    auto ok = postAndWait(server->baseUrl() + "json/1.3/applicationOpen");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isError);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"ok":true})");
    ASSERT_EQ(server->requests().size(), 1u);
    const auto& request = server->requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/json/1.3/applicationOpen");
    // The server keeps header names in lower case, whatever case they were sent in.
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    EXPECT_EQ(request.headers.at("x-probe"), "1");
    EXPECT_EQ(request.body, R"({"request":{}})");

    // A 500 with a body that is not JSON is still a response: isError tells only whether an answer
    // came, not whether it was a good one.
    server->answerWith(LoopbackServer::Answer::garbage500);
    auto failed = postAndWait(server->baseUrl() + "x");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->isError);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->body, "<<not json>>");
    EXPECT_EQ(failed->toJson()["status"], 500);

    // A redirect is the answer itself: the body is not sent on to the other address.
    LoopbackServer elsewhere;
    // A 307 asks the client to repeat the POST with the same body at the new address, so an empty
    // list at elsewhere proves that it was not followed.
    server->redirectTo(elsewhere.baseUrl() + "y");
    auto redirected = postAndWait(server->baseUrl() + "x");
    ASSERT_TRUE(redirected);
    EXPECT_FALSE(redirected->isError);
    EXPECT_EQ(redirected->status, 307);
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(HttpTest, AnAnswerOverEightMegabytesIsCutOffAsANetworkError) {
    // The limit is 8 << 20 = 8388608 bytes and is inclusive: that size passes, one byte more
    // fails.
    const struct {
        size_t bytes;
        bool isError;
    } cases[] = {{size_t(8) << 20, false}, {(size_t(8) << 20) + 1, true}, {size_t(20) << 20, true}};
    for (const auto& c : cases) {
        server->answerBody(std::string(c.bytes, 'a'));
        auto outcome = postAndWait(server->baseUrl() + "big");
        ASSERT_TRUE(outcome) << c.bytes;
        EXPECT_EQ(outcome->isError, c.isError) << c.bytes;
        if (c.isError) {
            EXPECT_EQ(outcome->error, "the answer is larger than 8388608 bytes");
            // What had arrived before the cut is not handed over as if it were the whole answer.
            EXPECT_TRUE(outcome->body.empty());
        } else {
            EXPECT_EQ(outcome->body.size(), c.bytes);
        }
    }
}

TEST_F(HttpTest, ClosedPortAndDroppedConnectionAreNetworkErrors) {
    // Listening on port 0 makes the system pick a free port; closing it again leaves a number
    // where nothing listens, so the connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int closedPort = probe.serverPort();
    probe.close();
    auto refused = postAndWait("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isError);
    // No HTTP answer came, so there is no status to report and it stays 0.
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.empty());

    // No base address at all (a refused setting): the request fails, it is not sent anywhere.
    auto nowhere = postAndWait("json/1.3/applicationOpen");
    ASSERT_TRUE(nowhere);
    EXPECT_TRUE(nowhere->isError);

    server->answerWith(LoopbackServer::Answer::closeConnection);
    auto dropped = postAndWait(server->baseUrl() + "x");
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->isError);
    EXPECT_TRUE(dropped->toJson()["isError"].get<bool>());
}

TEST_F(HttpTest, NoAnswerWithinTheTimeoutIsANetworkError) {
    server->answerWith(LoopbackServer::Answer::silence);
    // Far below the five seconds postAndWait allows, so it is the request's own timeout that ends
    // the wait.
    platform::http::setTimeoutMs(300);
    auto outcome = postAndWait(server->baseUrl() + "x");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isError);
    EXPECT_EQ(outcome->status, 0);
    // The request did reach the server, so this is a missing answer and not a failed connection.
    EXPECT_EQ(server->requests().size(), 1u);
}

TEST_F(HttpTest, ServerWithAnUntrustedCertificateIsRefused) {
    // A self-signed certificate made for this run: the client must refuse the handshake.
    QTemporaryDir dir;
    const QString key = dir.filePath("key.pem");
    const QString cert = dir.filePath("cert.pem");
    // The certificate names the very address that is dialled, so the refusal comes from its
    // unknown signer and not from a name that does not match.
    const int made =
        QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                      key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                                      "-addext", "subjectAltName=IP:127.0.0.1"});
    // Also true when the program cannot be started, as execute then gives a negative code: the
    // test is skipped, not failed.
    if (made != 0) {
        GTEST_SKIP() << "openssl could not make a certificate";
    }
    QFile keyFile(key);
    QFile certFile(cert);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    config.setLocalCertificate(QSslCertificate(certFile.readAll()));
    QSslServer tls;
    tls.setSslConfiguration(config);
    ASSERT_TRUE(tls.listen(QHostAddress::LocalHost, 0));

    auto outcome = postAndWait("https://127.0.0.1:" + std::to_string(tls.serverPort()) + "/x");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isError);
    // The text tells a refused handshake from a connection that failed for another reason.
    EXPECT_NE(outcome->error.find("SSL handshake failed"), std::string::npos) << outcome->error;
}

TEST_F(HttpTest, StandInServiceAnswersEveryRequestOnThisMachine) {
    const std::string base = platform::http::startStandIn();
    // rfind with position 0 matches only at the start, so this checks the prefix: the service is
    // on the loopback address.
    ASSERT_EQ(base.rfind("http://127.0.0.1:", 0), 0u) << base;
    EXPECT_EQ(platform::http::startStandIn(), base) << "started once";
    // Other code in the process may have used the service already, so the count is compared with
    // this one and not with zero.
    const int before = platform::http::standInRequestCount();
    auto first = postAndWait(base + "json/1.3/applicationOpen");
    auto second = postAndWait(base + "json/1.3/pushStat");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(nlohmann::json::parse(second->body)["status_code"], 200);
    EXPECT_EQ(platform::http::standInRequestCount(), before + 2);
    platform::http::stopStandIn();
    // The same address, now with nobody behind it, gives a network error.
    auto gone = postAndWait(base + "x");
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->isError);
}

namespace {

// An app that posts one request as it starts and keeps each outcome.
struct PostingApp : platform::AppDelegate {
    explicit PostingApp(std::string to) : url(std::move(to)) {}
    void start(platform::Runtime&) override { post(); }
    void post() {
        // The callback keeps this, so the app has to outlive its requests; the tests declare it
        // before the host for that reason.
        platform::http::post(url, {}, "{}",
                             [this](const platform::http::Outcome& o) { outcomes.push_back(o); });
    }
    std::string url;
    std::vector<platform::http::Outcome> outcomes;
};

// Runs the event loop (and nothing that waits for requests) for up to `ms`, until `done`.
template <class Done> void pumpUntil(Done done, int ms) {
    QElapsedTimer timer;
    timer.start();
    // The time limit ends a wait whose condition never comes true, and the caller's checks then
    // tell the two cases apart.
    while (!done() && timer.elapsed() < ms) {
        platform::processPendingEvents();
        QThread::msleep(1);
    }
}

} // namespace

// What an app sends while it starts goes once the host's first frame is shown (or sooner when
// something waits for answers); later requests go at once.
TEST_F(HttpTest, RequestsMadeAtStartUpGoOnceTheFirstFrameIsShown) {
    {
        PostingApp app(server->baseUrl() + "start");
        platform::HeadlessHost host;
        host.start(app);
        // Advancing the clock by ten frames is not the same as showing one: only frameShown lets
        // the request go in this block.
        for (int frame = 0; frame < 10; ++frame) {
            host.advance(platform::frameMs);
        }
        // Meant to run its full 300 ms, which gives a request that was sent too early the time to
        // arrive.
        pumpUntil([&] { return !server->requests().empty(); }, 300);
        EXPECT_TRUE(server->requests().empty()) << "held until the first frame";
        EXPECT_EQ(platform::http::pendingCount(), 1) << "a held request is pending";
        EXPECT_TRUE(app.outcomes.empty());

        host.frameShown();
        pumpUntil([&] { return !app.outcomes.empty(); }, 5000);
        ASSERT_EQ(app.outcomes.size(), 1u);
        EXPECT_EQ(app.outcomes[0].status, 200);
        ASSERT_EQ(server->requests().size(), 1u);
        EXPECT_EQ(server->requests()[0].path, "/start");

        app.post();
        pumpUntil([&] { return app.outcomes.size() == 2; }, 5000);
        EXPECT_EQ(app.outcomes.size(), 2u) << "after the first frame, sent at once";
    }
    {
        PostingApp app(server->baseUrl() + "settled");
        platform::HeadlessHost host;
        host.start(app);
        // No frame is shown in this block; settling is what releases the request.
        host.settle();
        ASSERT_EQ(app.outcomes.size(), 1u) << "settling waits for the held request's answer";
        // The server is shared by all three blocks and still lists their earlier requests, so the
        // newest one is looked at.
        EXPECT_EQ(server->requests().back().path, "/settled");
    }
    {
        // A host that goes before its first frame sends what it held.
        PostingApp app(server->baseUrl() + "gone");
        {
            // The inner scope ends the host while app lives on to receive the outcome.
            platform::HeadlessHost host;
            host.start(app);
        }
        pumpUntil([&] { return !app.outcomes.empty(); }, 5000);
        EXPECT_EQ(app.outcomes.size(), 1u);
        EXPECT_EQ(server->requests().back().path, "/gone");
    }
}

TEST_F(HttpTest, HeadlessSettleWaitsForAnswersAndWhatTheyStart) {
    platform::HeadlessHost host;
    bool timerFired = false;
    // Two steps hang on each other here: the timer does not exist until the answer arrives, so
    // settle has to look for new work after the last request is done.
    platform::http::post(server->baseUrl() + "x", {}, "{}", [&](const platform::http::Outcome&) {
        host.runtime().motion().performWithDelay(500, [&] { timerFired = true; });
    });
    const double before = host.now();
    host.settle();
    EXPECT_EQ(platform::http::pendingCount(), 0);
    EXPECT_TRUE(timerFired);
    // The timer was started by the answer, so the host's clock must have moved by at least its
    // 500.
    EXPECT_GE(host.now() - before, 500);
}
