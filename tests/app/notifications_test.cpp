#include "app/onesignal.h"
#include "push_fixture.h"

#include <QTcpServer>

using Json = nlohmann::json;

namespace {

// The address of a port nobody listens on.
std::string closedPortUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(probe.serverPort()) + "/";
    probe.close();
    return url;
}

} // namespace

TEST_F(PushTest, NotificationOpensTodaysDayOrDayOneOutsideTheCalendar) {
    std::optional<int> today = 10;
    std::vector<int> opened;
    app::notifications::setRouting([&] { return today; }, [&](int day) { opened.push_back(day); });
    app::notifications::load();
    app::notifications::sceneManagerReady();
    useDevice("iphone-16x9");
    platform::push::deliverRemote({{"custom", {{"pw", {{"p", "h1"}}}}}});
    today = std::nullopt;
    platform::push::deliverRemote({{"custom", {{"pw", {{"p", "h2"}}}}}});
    EXPECT_EQ(opened, (std::vector<int>{10, 1}));
    waitForRequests(5);
}

TEST_F(PushTest, RegistersWithTheConfiguredCodeAndLogsSuccess) {
    app::notifications::load();
    EXPECT_EQ(app::pushwoosh::sentRequests().at(0).method, "applicationOpen");
    EXPECT_EQ(app::pushwoosh::sentRequests().at(0).body["request"]["application"], "4F2A1-C93B7");
    platform::push::deliverRegistration("tok-abcdef");
    waitForRequests(2);
    EXPECT_TRUE(capture->contains("Registered on Pushwoosh"));
    EXPECT_TRUE(platform::shownAlerts().empty());
}

TEST_F(PushTest, UnreachableServiceShowsTheFailureAlertOncePerStart) {
    ASSERT_TRUE(app::pushwoosh::setBaseUrl(closedPortUrl()));
    app::notifications::load();
    platform::push::deliverRegistration("tok-1");
    platform::push::deliverRegistration("tok-2");
    ASSERT_TRUE(platform::http::waitForPending(5000));
    const auto alerts = platform::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Notification Registration Failed");
    EXPECT_EQ(alerts[0].text, "An Error Contacting the Server has Occurred. Please try again "
                              "later from the application settings.");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(platform::answerAlert(alerts[0].id, 1));
    EXPECT_FALSE(capture->contains("Registered on Pushwoosh"));
}

TEST_F(PushTest, NotificationThatStartedTheAppOpensTheDayOnceScenesAreReady) {
    useDevice("android-16x9");
    std::vector<int> opened;
    app::notifications::setRouting([] { return std::optional<int>(27); },
                                   [&](int day) { opened.push_back(day); });
    app::notifications::load({{"notification", {{"type", "remote"}, {"bundle", {{"p", "c"}}}}}});
    EXPECT_TRUE(opened.empty()) << "no scene manager yet";
    app::notifications::sceneManagerReady();
    EXPECT_EQ(opened, (std::vector<int>{27}));
    app::notifications::sceneManagerReady();
    EXPECT_EQ(opened.size(), 1u) << "routed once";
    waitForRequests(3);
    EXPECT_EQ(paths()[1], "/json/1.3/messageDeliveryEvent");
}

TEST_F(PushTest, OneSignalIsInitialisedPerDeviceAndShowsItsThreeAlerts) {
    useDevice("iphone-3x2");
    app::onesignal::load();
    EXPECT_EQ(platform::onesignal::initRecord().appId, "5c1f7a2e-8d34-4b6e-9a0f-3e21c7d48b95");
    EXPECT_EQ(platform::onesignal::initRecord().googleProjectNumber, "############");
    useDevice("android-5x3");
    app::onesignal::load();
    EXPECT_EQ(platform::onesignal::initRecord().googleProjectNumber, "80512397461");

    struct Case {
        std::optional<Json> data;
        const char* title; // null: no alert
        const char* text;
    };
    const Case cases[] = {
        {Json{{"discount", 20}, {"actionSelected", "id1"}}, "Discount!", "Ash Wednesday"},
        {Json{{"actionSelected", "id2"}}, "Button Pressed!", "ButtonID:id2"},
        {std::nullopt, "OneSignal Message", "Ash Wednesday"},
        {Json{{"other", 1}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        platform::clearSystemRecords();
        EXPECT_TRUE(platform::onesignal::deliver("Ash Wednesday", c.data, true));
        const auto alerts = platform::shownAlerts();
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
