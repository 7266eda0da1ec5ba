/*
 * Checks the push client from its first request to its last retry against a local HTTP server, so
 * that what it sends can be compared field by field. Typically a test picks a device profile,
 * registers, hands a token or message to the push plug-in and waits for the number of requests
 * this should cause; then it reads bodies, headers, log, events and alerts. Where a test starts
 * the app anew for each row, the new context needs the new runtime and the server's address before
 * it registers. The retry tests move a runtime's clock by hand.
 */
#include "app_fixture.h"
#include "platform/runtime.h"
#include "push_fixture.h"

#include <QTcpServer>
#include <optional>

using Json = nlohmann::json;
using app::pushwoosh::registerForPushNotifications;
using Answer = testing_support::LoopbackServer::Answer;

namespace {
constexpr const char* code = "4F2A1-C93B7";
// Of these 32 characters the log may show the last four, 1e0f, after 28 asterisks.
const std::string token = "f0e1d2c3b4a5968778695a4b3c2d1e0f";
} // namespace

TEST_F(PushTest, StartSendsOneApplicationOpenFirstThenRegistersTheToken) {
    useDevice("android-16x9", "de");
    // The device is set to German and the app to English, so the checks on "language" and
    // accept-language can tell which of the two was used.
    context.settings.language = "en";
    registerForPushNotifications(context, code);
    waitForRequests(1);
    EXPECT_EQ(server->requests()[0].path, "/json/1.3/applicationOpen");
    ASSERT_EQ(hwid().size(), 32u) << "kept in the documents folder";
    // The whole body is compared, so a field too many fails as surely as a missing one.
    EXPECT_EQ(body(0), (Json{{"request", {{"application", code}, {"hwid", hwid()}}}}));
    EXPECT_EQ(server->requests()[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(server->requests()[0].headers.at("accept-language"), "en");
    EXPECT_EQ(platform::push::registrationRequests(), 0) << "only iOS asks the plug-in";

    platform::push::deliverRegistration(token);
    waitForRequests(2);
    EXPECT_EQ(server->requests()[1].path, "/json/1.3/registerDevice");
    const Json request = body(1)["request"];
    // The offset depends on the machine that runs the test. Its type is checked here and the value
    // sent is copied into the expected body below, so that the other fields can still be compared
    // exactly; the offsets themselves have their own test.
    ASSERT_TRUE(request["timezone"].is_number_integer());
    // The token travels whole; "language" is the app's, not the device's.
    EXPECT_EQ(body(1), (Json{{"request",
                              {{"application", code},
                               {"push_token", token},
                               {"language", "en"},
                               {"hwid", hwid()},
                               {"timezone", request["timezone"]},
                               {"device_type", 3}}}}));
    EXPECT_EQ(server->requests()[1].headers.at("content-type"), "application/json");
    EXPECT_EQ(server->requests()[1].headers.at("accept-language"), "en");
    EXPECT_TRUE(capture->contains("[Pushwoosh] Using service at " + server->baseUrl()));

    // In French, both say so.
    context.settings.language = "fr";
    // The same token delivered again makes a new registration, which picks up the language set in
    // the meantime.
    platform::push::deliverRegistration(token);
    waitForRequests(3);
    EXPECT_EQ(body(2)["request"]["language"], "fr");
    EXPECT_EQ(server->requests()[2].headers.at("accept-language"), "fr");

    // The log shows the token masked, never whole.
    const std::string maskedToken = std::string(token.size() - 4, '*') + "1e0f";
    // nlohmann::json writes the keys of an object in alphabetical order, which is why device_type
    // directly follows application in the logged text. A new field that sorts between them would
    // break this check.
    EXPECT_TRUE(capture->contains("[Pushwoosh] Sending request {\"request\":{\"application\":\"" +
                                  std::string(code) + "\",\"device_type\":3"));
    EXPECT_TRUE(capture->contains("\"push_token\":\"" + maskedToken + "\""));
    EXPECT_TRUE(capture->contains("[Pushwoosh] onNotification: {\"token\":\"" + maskedToken));
    EXPECT_FALSE(capture->contains(token));
    EXPECT_TRUE(capture->contains("to " + server->baseUrl() + "json/1.3/registerDevice"));
    EXPECT_TRUE(capture->contains(server->baseUrl() + "json/1.3/registerDevice Response: \"{"));
}

TEST_F(PushTest, DeviceTypeIsOneForIosThreeForAndroidAndTheDesktopDoesNotRegister) {
    // A type of 0 is the test's own mark for the desktop, which sends applicationOpen but no
    // registration; it is not a number expected in a request.
    const std::pair<const char*, int> cases[] = {{"iphone-3x2", 1},   {"iphone-16x9", 1},
                                                 {"ipad-4x3", 1},     {"desktop", 0},
                                                 {"android-16x9", 3}, {"android-5x3", 3}};
    for (const auto& [profile, type] : cases) {
        // The order matters: the new runtime has to exist before the context points to it and
        // before listeners are added, since the event bus comes with it. The context gets a plain
        // pointer from get() and does not own the runtime.
        freshRuntime();      // its own event bus and push plug-ins
        app::AppContext run; // a fresh start of the app for each case
        run.runtime = appRuntime.get();
        server->clear();
        capture->clear();
        // A new context starts with the build setting's address. Without this line the requests
        // would go to the real service and the local server would see none of them.
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(run.pushService, server->baseUrl()));
        useDevice(profile);
        int outcomes = 0;
        for (const char* event :
             {"pushwoosh-registration-success", "pushwoosh-registration-fail"}) {
            platform::events::addListener(event, [&](const Json&) { ++outcomes; });
        }
        registerForPushNotifications(run, code);
        // The desktop is handed a token too, so a missing registration there is the client's own
        // decision and not the lack of a token.
        platform::push::deliverRegistration(token);
        if (type == 0) {
            waitForRequests(1);
            EXPECT_EQ(paths(), (std::vector<std::string>{"/json/1.3/applicationOpen"}));
            EXPECT_TRUE(capture->contains("[Pushwoosh] Not registering " +
                                          platform::currentDevice().platformName +
                                          " with the service: this desktop has no push channel"));
            EXPECT_EQ(outcomes, 0) << "nothing sent, nothing to tell";
            continue;
        }
        waitForRequests(2);
        EXPECT_EQ(body(1)["request"]["device_type"], type) << profile;
        EXPECT_EQ(body(1)["request"]["hwid"], hwid()) << profile;
        EXPECT_EQ(outcomes, 1) << profile;
        // Tests for a first letter "i", which iphone and ipad share and the android profiles lack;
        // the desktop row has already left the loop body.
        const bool ios = std::string(profile).rfind("i", 0) == 0;
        // On iOS the client asks the plug-in for a token once; on Android the token arrives
        // without being asked for.
        EXPECT_EQ(platform::push::registrationRequests(), ios ? 1 : 0) << profile;
    }
}

TEST_F(PushTest, TimezoneIsTheOffsetInForceAtTheRequestDaylightSavingIncluded) {
    struct Case {
        const char* zone;
        platform::LocalDate when; // local time in the zone
        // Seconds east of UTC with daylight saving included: -18000 is five hours behind, 39600
        // eleven hours ahead.
        long offset;
    };
    // Toronto moves its clocks on 11 March 2018, Paris at 02:00 on 25 March 2018.
    const Case cases[] = {
        {"America/Toronto", {2018, 2, 20, 10, 0, 0}, -18000},
        {"America/Toronto", {2018, 3, 25, 10, 0, 0}, -14400},
        {"Europe/Paris", {2018, 2, 20, 10, 0, 0}, 3600},
        {"Europe/Paris", {2018, 3, 25, 1, 30, 0}, 3600},
        {"Europe/Paris", {2018, 3, 25, 10, 0, 0}, 7200},
        {"Australia/Sydney", {2018, 2, 20, 10, 0, 0}, 39600}, // southern summer
        {"UTC", {2018, 3, 25, 10, 0, 0}, 0},
    };
    useDevice("android-16x9");
    // The two Paris rows for 25 March lie on either side of the change at 02:00: 01:30 must give
    // 3600 and 10:00 must give 7200. An offset worked out once per zone or per day would fail one
    // of them.
    for (const Case& c : cases) {
        freshRuntime();      // its own event bus and push plug-ins
        app::AppContext run; // a fresh start of the app for each case, on its wall clock
        run.runtime = appRuntime.get();
        server->clear();
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(run.pushService, server->baseUrl()));
        // The zone has to be set before secondsFromLocal turns the local time into a moment, and
        // has to last until the request is built, because the offset follows from both. For
        // Toronto, 10:00 on 20 February is 15:00 UTC.
        apptest::ScopedTimeZone zone(c.zone);
        run.runtime->setWallNow(platform::secondsFromLocal(c.when));
        registerForPushNotifications(run, code);
        platform::push::deliverRegistration(token);
        waitForRequests(2);
        EXPECT_EQ(body(1)["request"]["timezone"], c.offset)
            << c.zone << " " << c.when.day << "/" << c.when.month << " " << c.when.hour << "h";
    }
}

TEST_F(PushTest, ServiceAnswersAreSuccessOnlyWith2xxAndNoServiceError) {
    struct Case {
        const char* answer; // how the server answers
        bool succeeds;
        const char* logged; // the line that tells the outcome
    };
    // Success needs a 2xx status and no error told in the body. HTTP 200 with status_code 210 is
    // therefore a failure, while HTTP 200 with plain text is a success, as it holds no status_code
    // that says otherwise.
    const Case cases[] = {
        {"200 status_code 200", true, "Registered on Pushwoosh"},
        {"200 status_code 210", false,
         "[Pushwoosh] registerDevice failed: HTTP 200, status_code 210, status_message "
         "\"Application not found\""},
        {"400", false,
         "[Pushwoosh] registerDevice failed: HTTP 400, status_code 400, status_message "
         "\"Invalid request\""},
        {"500 html", false,
         "[Pushwoosh] registerDevice failed: HTTP 500, status_code none, status_message none"},
        {"307 redirect", false,
         "[Pushwoosh] registerDevice failed: HTTP 307, status_code none, status_message none"},
        {"closed connection", false, "[Pushwoosh] registerDevice failed: no answer ("},
        {"silence", false, "[Pushwoosh] registerDevice failed: no answer ("},
        {"200 not json", true, "Registered on Pushwoosh"},
        {"nobody listening", false, "[Pushwoosh] registerDevice failed: no answer ("},
    };
    // Keeps the row with the silent server short: the request must give up well within the 5000 ms
    // that waitForPending allows below.
    platform::http::setTimeoutMs(500);
    // Listening on port 0 lets the system pick a free port, and closing the probe leaves an
    // address where nobody answers. It serves the "nobody listening" row and is also the target of
    // the redirect.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const std::string closed = "http://127.0.0.1:" + std::to_string(probe.serverPort()) + "/";
    probe.close();
    for (const Case& c : cases) {
        freshRuntime();      // its own event bus and push plug-ins
        app::AppContext run; // a fresh start of the app for each case
        run.runtime = appRuntime.get();
        server->clear();
        capture->clear();
        // The text in the table is the key for the chain below, so a new row needs a branch here
        // or the server is not told how to answer. "nobody listening" has none because its
        // requests go to the closed port.
        const std::string answer = c.answer;
        if (answer == "200 status_code 200") {
            server->answerWith(Answer::json200);
        } else if (answer == "200 status_code 210") {
            server->respondWith("200 OK", "application/json",
                                R"({"status_code":210,"status_message":"Application not found",)"
                                R"("response":null})");
        } else if (answer == "400") {
            server->respondWith("400 Bad Request", "application/json",
                                R"({"status_code":400,"status_message":"Invalid request"})");
        } else if (answer == "500 html") {
            server->respondWith("500 Internal Server Error", "text/html",
                                "<html><body><h1>500 Internal Server Error</h1></body></html>");
        } else if (answer == "307 redirect") {
            // A client that followed the redirect would meet the closed port and log "no answer".
            // The expected line says HTTP 307, so the redirect itself has to count as the failure.
            server->redirectTo(closed);
        } else if (answer == "closed connection") {
            server->answerWith(Answer::closeConnection);
        } else if (answer == "silence") {
            server->answerWith(Answer::silence);
        } else if (answer == "200 not json") {
            server->respondWith("200 OK", "text/plain", "OK");
        }
        const bool listening = answer != "nobody listening";
        ASSERT_TRUE(
            app::pushwoosh::setBaseUrl(run.pushService, listening ? server->baseUrl() : closed));
        std::vector<std::string> outcomes;
        platform::events::addListener("pushwoosh-registration-success",
                                      [&](const Json&) { outcomes.push_back("success"); });
        platform::events::addListener("pushwoosh-registration-fail",
                                      [&](const Json&) { outcomes.push_back("fail"); });
        // The two listeners above note the events, and loading adds the app's own handling of
        // them, so one answer can be checked by its event, its log line and its alert.
        app::notifications::load(run); // the routing: its log line and its alert
        platform::push::deliverRegistration(token);
        ASSERT_TRUE(platform::http::waitForPending(5000));
        // (Qt sends a request once more when the connection closes before any answer.)
        if (listening) {
            ASSERT_FALSE(server->requests().empty()) << answer;
            // Looks at the last request, because applicationOpen may come before it and a resent
            // registration may add one more.
            EXPECT_EQ(server->requests().back().path, "/json/1.3/registerDevice") << answer;
        }
        // Comparing the whole list also catches an outcome that is told twice, for instance when
        // the request was sent again.
        EXPECT_EQ(outcomes, (std::vector<std::string>{c.succeeds ? "success" : "fail"})) << answer;
        EXPECT_TRUE(capture->contains(c.logged)) << answer;
        // Both log lines are checked on each row: the one expected must be there and the other
        // must not.
        EXPECT_EQ(capture->contains("Registered on Pushwoosh"), c.succeeds) << answer;
        EXPECT_EQ(capture->contains("registerDevice failed:"), !c.succeeds) << answer;
        const auto alerts = platform::openAlerts();
        ASSERT_EQ(alerts.size(), c.succeeds ? 0u : 1u) << answer;
        if (!c.succeeds) {
            EXPECT_EQ(alerts[0].title, "Notification Registration Failed") << answer;
        }
    }
    // The limit is not tied to a runtime: it outlived the freshRuntime() of each row, so it has to
    // be raised again for later requests.
    platform::http::setTimeoutMs(30000);
}

TEST_F(PushTest, ReceivedNotificationIsReportedByItsHashThenDispatched) {
    struct Case {
        const char* profile;
        Json payload;
        const char* hash; // empty: none
    };
    // Where the hash is looked for depends on the platform: under custom.pw.p on iOS and bundle.p
    // on Android. A hash in the other platform's place, a message on the desktop and a "pw" that
    // is a number instead of an object must all be treated as having no hash, without an
    // exception.
    const Case cases[] = {
        {"iphone-16x9", {{"alert", "Day"}, {"custom", {{"pw", {{"p", "abc"}}}}}}, "abc"},
        {"android-16x9", {{"alert", "Day"}, {"bundle", {{"p", "x9"}, {"from", "1234"}}}}, "x9"},
        {"iphone-16x9", {{"alert", "Day"}, {"bundle", {{"p", "x9"}}}}, ""},
        {"android-16x9", {{"alert", "Day"}, {"custom", {{"pw", {{"p", "abc"}}}}}}, ""},
        {"desktop", {{"alert", "Day"}, {"custom", {{"pw", {{"p", "abc"}}}}}}, ""},
        {"iphone-16x9", {{"alert", "Day"}, {"custom", {{"pw", 5}}}}, ""},
    };
    for (const Case& c : cases) {
        freshRuntime();      // its own event bus and push plug-ins
        app::AppContext run; // a fresh start of the app for each case
        run.runtime = appRuntime.get();
        server->clear();
        capture->clear();
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(run.pushService, server->baseUrl()));
        useDevice(c.profile);
        std::vector<Json> dispatched;
        platform::events::addListener("pushwoosh-notification",
                                      [&](const Json& e) { dispatched.push_back(e); });
        registerForPushNotifications(run, code);
        platform::push::deliverRemote(c.payload);
        const std::string hash = c.hash;
        // Without a hash applicationOpen stays the one request. With a hash two reports follow it,
        // which makes three.
        waitForRequests(hash.empty() ? 1 : 3);
        // A missing hash stops the reports to the service but not the event to the app, so this is
        // checked before the rows part ways.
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
        // The two reports differ in their path alone; both carry the same three fields.
        EXPECT_EQ(body(1), expected);
        EXPECT_EQ(body(2), expected);
        EXPECT_FALSE(capture->contains("Missing hash"));
    }
}

TEST_F(PushTest, InstanceIdMessageOfTheGooglePushServiceIsOnlyAWarning) {
    useDevice("android-16x9");
    int dispatched = 0;
    platform::events::addListener("pushwoosh-notification", [&](const Json&) { ++dispatched; });
    registerForPushNotifications(context, code);
    // The message has a hash, "h", and would otherwise be reported and dispatched. Its sender
    // stops both, so applicationOpen remains the one request.
    platform::push::deliverRemote({{"bundle", {{"from", "google.com/iid"}, {"p", "h"}}}});
    // A notification of an unknown type is written to the log and goes no further: no event and no
    // request.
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
    // The listener has to be in place before registering, because the notification travels in the
    // launch arguments and no later call delivers it.
    platform::events::addListener("pushwoosh-notification", [&](const Json&) { ++dispatched; });
    const Json launch = {
        {"notification", {{"type", "remote"}, {"custom", {{"pw", {{"p", "cold"}}}}}}}};
    registerForPushNotifications(context, code, launch);
    // The three are applicationOpen and the two reports on the message, so body(1) is the first
    // that can carry the hash.
    waitForRequests(3);
    EXPECT_EQ(paths()[0], "/json/1.3/applicationOpen");
    EXPECT_EQ(body(1)["request"]["hash"], "cold");
    EXPECT_EQ(dispatched, 1);
    EXPECT_TRUE(capture->contains("[Pushwoosh] Application was launched from a cold start in "
                                  "response to push notification"));
}

TEST_F(PushTest, ServiceAddressMustBeHttpsOrOnThisMachine) {
    // Plain http is accepted for localhost, the IPv6 loopback and 127.x.x.x in full dotted form,
    // and letter case in scheme and host does not matter. The host has to be taken out of the
    // address, not merely searched for: text before an @ is a user name, and a loopback address in
    // the path says nothing about the host. A name that just begins with 127 is refused, as are
    // three parts instead of four and a part of 256.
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
    EXPECT_FALSE(app::pushwoosh::setBaseUrl(context.pushService, "http://example.com/"));
    EXPECT_EQ(app::pushwoosh::baseUrl(context.pushService), server->baseUrl())
        << "a refused address changes nothing";
    // The address is given without its final slash and kept with one, because the paths, such as
    // json/1.3/registerDevice, are appended to it directly.
    EXPECT_TRUE(app::pushwoosh::setBaseUrl(context.pushService, "http://127.0.0.1:1"));
    EXPECT_EQ(app::pushwoosh::baseUrl(context.pushService), "http://127.0.0.1:1/");
    app::AppContext fresh;
    EXPECT_EQ(app::pushwoosh::baseUrl(fresh.pushService), "https://api.pushwoosh.com/")
        << "a fresh context has the build setting";
}

TEST_F(PushTest, TokensAreMaskedButForTheirLastFourCharacters) {
    // One asterisk stands for each hidden character, so the length stays visible: twelve
    // characters become eight asterisks and 3456.
    EXPECT_EQ(app::pushwoosh::maskToken("abcdef123456"), "********3456");
    EXPECT_EQ(app::pushwoosh::maskToken("12345"), "*2345");
    // Leaving the last four readable would show the whole of a token this short, so it is hidden
    // completely.
    EXPECT_EQ(app::pushwoosh::maskToken("1234"), "****");
    EXPECT_EQ(app::pushwoosh::maskToken(""), "");
}

TEST_F(PushTest, DeviceApiTokenGoesInAHeaderExactlyWhenGivenAndNeverIntoTheLog) {
    const std::string apiToken = "Zq81wX0pLm4kT7vB2nC9";
    struct Case {
        const char* given; // null: the build setting, which is empty
        bool sent;
    };
    // The two rows differ in whether setApiToken is called, so the header can be tied to that call
    // and not to the kind of request.
    const Case cases[] = {{nullptr, false}, {"Zq81wX0pLm4kT7vB2nC9", true}};
    useDevice("android-16x9");
    for (const Case& c : cases) {
        freshRuntime();      // its own event bus and push plug-ins
        app::AppContext run; // a fresh start of the app for each case
        run.runtime = appRuntime.get();
        server->clear();
        capture->clear();
        ASSERT_TRUE(app::pushwoosh::setBaseUrl(run.pushService, server->baseUrl()));
        if (c.given) {
            ASSERT_TRUE(app::pushwoosh::setApiToken(run.pushService, c.given));
        }
        registerForPushNotifications(run, code);
        platform::push::deliverRegistration(token);
        platform::push::deliverRemote({{"bundle", {{"p", "h7"}}}});
        // These are applicationOpen, registerDevice and the two reports on the message, so the
        // loop below checks the header on all four kinds of request.
        waitForRequests(4);
        for (const auto& request : server->requests()) {
            const auto header = request.headers.find("authorization");
            if (!c.sent) {
                // find() returns end() when the header is absent, so equality here means that it
                // was not sent, not that it was sent without a value.
                EXPECT_EQ(header, request.headers.end()) << request.path;
                continue;
            }
            ASSERT_NE(header, request.headers.end()) << request.path;
            EXPECT_EQ(header->second, "Token " + apiToken) << request.path;
        }
        EXPECT_FALSE(capture->contains(apiToken));
        // Of the 20 characters 16 are hidden, the same rule as for push tokens. The log thus tells
        // whether a token is in use without giving it away.
        EXPECT_TRUE(capture->contains(c.sent ? "[Pushwoosh] Using device API token " +
                                                   std::string(16, '*') + "2nC9"
                                             : std::string("[Pushwoosh] No device API token")));
    }
    // A token that could end the header or start another one is refused.
    ASSERT_TRUE(app::pushwoosh::setApiToken(context.pushService, apiToken));
    EXPECT_FALSE(app::pushwoosh::setApiToken(context.pushService, "abc\r\nX-Other: 1"));
    EXPECT_FALSE(app::pushwoosh::setApiToken(context.pushService, ""));
    EXPECT_EQ(app::pushwoosh::apiToken(context.pushService), apiToken) << "unchanged";
}

TEST_F(PushTest, EachInstallationKeepsItsOwnRandomIdentifier) {
    const std::string first = app::deviceIdentifier();
    EXPECT_EQ(first.size(), 32u);
    // npos means that no character outside the lower-case hexadecimal digits was found.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(app::deviceIdentifier(), first) << "read back, not made again";

    // Another installation (a fresh documents folder) has another one.
    std::string other;
    {
        // Declared before the folders that point to it, so it is destroyed after them: locals go
        // in reverse order, and the override ends while its target still exists.
        const platform::TemporaryFolder another{"lentcal-push-other"};
        ASSERT_TRUE(another.ok()) << another.error();
        platform::BaseFolders otherInstallation; // its folders go with it
        otherInstallation.set(platform::BaseDirectory::documents, another.path());
        other = app::deviceIdentifier();
    }
    EXPECT_EQ(other.size(), 32u);
    EXPECT_NE(other, first);

    // A restart sends the same one.
    useDevice("iphone-16x9");
    registerForPushNotifications(context, code);
    // Ends the first run before the second one registers on the same runtime.
    context.pushClient.stop();
    app::AppContext restarted;
    restarted.pushService = context.pushService; // a restart keeps the session's service
    restarted.runtime = context.runtime;
    registerForPushNotifications(restarted, code);
    // One applicationOpen comes from each run. The two contexts share no client, so their
    // identifiers can agree only through what was kept on disk.
    waitForRequests(2);
    EXPECT_EQ(body(0)["request"]["hwid"], first);
    EXPECT_EQ(body(1)["request"]["hwid"], first);

    // A file that holds something else is set aside for a new identifier; clearing the saved
    // data (the file goes) makes a new one too.
    apptest::writeText(documents / app::deviceIdFileName, "not-an-identifier");
    const std::string replaced = app::deviceIdentifier();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(hwid(), replaced);
    EXPECT_TRUE(capture->contains("WARNING: deviceIdentifier: device-id.txt holds no identifier"));
    std::filesystem::remove(documents / app::deviceIdFileName);
    const std::string renewed = app::deviceIdentifier();
    EXPECT_NE(renewed, replaced);
    EXPECT_EQ(hwid(), renewed);
}

TEST_F(PushTest, RefusedRegistrationIsSentAgainAfterOneFiveAndThirtyMinutes) {
    // The waits between retries run on this runtime's clock, which advance() moves, so 1 + 5 + 30
    // minutes take no real time.
    platform::Runtime runtime(platform::displayMetricsFor(1080, 1920));
    context.runtime = &runtime;
    useDevice("android-16x9");
    server->respondWith("503 Service Unavailable", "text/html", "<html>busy</html>");
    app::notifications::load(context);
    waitForRequests(1);
    platform::push::deliverRegistration(token);
    waitForRequests(2);
    EXPECT_TRUE(capture->contains("registerDevice will be tried again in 1 min"));
    ASSERT_EQ(platform::openAlerts().size(), 1u);

    // Each step: the app's clock moves on; how many requests the server has seen by then.
    struct Step {
        double ms;
        size_t requests;
    };
    // The steps stop one second short of a wait and then complete it: 59 s and 1 s make the first
    // minute, 299 s and 1 s the five minutes after it. The second wait thus counts from the failed
    // retry; counted from the first attempt, its retry would come within the 299 s and the count
    // of 3 would not hold.
    const Step refused[] = {{59'000, 2}, {1'000, 3}, {299'000, 3}, {1'000, 4}};
    for (const Step& step : refused) {
        runtime.advance(step.ms);
        waitForRequests(step.requests);
    }
    EXPECT_TRUE(capture->contains("registerDevice will be tried again in 30 min"));
    // The server recovers before the third wait is over, but the client does not ask early: after
    // 1,799 s there are still four requests, and one more second completes the 30 minutes and
    // brings the fifth.
    server->answerWith(Answer::json200);
    runtime.advance(1'799'000);
    waitForRequests(4);
    EXPECT_FALSE(capture->contains("Registered on Pushwoosh"));
    runtime.advance(1'000);
    waitForRequests(5);
    EXPECT_EQ(server->requests().back().path, "/json/1.3/registerDevice");
    // The fifth request is the third retry. It carries the token again although the plug-in
    // delivered it just once, so the client has to keep it.
    EXPECT_EQ(body(4)["request"]["push_token"], token);
    EXPECT_TRUE(capture->contains("Registered on Pushwoosh"));
    // Three answers were refusals, to the first attempt and to two retries, yet the reader is told
    // once.
    EXPECT_EQ(platform::shownAlerts().size(), 1u) << "one alert in all";
    // A further hour brings no request, as a success ends the retries.
    runtime.advance(3'600'000);
    waitForRequests(5);
}

TEST_F(PushTest, RetriesStopAfterThreeAndANewTokenWaitsForTheAnswerInFlight) {
    platform::Runtime runtime(platform::displayMetricsFor(1080, 1920));
    context.runtime = &runtime;
    useDevice("android-16x9");
    server->answerWith(Answer::closeConnection);
    registerForPushNotifications(context, code);
    platform::push::deliverRegistration("first-token-0001");
    platform::push::deliverRegistration("second-token-0002"); // the first is still on its way
    // The two are applicationOpen and the first token; the second token is held back until the
    // first is answered.
    EXPECT_EQ(context.pushClient.sent.size(), 2u) << "one registration in flight";
    ASSERT_TRUE(platform::http::waitForPending(5000));
    // The count is taken from the client's own list, since the server may see one request twice
    // when it closes the connection. It is a reference so that it follows the list as it grows.
    const auto& sent = context.pushClient.sent;
    ASSERT_EQ(sent.size(), 3u);
    // The failed answer to the first token lets the second go out at once, without the one-minute
    // wait, and the first is not tried again.
    EXPECT_EQ(sent[2].body["request"]["push_token"], "second-token-0002");
    // Waiting inside the loop is needed because the next wait starts when the failure is known.
    // Three retries of the second token bring the list from three entries to 3 + 3 = 6.
    for (double minutes : {1, 5, 30}) {
        runtime.advance(minutes * 60'000);
        ASSERT_TRUE(platform::http::waitForPending(5000));
    }
    EXPECT_EQ(sent.size(), 6u);
    EXPECT_TRUE(capture->contains("registerDevice is not tried again before the next start"));
    runtime.advance(2 * 3'600'000.0);
    EXPECT_EQ(sent.size(), 6u) << "left to the next start";
}

TEST_F(PushTest, AnswerToARunThatEndedIsLetGoAndTheNextRunStartsWithNothingSent) {
    platform::Runtime runtime(platform::displayMetricsFor(1080, 1920));
    context.runtime = &runtime;
    useDevice("android-16x9");
    server->respondWith("503 Service Unavailable", "text/html", "<html>busy</html>");
    int outcomes = 0;
    for (const char* event : {"pushwoosh-registration-success", "pushwoosh-registration-fail"}) {
        platform::events::addListener(event, [&](const Json&) { ++outcomes; });
    }
    {
        app::AppContext ended;
        ended.pushService = context.pushService; // the session's service, as every start has it
        ended.runtime = &runtime;
        registerForPushNotifications(ended, code);
        platform::push::deliverRegistration(token);
        EXPECT_EQ(ended.pushClient.sent.size(), 2u);
    } // the run ends with its registration on the way
    // The answer is taken in after the context has been destroyed, so its handling must not reach
    // into that context. It may still write to the log, but it raises no event and plans no retry.
    waitForRequests(2);
    EXPECT_EQ(outcomes, 0) << "nobody is told of a run that ended";
    EXPECT_TRUE(capture->contains("registerDevice failed: HTTP 503")) << "still logged";
    EXPECT_FALSE(capture->contains("will be tried again"));
    // A retry would have been due after one minute, so 31 minutes leave ample time for it to show.
    runtime.advance(31 * 60'000);
    EXPECT_EQ(server->requests().size(), 2u) << "no retry of a run that ended";
    EXPECT_TRUE(context.pushClient.sent.empty()) << "the fixture's run sent nothing";
    // The fixture's context shares the runtime with the run that ended, but a token reaches a
    // client only after that client has registered.
    platform::push::deliverRegistration(token);
    EXPECT_TRUE(context.pushClient.sent.empty()) << "nor listens: it never registered";
}
