#include "app_fixture.h"
#include "push_fixture.h"

#include <QTcpServer>
#include <optional>

using Json = nlohmann::json;
using app::pushwoosh::registerForPushNotifications;

namespace {
constexpr const char* code = "4F2A1-C93B7";
const std::string token = "f0e1d2c3b4a5968778695a4b3c2d1e0f";
} // namespace

TEST_F(PushTest, StartSendsOneApplicationOpenFirstThenRegistersTheToken) {
    useDevice("android-16x9", "de");
    registerForPushNotifications(code);
    waitForRequests(1);
    EXPECT_EQ(server->requests()[0].path, "/json/1.3/applicationOpen");
    EXPECT_EQ(body(0), (Json{{"request", {{"application", code}, {"hwid", hwid()}}}}));
    EXPECT_EQ(server->requests()[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(server->requests()[0].headers.at("accept-language"), "en-US");
    EXPECT_EQ(platform::push::registrationRequests(), 0) << "only iOS asks the plug-in";

    platform::push::deliverRegistration(token);
    waitForRequests(2);
    EXPECT_EQ(server->requests()[1].path, "/json/1.3/registerDevice");
    const Json request = body(1)["request"];
    ASSERT_TRUE(request["timezone"].is_number_integer());
    // The token travels whole; "language" is the device's, not the app's.
    EXPECT_EQ(body(1), (Json{{"request",
                              {{"application", code},
                               {"push_token", token},
                               {"language", "de"},
                               {"hwid", hwid()},
                               {"timezone", request["timezone"]},
                               {"device_type", 3}}}}));
    EXPECT_EQ(server->requests()[1].headers.at("content-type"), "application/json");
    EXPECT_EQ(server->requests()[1].headers.at("accept-language"), "en-US");
    EXPECT_TRUE(capture->contains("[Pushwoosh] Using service at " + server->baseUrl()));

    // The log shows the token masked, never whole.
    const std::string maskedToken = std::string(token.size() - 4, '*') + "1e0f";
    EXPECT_TRUE(capture->contains("[Pushwoosh] Sending request {\"request\":{\"application\":\"" +
                                  std::string(code) + "\",\"device_type\":3"));
    EXPECT_TRUE(capture->contains("\"push_token\":\"" + maskedToken + "\""));
    EXPECT_TRUE(capture->contains("[Pushwoosh] onNotification: {\"token\":\"" + maskedToken));
    EXPECT_FALSE(capture->contains(token));
    EXPECT_TRUE(capture->contains("to " + server->baseUrl() + "json/1.3/registerDevice"));
    EXPECT_TRUE(capture->contains(server->baseUrl() + "json/1.3/registerDevice Response: \"{"));
}

TEST_F(PushTest, DeviceTypeIsThreeOnlyForAndroid) {
    const std::pair<const char*, int> cases[] = {{"iphone-3x2", 1},   {"iphone-16x9", 1},
                                                 {"ipad-4x3", 1},     {"desktop", 1},
                                                 {"android-16x9", 3}, {"android-5x3", 3}};
    for (const auto& [profile, type] : cases) {
        resetAll();
        server->clear();
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(server->baseUrl()));
        useDevice(profile);
        registerForPushNotifications(code);
        platform::push::deliverRegistration(token);
        waitForRequests(2);
        EXPECT_EQ(body(1)["request"]["device_type"], type) << profile;
        EXPECT_EQ(body(1)["request"]["hwid"], hwid()) << profile;
        const bool ios = std::string(profile).rfind("i", 0) == 0;
        EXPECT_EQ(platform::push::registrationRequests(), ios ? 1 : 0) << profile;
    }
}

TEST_F(PushTest, TimezoneIsTheStandardOffsetAlsoInSummer) {
    struct Case {
        const char* zone;
        double moment;
        long offset;
    };
    const Case cases[] = {
        {"America/New_York", 1519135200, -18000}, // 20 February 2018
        {"America/New_York", 1530446400, -18000}, // 1 July 2018, daylight saving in force
        {"Europe/Paris", 1530446400, 3600},
        {"Australia/Sydney", 1519135200, 36000}, // southern summer
        {"UTC", 1530446400, 0},
    };
    useDevice("android-16x9");
    for (const Case& c : cases) {
        resetAll();
        server->clear();
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(server->baseUrl()));
        apptest::ScopedTimeZone zone(c.zone);
        platform::setNow(c.moment);
        registerForPushNotifications(code);
        platform::push::deliverRegistration(token);
        waitForRequests(2);
        EXPECT_EQ(body(1)["request"]["timezone"], c.offset) << c.zone << " " << c.moment;
    }
}

TEST_F(PushTest, AnyAnswerIsSuccessOnlyANetworkFailureFails) {
    using Answer = testing_support::LoopbackServer::Answer;
    struct Case {
        std::optional<Answer> answer; // none: nobody listens on the port
        const char* event;
        const char* logged;
    };
    const Case cases[] = {
        {Answer::json200, "success", "registerDevice Response: \"{\\\"status_code\\\":200"},
        {Answer::garbage500, "success", "registerDevice Response: \"<<not json>>\""},
        {Answer::redirect, "success", "registerDevice Response: \"\""},
        {Answer::closeConnection, "fail", "registerDevice request failed: {"},
        {Answer::silence, "fail", "registerDevice request failed: {"},
        {std::nullopt, "fail", "registerDevice request failed: {"},
    };
    platform::http::setTimeoutMs(300);
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const std::string closed = "http://127.0.0.1:" + std::to_string(probe.serverPort()) + "/";
    probe.close();
    for (const Case& c : cases) {
        resetAll();
        server->clear();
        capture->clear();
        std::vector<std::string> outcomes;
        platform::events::addListener("pushwoosh-registration-success",
                                      [&](const Json&) { outcomes.push_back("success"); });
        platform::events::addListener("pushwoosh-registration-fail",
                                      [&](const Json&) { outcomes.push_back("fail"); });
        if (c.answer == Answer::redirect) {
            server->redirectTo(closed);
        } else if (c.answer) {
            server->answerWith(*c.answer);
        }
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(c.answer ? server->baseUrl() : closed));
        registerForPushNotifications(code);
        platform::push::deliverRegistration(token);
        ASSERT_TRUE(platform::http::waitForPending(5000));
        // (Qt sends a request once more when the connection closes before any answer.)
        if (c.answer) {
            ASSERT_FALSE(server->requests().empty());
            EXPECT_EQ(server->requests().back().path, "/json/1.3/registerDevice");
        } else {
            EXPECT_TRUE(server->requests().empty());
        }
        EXPECT_EQ(outcomes, (std::vector<std::string>{c.event})) << c.logged;
        EXPECT_TRUE(capture->contains(c.logged)) << c.logged;
        if (std::string(c.event) == "fail") {
            EXPECT_TRUE(capture->contains("\"isError\":true"));
        }
    }
    platform::http::setTimeoutMs(30000);
}

TEST_F(PushTest, ReceivedNotificationIsReportedByItsHashThenDispatched) {
    struct Case {
        const char* profile;
        Json payload;
        const char* hash; // empty: none
    };
    const Case cases[] = {
        {"iphone-16x9", {{"alert", "Day"}, {"custom", {{"pw", {{"p", "abc"}}}}}}, "abc"},
        {"android-16x9", {{"alert", "Day"}, {"bundle", {{"p", "x9"}, {"from", "1234"}}}}, "x9"},
        {"iphone-16x9", {{"alert", "Day"}, {"bundle", {{"p", "x9"}}}}, ""},
        {"android-16x9", {{"alert", "Day"}, {"custom", {{"pw", {{"p", "abc"}}}}}}, ""},
        {"desktop", {{"alert", "Day"}, {"custom", {{"pw", {{"p", "abc"}}}}}}, ""},
        {"iphone-16x9", {{"alert", "Day"}, {"custom", {{"pw", 5}}}}, ""},
    };
    for (const Case& c : cases) {
        resetAll();
        server->clear();
        capture->clear();
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(server->baseUrl()));
        useDevice(c.profile);
        std::vector<Json> dispatched;
        platform::events::addListener("pushwoosh-notification",
                                      [&](const Json& e) { dispatched.push_back(e); });
        registerForPushNotifications(code);
        platform::push::deliverRemote(c.payload);
        const std::string hash = c.hash;
        waitForRequests(hash.empty() ? 1 : 3);
        ASSERT_EQ(dispatched.size(), 1u) << c.payload.dump();
        EXPECT_EQ(dispatched[0]["data"]["type"], "remote");
        EXPECT_EQ(dispatched[0]["data"]["alert"], "Day");
        if (hash.empty()) {
            EXPECT_TRUE(capture->contains("[Pushwoosh] Error! Missing hash in push payload"))
                << c.payload.dump();
            continue;
        }
        EXPECT_EQ(paths(), (std::vector<std::string>{"/json/1.3/applicationOpen",
                                                     "/json/1.3/messageDeliveryEvent",
                                                     "/json/1.3/pushStat"}));
        const Json expected = {
            {"request", {{"application", code}, {"hwid", hwid()}, {"hash", hash}}}};
        EXPECT_EQ(body(1), expected);
        EXPECT_EQ(body(2), expected);
        EXPECT_FALSE(capture->contains("Missing hash"));
    }
}

TEST_F(PushTest, InstanceIdMessageOfTheGooglePushServiceIsOnlyAWarning) {
    useDevice("android-16x9");
    int dispatched = 0;
    platform::events::addListener("pushwoosh-notification", [&](const Json&) { ++dispatched; });
    registerForPushNotifications(code);
    platform::push::deliverRemote({{"bundle", {{"from", "google.com/iid"}, {"p", "h"}}}});
    platform::push::deliver({{"type", "somethingElse"}});
    waitForRequests(1);
    EXPECT_EQ(dispatched, 0);
    EXPECT_TRUE(capture->contains(
        "[Pushwoosh] Warning! GCM registration token may be invalid. Try reregister with GCM."));
    EXPECT_TRUE(capture->contains("[Pushwoosh] onNotification: {\"type\":\"somethingElse\"}"));
}

TEST_F(PushTest, NotificationInTheLaunchArgumentsIsHandledAfterApplicationOpen) {
    useDevice("iphone-16x9");
    int dispatched = 0;
    platform::events::addListener("pushwoosh-notification", [&](const Json&) { ++dispatched; });
    const Json launch = {
        {"notification", {{"type", "remote"}, {"custom", {{"pw", {{"p", "cold"}}}}}}}};
    registerForPushNotifications(code, launch);
    waitForRequests(3);
    EXPECT_EQ(paths()[0], "/json/1.3/applicationOpen");
    EXPECT_EQ(body(1)["request"]["hash"], "cold");
    EXPECT_EQ(dispatched, 1);
    EXPECT_TRUE(capture->contains("[Pushwoosh] Application was launched from a cold start in "
                                  "response to push notification"));
}

TEST_F(PushTest, ServiceAddressMustBeHttpsOrOnThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://cp.pushwoosh.com/", true},
        {"HTTPS://example.org", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},
        {"http://[::1]:5000/", true},
        {"http://example.com/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"http://evil.example/127.0.0.1", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
        {"https://", false},
        {"127.0.0.1:80", false},
        {"http://LOCALHOST:8080", true},
        {"http://127.255.0.9/", true},
        {"http://127.0.0.1.evil.example/", false},
        {"http://127.evil/", false},
        {"http://127.0.0.256/", false},
        {"http://127.0.0/", false},
        {"http://evil.example\\@127.0.0.1/", false},
        {"http://user@127.0.0.1/", false},
        {"http://127.0.0.1:80x/", false},
        {"http://127.0.0.1 /", false},
        {"http://[::2]/", false},
    };
    for (const auto& [address, ok] : cases) {
        EXPECT_EQ(app::pushwoosh::isAcceptableBaseUrl(address), ok) << address;
    }
    EXPECT_FALSE(app::pushwoosh::setBaseUrl("http://example.com/"));
    EXPECT_EQ(app::pushwoosh::baseUrl(), server->baseUrl()) << "a refused address changes nothing";
    EXPECT_TRUE(app::pushwoosh::setBaseUrl("http://127.0.0.1:1"));
    EXPECT_EQ(app::pushwoosh::baseUrl(), "http://127.0.0.1:1/");
    app::pushwoosh::reset();
    EXPECT_EQ(app::pushwoosh::baseUrl(), "https://cp.pushwoosh.com/") << "the build setting";
}

TEST_F(PushTest, TokensAreMaskedButForTheirLastFourCharacters) {
    EXPECT_EQ(app::pushwoosh::maskToken("abcdef123456"), "********3456");
    EXPECT_EQ(app::pushwoosh::maskToken("12345"), "*2345");
    EXPECT_EQ(app::pushwoosh::maskToken("1234"), "****");
    EXPECT_EQ(app::pushwoosh::maskToken(""), "");
}
