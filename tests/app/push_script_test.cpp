/*
 * Runs the text commands with which a script fires push events and checks the requests they cause.
 * The commands act on the fixture's context and its local server: the first test loads the
 * plug-ins, sends a registration and a remote message, then runs its checks against the four
 * requests that followed. The second turns script text into OneSignal alerts, and the third
 * changes the address that the push service uses.
 */
#include "app/onesignal.h"
#include "app/push_script.h"
#include "push_fixture.h"

using app::runPushCommand;

TEST_F(PushTest, ScriptCommandsFirePushEventsAndCheckTheRequestsSent) {
    useDevice("iphone-16x9");
    app::onesignal::load(context);
    app::notifications::load(context);
    // Commands about something else, and an "expect" that is not about requests, come back with
    // handled false, so a caller can tell "not mine" from a step that failed.
    EXPECT_FALSE(runPushCommand(context, "tap", "10 20").handled);
    EXPECT_FALSE(runPushCommand(context, "expect", "scene scene_home").handled);

    // The blanks round the token have to be trimmed: body(1), the second request, must carry it
    // without them.
    EXPECT_TRUE(runPushCommand(context, "push-registration", " tok-0123456789 ").ok);
    EXPECT_TRUE(runPushCommand(context, "push-remote", R"({"custom": {"pw": {"p": "h7"}}})").ok);
    waitForRequests(4);
    EXPECT_EQ(body(1)["request"]["push_token"], "tok-0123456789");

    struct Case {
        const char* command;
        const char* rest;
        bool ok;
    };
    // A body given in a check is matched as a part of the one sent: device_type and push_token are
    // enough although the request has more fields. The list of names must be complete, so naming
    // two of the four requests fails.
    const Case cases[] = {
        {"expect", "requests applicationOpen,registerDevice,messageDeliveryEvent,pushStat", true},
        {"expect", "requests applicationOpen,registerDevice", false},
        {"expect", "request registerDevice", true},
        {"expect", R"(request registerDevice {"device_type": 1, "push_token": "tok-0123456789"})",
         true},
        {"expect", R"(request registerDevice {"device_type": 3})", false},
        {"expect", R"(request pushStat {"hash": "h7"})", true},
        {"expect", "request pushStat {not json", false},
        {"expect", "request unregisterDevice", false},
        {"push-remote", "[1, 2]", false},
        {"push-registration", "", false},
    };
    for (const Case& c : cases) {
        const app::PushStep step = runPushCommand(context, c.command, c.rest);
        EXPECT_TRUE(step.handled) << c.rest;
        EXPECT_EQ(step.ok, c.ok) << c.command << " " << c.rest << ": " << step.message;
        // A message comes with a failure and stays empty on success.
        EXPECT_EQ(step.message.empty(), c.ok) << c.rest;
    }
}

TEST_F(PushTest, ScriptOneSignalMessagesAreAWordOrQuoted) {
    EXPECT_FALSE(runPushCommand(context, "push-onesignal", "Hello").ok)
        << "plug-in not initialised";
    useDevice("android-16x9");
    app::onesignal::load(context);
    struct Case {
        const char* rest;
        bool ok;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"Hello", true, "OneSignal Message", "Hello"},
        {R"("Ash \"Wednesday\"" {"discount": 1})", true, "Discount!", "Ash \"Wednesday\""},
        {R"(Hi {"actionSelected": "id2"})", true, "Button Pressed!", "ButtonID:id2"},
        {R"(Hi {"other": 1})", true, nullptr, nullptr},
        {R"(Hi {broken)", false, nullptr, nullptr},
        {R"("unterminated)", false, nullptr, nullptr},
        {"", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Alerts from earlier rows stay in the list of shown ones, so a row looks at just those
        // added after this count.
        const size_t before = platform::shownAlerts().size();
        const app::PushStep step = runPushCommand(context, "push-onesignal", c.rest);
        EXPECT_EQ(step.ok, c.ok) << c.rest << ": " << step.message;
        const auto alerts = shownSince(before);
        if (!c.title) {
            EXPECT_TRUE(alerts.empty()) << c.rest;
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u) << c.rest;
        EXPECT_EQ(alerts[0].title, c.title);
        EXPECT_EQ(alerts[0].text, c.text);
    }
}

TEST_F(PushTest, SessionsUseTheGivenServiceOrAStandInOnThisMachine) {
    EXPECT_FALSE(app::usePushBase(context.pushService, "http://example.com/"));
    EXPECT_EQ(app::pushwoosh::baseUrl(context.pushService), server->baseUrl());
    EXPECT_TRUE(app::usePushBase(context.pushService, "http://127.0.0.1:9/"));
    EXPECT_EQ(app::pushwoosh::baseUrl(context.pushService), "http://127.0.0.1:9/");
    ASSERT_TRUE(app::usePushBase(context.pushService, ""));
    // rfind from position 0 finds the text at the very start or not at all, so this tests a prefix
    // and leaves the port open.
    EXPECT_EQ(app::pushwoosh::baseUrl(context.pushService).rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_NE(app::pushwoosh::baseUrl(context.pushService), server->baseUrl());
    std::vector<std::string> outcomes;
    platform::events::addListener("pushwoosh-registration-success",
                                  [&](const nlohmann::json&) { outcomes.push_back("success"); });
    app::pushwoosh::registerForPushNotifications(context, "4F2A1-C93B7");
    platform::push::deliverRegistration("tok-standin");
    ASSERT_TRUE(platform::http::waitForPending(5000));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success"}));
    // The registration succeeded, yet the fixture's server saw nothing: the answer came from the
    // other local service.
    EXPECT_TRUE(server->requests().empty());
    platform::http::stopStandIn();
}
