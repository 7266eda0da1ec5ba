/*
 * Checks the requests an app makes of the system: opening addresses, showing alerts and sharing.
 * The calls are free functions that record into the current runtime, which is the newest one
 * alive; when it is destroyed, the one before it is current again with its own records. A
 * presenter, if set, is also handed each request and may answer an alert at once. Tests set one
 * directly on a runtime or through a host, which passes it on to the runtimes it makes until it
 * quits.
 */
#include "platform/host.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/system_ui.h"

#include <gtest/gtest.h>

namespace {

// Constructing the runtime makes it the one the free functions use, so the tests need not pass it
// along.
class SystemUiTest : public ::testing::Test {
  protected:
    platform::Runtime runtime{platform::displayMetricsFor(640, 1136)}; // its records are fresh
};

// Answers every alert with its last button at once, as a user clicking in a dialog would.
class AnsweringPresenter : public platform::SystemPresenter {
  public:
    void openUrl(const std::string& address) override { opened.push_back(address); }
    void showAlert(const platform::Alert& alert) override {
        // Buttons count from 1, so the size of the list is the index of the last one: with OK and
        // Retry this answers 2. It runs inside showAlert, so the alert must already be open under
        // its id by then.
        platform::answerAlert(alert.id, int(alert.buttons.size()));
    }
    void showShare(const platform::ShareRequest&) override { ++shares; }
    std::vector<std::string> opened;
    int shares = 0;
};

} // namespace

TEST_F(SystemUiTest, AddressesAndSharesAreRecorded) {
    EXPECT_FALSE(platform::lastOpenedUrl());
    platform::openUrl("https://example.org/give");
    platform::openUrl("mailto:?subject=Lent&body=a%20b");
    // The address is kept exactly as given, with its escapes left undecoded.
    EXPECT_EQ(platform::lastOpenedUrl(), "mailto:?subject=Lent&body=a%20b");
    EXPECT_EQ(platform::openedUrls().size(), 2u);

    std::string outcome;
    platform::showSharePopup("facebook", "Pray", std::string("https://example.org/12"),
                             [&](const std::string& o) { outcome = o; });
    platform::showSharePopup("facebook", "Pray", std::nullopt);
    ASSERT_EQ(platform::shares().size(), 2u);
    EXPECT_EQ(platform::shares()[0].service, "facebook");
    EXPECT_EQ(platform::shares()[0].link, "https://example.org/12");
    EXPECT_FALSE(platform::shares()[1].link);
    // An answer goes to the latest share only. The first share has a completion, but it is not
    // called, so outcome stays empty.
    platform::answerShare("sent"); // the last share has no completion: nothing happens
    EXPECT_EQ(outcome, "");
}

TEST_F(SystemUiTest, AlertsStayOpenUntilAnsweredWithAOneBasedButton) {
    platform::setLogEcho(false);
    std::vector<int> answers;
    const int first = platform::showAlert("Discount!", "10% off", {"OK", "Later"},
                                          [&](int index) { answers.push_back(index); });
    const int second = platform::showAlert("OneSignal Message", "Hello", {"OK"});
    ASSERT_EQ(platform::openAlerts().size(), 2u);
    EXPECT_EQ(platform::openAlerts()[0].title, "Discount!");
    EXPECT_EQ(platform::openAlerts()[0].buttons, (std::vector<std::string>{"OK", "Later"}));

    // Two buttons make 1 and 2 the valid answers. An index of 3 is refused and leaves the alert
    // open, so the next answer still works.
    EXPECT_FALSE(platform::answerAlert(first, 3));
    EXPECT_TRUE(platform::answerAlert(first, 2));
    EXPECT_FALSE(platform::answerAlert(first, 1)) << "an answered alert is closed";
    // Only the accepted answer reached the callback; neither refused one did.
    EXPECT_EQ(answers, (std::vector<int>{2}));
    ASSERT_EQ(platform::openAlerts().size(), 1u);
    EXPECT_EQ(platform::openAlerts()[0].id, second);
    // This alert was shown without a callback, and answering it still succeeds and closes it.
    EXPECT_TRUE(platform::answerAlert(second, 1));
    EXPECT_TRUE(platform::openAlerts().empty());
    // Answered alerts leave the open list but stay in the list of those shown.
    EXPECT_EQ(platform::shownAlerts().size(), 2u);
    platform::setLogEcho(true);
}

TEST_F(SystemUiTest, AnInstalledPresenterShowsAndAnswersWhileCallsAreStillRecorded) {
    AnsweringPresenter presenter;
    AnsweringPresenter* shown = &presenter;
    runtime.systemPages().setPresenter(shown);
    // Button indexes start at 1, so -1 means the callback has not run.
    int answer = -1;
    platform::showAlert("Notification Registration Failed", "text", {"OK", "Retry"},
                        [&](int index) { answer = index; });
    // The presenter answered during showAlert, so the callback has run before that call returns.
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(platform::openAlerts().empty());
    platform::openUrl("https://example.org");
    platform::showSharePopup("facebook", "m", std::nullopt);
    EXPECT_EQ(shown->opened, (std::vector<std::string>{"https://example.org"}));
    EXPECT_EQ(shown->shares, 1);
    EXPECT_EQ(platform::lastOpenedUrl(), "https://example.org");
}

TEST_F(SystemUiTest, EachRuntimeKeepsItsOwnRecordsAndAnAlertOfOneThatWentIsNotAnswered) {
    std::vector<std::string> answered;
    const int mine =
        platform::showAlert("Mine", "", {"OK"}, [&](int) { answered.push_back("mine"); });
    platform::openUrl("https://example.org/mine");
    int gone = 0;
    {
        // From here to the end of the block the free functions work on this runtime, and the
        // fixture's records are out of reach but kept.
        platform::Runtime restarted(platform::displayMetricsFor(640, 1136));
        EXPECT_TRUE(platform::openAlerts().empty()) << "a new runtime starts with no records";
        EXPECT_FALSE(platform::lastOpenedUrl());
        EXPECT_FALSE(platform::answerAlert(mine, 1)) << "not an alert of this runtime";
        gone = platform::showAlert("Gone", "", {"OK"}, [&](int) { answered.push_back("gone"); });
        // Ids differ even between runtimes, so an old id cannot close another runtime's alert by
        // chance.
        EXPECT_NE(gone, mine);
        platform::openUrl("https://example.org/gone");
        platform::showSharePopup("facebook", "m", std::nullopt);
    }
    EXPECT_FALSE(platform::answerAlert(gone, 1)) << "its runtime went, and the alert with it";
    // The outer runtime is current again and shows nothing of the address or share recorded in the
    // block.
    EXPECT_EQ(platform::openedUrls(), std::vector<std::string>{"https://example.org/mine"});
    EXPECT_TRUE(platform::shares().empty());
    ASSERT_EQ(platform::openAlerts().size(), 1u);
    EXPECT_TRUE(platform::answerAlert(mine, 1));
    // The callback of the alert that went with its runtime was not called.
    EXPECT_EQ(answered, std::vector<std::string>{"mine"});
}

namespace {

// Counts what it is given into a record the test keeps, as the host owns the presenter.
struct Shown {
    std::vector<std::string> opened;
    int alerts = 0;
};
class CountingPresenter : public platform::SystemPresenter {
  public:
    // Holds a reference, so the record must outlive the presenter. The test declares it before the
    // host for that reason, and can still read it after quit().
    explicit CountingPresenter(Shown& shown) : shown_(shown) {}
    void openUrl(const std::string& address) override { shown_.opened.push_back(address); }
    void showAlert(const platform::Alert&) override { ++shown_.alerts; }
    void showShare(const platform::ShareRequest&) override {}

  private:
    Shown& shown_;
};
class PresentingHost : public platform::Host {
  public:
    using Host::Host;

  protected:
    // The test sends no input, so there is nothing to do here.
    void inputDelivered() override {}
};

} // namespace

TEST(SystemPages, AHostsPresenterShowsEachRuntimeItMakesUntilItQuits) {
    Shown shown;
    const platform::DisplayMetrics metrics = platform::displayMetricsFor(640, 1136);
    PresentingHost host(metrics, std::make_unique<CountingPresenter>(shown));
    platform::openUrl("https://example.org/first");
    platform::showAlert("First", "", {"OK"});
    EXPECT_EQ(shown.opened, std::vector<std::string>{"https://example.org/first"});

    // This only places the request; the runtime is replaced during the next advance(). The test
    // therefore calls host.runtime() anew each time instead of keeping a reference.
    host.runtime().requestRestart(metrics);
    host.advance(16);
    ASSERT_FALSE(host.runtime().restartRequest()) << "the restart was honoured";
    EXPECT_TRUE(platform::openedUrls().empty()) << "the restarted runtime's records are fresh";
    platform::openUrl("https://example.org/restarted");
    EXPECT_EQ(shown.opened, (std::vector<std::string>{"https://example.org/first",
                                                      "https://example.org/restarted"}))
        << "the runtime a restart makes is shown as well";

    host.quit();
    platform::openUrl("https://example.org/after");
    platform::showAlert("After", "", {"OK"});
    EXPECT_EQ(shown.opened.size(), 2u) << "nothing is shown once the host quit";
    // Only "First" was presented; "After" came once the host had quit.
    EXPECT_EQ(shown.alerts, 1);
    EXPECT_EQ(platform::lastOpenedUrl(), "https://example.org/after") << "but it is recorded";
    // The open alert is "After". "First" was never answered, but it went with the runtime that the
    // restart replaced.
    EXPECT_EQ(platform::openAlerts().size(), 1u);
}
