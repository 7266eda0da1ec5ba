/*
 * Runs the app's push handling against a loopback server and simulated plug-ins, and checks the
 * requests sent, the alerts shown and the day a notification opens. The usual path is to set a
 * device and a routing, call load and then sceneManagerReady, deliver an event and compare the
 * results; a notification that arrives with the launch waits for sceneManagerReady. Requests are
 * recorded when sent but answered later, so checks on answers have to wait. Later cases make their
 * own runtime, some with probe scenes that show which screen appears and with what parameters.
 */
#include "app/app_context.h"
#include "app/global.h"
#include "app/onesignal.h"
#include "app/push_start_up.h"
#include "app_fixture.h"
#include "platform/runtime.h"
#include "push_fixture.h"

#include <QTcpServer>

using Json = nlohmann::json;

namespace {

// The address of a port nobody listens on.
std::string closedPortUrl() {
    QTcpServer probe;
    // Port 0 lets the system pick a free port. Its number has to be read before close(), because a
    // server that is not listening reports 0.
    probe.listen(QHostAddress::LocalHost, 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(probe.serverPort()) + "/";
    probe.close();
    return url;
}

} // namespace

TEST_F(PushTest, NotificationOpensTodaysDayOrDayOneOutsideTheCalendar) {
    // Captured by reference, so changing it below changes what the routing sees without setting it
    // again. An empty value stands for a date outside the calendar and opens day 1.
    std::optional<int> today = 10;
    std::vector<int> opened;
    app::notifications::setRouting(
        context, [&] { return today; }, [&](int day) { opened.push_back(day); });
    app::notifications::load(context);
    app::notifications::sceneManagerReady(context);
    useDevice("iphone-16x9");
    platform::push::deliverRemote({{"custom", {{"pw", {{"p", "h1"}}}}}});
    today = std::nullopt;
    platform::push::deliverRemote({{"custom", {{"pw", {{"p", "h2"}}}}}});
    EXPECT_EQ(opened, (std::vector<int>{10, 1}));
    // One request from load and two for either notification: 1 + 2 x 2 = 5. The second load and
    // its notification add three, which gives the 8 further down.
    waitForRequests(5);

    // Loaded again (a restart), it still routes each notification once.
    app::notifications::load(context);
    app::notifications::sceneManagerReady(context);
    platform::push::deliverRemote({{"custom", {{"pw", {{"p", "h3"}}}}}});
    EXPECT_EQ(opened, (std::vector<int>{10, 1, 1}));
    waitForRequests(8);
}

// The routing belongs to one run of the app: its listeners go with its context.
TEST_F(PushTest, TheRoutingOfARunGoesWithItsContext) {
    // Declared outside the block, so it outlives the run and can show a listener that was left
    // behind.
    std::vector<int> opened;
    {
        app::AppContext run;                   // another start of the app
        run.pushService = context.pushService; // the session's service, as every start has it
        run.runtime = context.runtime;         // and the runtime it runs in
        app::notifications::setRouting(
            run, [] { return std::optional<int>(5); }, [&](int day) { opened.push_back(day); });
        app::notifications::load(run);
        app::notifications::sceneManagerReady(run);
        platform::events::dispatch("pushwoosh-notification");
        EXPECT_EQ(opened, std::vector<int>{5});
    }
    platform::events::dispatch("pushwoosh-notification");
    EXPECT_EQ(opened, std::vector<int>{5}) << "no listener of the run that ended is left";
    platform::setNow(0); // 1970: outside the calendar, so the default routing gives day 1
    EXPECT_EQ(app::notifications::dayToOpen(context), 1)
        << "the fixture's own run has its own routing";
}

TEST_F(PushTest, RegistersWithTheConfiguredCodeAndLogsSuccess) {
    app::notifications::load(context);
    EXPECT_EQ(context.pushClient.sent.at(0).method, "applicationOpen");
    EXPECT_EQ(context.pushClient.sent.at(0).body["request"]["application"], "4F2A1-C93B7");
    platform::push::deliverRegistration("tok-abcdef");
    // The success line depends on the service's answer, so both requests, the opening and the
    // registration, must be finished before the log is read.
    waitForRequests(2);
    EXPECT_TRUE(capture->contains("Registered on Pushwoosh"));
    EXPECT_TRUE(platform::shownAlerts().empty());
}

TEST_F(PushTest, UnreachableServiceShowsTheFailureAlertOncePerStart) {
    // Replaces the loopback server's address from SetUp with one that refuses connections, so both
    // registrations below fail; the second failure must not add an alert.
    ASSERT_TRUE(app::pushwoosh::setBaseUrl(context.pushService, closedPortUrl()));
    app::notifications::load(context);
    platform::push::deliverRegistration("tok-1");
    platform::push::deliverRegistration("tok-2");
    ASSERT_TRUE(platform::http::waitForPending(5000));
    const auto alerts = platform::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Notification Registration Failed");
    EXPECT_EQ(alerts[0].text, "An Error Contacting the Server has Occurred. Please try again "
                              "later from the application settings.");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"OK"}));
    // Closing the alert empties the open list, so the single open alert after the next load can be
    // counted as a new one.
    EXPECT_TRUE(platform::answerAlert(alerts[0].id, 1));
    EXPECT_FALSE(capture->contains("Registered on Pushwoosh"));

    // A restart of the app in the same process (the simulator's device menu) is a new start.
    app::notifications::load(context);
    platform::push::deliverRegistration("tok-3");
    ASSERT_TRUE(platform::http::waitForPending(5000));
    EXPECT_EQ(platform::openAlerts().size(), 1u);
}

TEST_F(PushTest, NotificationThatStartedTheAppOpensTheDayOnceScenesAreReady) {
    useDevice("android-16x9");
    std::vector<int> opened;
    app::notifications::setRouting(
        context, [] { return std::optional<int>(27); }, [&](int day) { opened.push_back(day); });
    app::notifications::load(context,
                             {{"notification", {{"type", "remote"}, {"bundle", {{"p", "c"}}}}}});
    // The notification is in the launch arguments, before a scene can be opened, so it is held
    // back until sceneManagerReady and then used up: a second call finds nothing to route.
    EXPECT_TRUE(opened.empty()) << "no scene manager yet";
    app::notifications::sceneManagerReady(context);
    EXPECT_EQ(opened, (std::vector<int>{27}));
    app::notifications::sceneManagerReady(context);
    EXPECT_EQ(opened.size(), 1u) << "routed once";
    waitForRequests(3);
    EXPECT_EQ(paths()[1], "/json/1.3/messageDeliveryEvent");
}

TEST_F(PushTest, OneSignalIsInitialisedPerDeviceAndShowsItsThreeAlerts) {
    useDevice("iphone-3x2");
    app::onesignal::load(context);
    EXPECT_EQ(platform::onesignal::initRecord().appId, "5c1f7a2e-8d34-4b6e-9a0f-3e21c7d48b95");
    EXPECT_EQ(platform::onesignal::initRecord().googleProjectNumber, "############");
    useDevice("android-5x3");
    app::onesignal::load(context);
    EXPECT_EQ(platform::onesignal::initRecord().googleProjectNumber, "80512397461");

    struct Case {
        std::optional<Json> data;
        const char* title; // null: no alert
        const char* text;
    };
    // The first case carries both keys and shows that discount wins over actionSelected. No data
    // at all gives the general message, while data with neither key gives no alert, though deliver
    // still returns true.
    const Case cases[] = {
        {Json{{"discount", 20}, {"actionSelected", "id1"}}, "Discount!", "Ash Wednesday"},
        {Json{{"actionSelected", "id2"}}, "Button Pressed!", "ButtonID:id2"},
        {std::nullopt, "OneSignal Message", "Ash Wednesday"},
        {Json{{"other", 1}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const size_t before = platform::shownAlerts().size();
        EXPECT_TRUE(platform::onesignal::deliver("Ash Wednesday", c.data, true));
        const auto alerts = shownSince(before);
        if (!c.title) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u) << c.title;
        EXPECT_EQ(alerts[0].title, c.title);
        EXPECT_EQ(alerts[0].text, c.text);
        EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"OK"}));
    }
}

namespace {

// A screen as the routing sees it: records its name and parameters once it has appeared.
class ScreenProbe : public platform::Scene {
  public:
    explicit ScreenProbe(std::vector<nlohmann::json>* shown) : shown_(shown) {}
    void show(platform::ScenePhase phase, const nlohmann::json& params) override {
        // A scene is shown in more than one phase; recording just this one gives a single entry
        // per appearance, after the transition.
        if (phase == platform::ScenePhase::did) {
            shown_->push_back({{"scene", sceneName()}, {"params", params}});
        }
    }

  private:
    std::vector<nlohmann::json>* shown_;
};

void registerProbe(platform::Runtime& runtime, const char* name,
                   std::vector<nlohmann::json>* shown) {
    // One class serves several scenes, because a probe reports the name it was registered under;
    // the name is not passed to it.
    runtime.scenes().registerScene(name, [shown] { return std::make_unique<ScreenProbe>(shown); });
}

} // namespace

TEST_F(PushTest, NotificationSlidesTheDayScreenInOnTodaysDayByTheCalendar) {
    apptest::ScopedTimeZone zone("America/New_York");
    // Takes the place of the fixture's runtime for this case, so the probe scene must be
    // registered here before a notification opens it.
    platform::Runtime runtime(platform::displayMetricsFor(640, 1136));
    context.runtime = &runtime;
    std::vector<nlohmann::json> opened;
    registerProbe(runtime, "scene_calendar_single", &opened);
    useDevice("iphone-16x9");
    // No setRouting before this, so the default routing works out the day from the clock.
    app::notifications::load(context);
    app::notifications::sceneManagerReady(context);

    struct Case {
        platform::LocalDate when;
        int dayNo;
    };
    // 11 February is day 1, so the 20th is 1 + 9 = 10. 1 April is 17 + 31 + 1 = 49 days after the
    // start, which makes day 50, the last. Dates before or after that range open day 1.
    const Case cases[] = {
        {{2018, 2, 11, 13, 0, 0}, 1}, {{2018, 2, 20, 9, 0, 0}, 10}, {{2018, 4, 1, 12, 0, 0}, 50},
        {{2018, 5, 10, 12, 0, 0}, 1}, {{2018, 2, 1, 12, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        opened.clear();
        platform::setNow(platform::secondsFromLocal(c.when));
        EXPECT_EQ(app::notifications::dayToOpen(context), c.dayNo);
        platform::push::deliverRemote({{"custom", {{"pw", {{"p", "h"}}}}}});
        // Long enough for the slide to end; the probe records nothing until the scene has fully
        // appeared.
        runtime.advance(600);
        EXPECT_EQ(runtime.scenes().currentSceneName(), "scene_calendar_single");
        ASSERT_EQ(opened.size(), 1u) << c.when.month << "/" << c.when.day;
        EXPECT_EQ(opened[0]["params"], (nlohmann::json{{"dayNo", c.dayNo}}));
    }
}

TEST_F(PushTest, StartUpSetsUpOneSignalThenRoutesALaunchNotificationAfterTheHomeScreen) {
    apptest::ScopedTimeZone zone("Europe/Paris");
    platform::Runtime runtime(platform::displayMetricsFor(1080, 1920));
    context.runtime = &runtime;
    platform::setNow(platform::secondsFromLocal({2018, 2, 22, 8, 0, 0})); // day 12
    std::vector<nlohmann::json> shown;
    registerProbe(runtime, "scene_home", &shown);
    registerProbe(runtime, "scene_calendar_single", &shown);
    useDevice("android-16x9");
    // Launch arguments go in before the hooks run, because the routing hook takes the notification
    // from them.
    runtime.setLaunchArguments(
        {{"notification", {{"type", "remote"}, {"bundle", {{"p", "launch"}}}}}});
    app::StartUpHooks& hooks = context.startUpHooks;
    hooks.openHome = [&] {
        platform::SceneOptions fade;
        fade.effect = "fade";
        fade.time = 250;
        runtime.scenes().gotoScene("scene_home", fade);
    };
    app::installPushStartUp(context);

    hooks.pushSetUp();
    EXPECT_TRUE(platform::onesignal::initRecord().initialised);
    EXPECT_EQ(platform::onesignal::initRecord().googleProjectNumber, "80512397461");
    // The routing hook runs while no scene is open, so the notification has to wait for the home
    // screen instead of opening the day at once.
    hooks.notificationRouting();
    EXPECT_EQ(runtime.scenes().currentSceneName(), "") << "no screen before the home screen";
    hooks.openHome();
    runtime.advance(1000);
    // The home screen appears first, so going back from the reminded day leads home.
    EXPECT_EQ(shown, (std::vector<nlohmann::json>{
                         {{"scene", "scene_home"}, {"params", nullptr}},
                         {{"scene", "scene_calendar_single"}, {"params", {{"dayNo", 12}}}}}));
    waitForRequests(3);
    EXPECT_EQ(body(1)["request"]["hash"], "launch");
}

TEST_F(PushTest, PushMenuOfTheHostsFiresTheSimulatedEvents) {
    platform::Runtime runtime(platform::displayMetricsFor(640, 1136));
    context.runtime = &runtime;
    useDevice("iphone-16x9");
    std::vector<int> opened;
    app::notifications::setRouting(
        context, [] { return std::optional<int>(5); }, [&](int day) { opened.push_back(day); });
    app::onesignal::load(context);
    app::notifications::load(context);
    app::notifications::sceneManagerReady(context);
    app::addPushMenu(runtime);

    struct Case {
        const char* label;
        const char* method; // the request it leads to, or null
        const char* alert;  // the alert it shows, or null
    };
    const Case cases[] = {
        {"Registration (new token)", "registerDevice", nullptr},
        {"Pushwoosh reminder", "pushStat", nullptr},
        {"OneSignal message", nullptr, "OneSignal Message"},
        {"OneSignal discount", nullptr, "Discount!"},
        {"OneSignal button", nullptr, "Button Pressed!"},
    };
    for (const Case& c : cases) {
        const size_t before = platform::shownAlerts().size();
        const size_t sent = context.pushClient.sent.size();
        ASSERT_TRUE(runtime.runMenuEntry("Push", c.label)) << c.label;
        const auto& requests = context.pushClient.sent;
        // A null method means that nothing was sent. The reminder sends two requests, so the last
        // one, pushStat, is the one compared.
        EXPECT_EQ(requests.size() > sent ? requests.back().method : "", c.method ? c.method : "")
            << c.label;
        const auto alerts = shownSince(before);
        EXPECT_EQ(alerts.empty() ? "" : alerts[0].title, c.alert ? c.alert : "") << c.label;
    }
    // One entry for five menu actions: the OneSignal messages and the registration do not open a
    // day.
    EXPECT_EQ(opened, (std::vector<int>{5})) << "the reminder opens today's day";
    EXPECT_TRUE(context.pushClient.sent.at(1).body["request"]["push_token"].is_string());
    // The runtime is local and ends with this body, before TearDown's own wait, so pending answers
    // are waited for here.
    platform::http::waitForPending(5000);
}
