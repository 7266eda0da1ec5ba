/*
 * Checks what is shared through Facebook, Twitter and email, and which addresses are handed to the
 * system. The fixture loads the strings, fills one day record and lets onScene install a function
 * in the context that reports the scene on show and its day. The share calls ask that function
 * when a touch ends and build their message or link from the answer. Share requests and opened
 * addresses are recorded by the current platform runtime, where the tests read them back; loops
 * that need empty records for each case create a runtime of their own.
 */
#include "app/helpers.h"
#include "app/share.h"
#include "app/strings.h"
#include "app_fixture.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace {

class ShareTest : public apptest::AppTest {
  protected:
    void SetUp() override {
        // The base class sets up first, since the rest of this function works on the context.
        AppTest::SetUp();
        ASSERT_TRUE(app::loadStrings(context));
        // Despite their names, these two fields serve as day of the month and month key of the
        // shared page: "12" and "FEB" lead to the page for 12 February.
        day.facebookMessage = std::string("12");
        day.facebookTitle = std::string("FEB");
        day.twitterMessage = std::string("Pray & act");
        day.emailSubject = std::string("Day 12");
        day.emailMessage = std::string("Hello\nthere");
    }
    void onScene(const std::string& name, const app::DayRecord* shown) {
        // The name is copied but the record is held by pointer, so it must outlive the context's
        // use of it, and later changes to it show up in the next share. A null pointer stands for
        // a scene without a day.
        context.shareSceneSource = [=] { return app::ShareScene{name, shown}; };
    }
    // A reference, bound before SetUp loads the strings, so it sees the loaded texts; a copy made
    // here would miss them.
    const app::Strings& s = context.strings;
    app::DayRecord day;
    const platform::TouchEvent released{platform::TouchPhase::ended};
    platform::Runtime runtime{platform::displayMetricsFor(640, 1136)}; // where the system pages go
};

} // namespace

TEST_F(ShareTest, ADayInEnglishSharesItsOwnPageWithTheDefaultMessage) {
    context.settings.language = "en";
    for (const char* scene : {"scene_calendar_single", "scene_calendar_single_alt"}) {
        platform::Runtime fresh(platform::displayMetricsFor(640, 1136)); // records of its own
        onScene(scene, &day);
        app::shareViaFacebook2(context, released);
        ASSERT_EQ(platform::shares().size(), 1u);
        const platform::ShareRequest& share = platform::shares()[0];
        EXPECT_EQ(share.service, "facebook");
        // The day's own facebookMessage goes into the link only; the message is the default text
        // of the language.
        EXPECT_EQ(share.message, s.text("defaultFacebook", "en"));
        EXPECT_EQ(share.link, s.facebookURL("en", "FEB", 12)) << scene;
        EXPECT_NE(share.link.value_or("").find("2018-02-12"), std::string::npos);
    }
}

TEST_F(ShareTest, FrenchNeedsTheFrenchMonthKey) {
    context.settings.language = "fr";
    onScene("scene_calendar_single", &day);
    app::shareViaFacebook2(context, released);
    // Without a valid month key the share still goes out, only without a link.
    EXPECT_EQ(platform::shares().back().link, std::nullopt) << "FEB is not a French month key";
    EXPECT_EQ(platform::shares().back().message, s.text("defaultFacebook", "fr"));

    // No new onScene call is needed, because the installed function points at this record.
    day.facebookTitle = std::string("FEV");
    app::shareViaFacebook2(context, released);
    EXPECT_EQ(platform::shares().back().link, s.facebookURL("fr", "FEV", 12));
}

TEST_F(ShareTest, TheGridSharesTheDefaultPageAndOtherScreensNoPage) {
    context.settings.language = "fr";
    onScene("scene_calendar_archive", nullptr);
    app::shareViaFacebook2(context, released);
    EXPECT_EQ(platform::shares().back().link, s.text("defaultShareLink", "fr"));
    // The scene name decides: a day is supplied here, yet a screen that is neither a day nor the
    // grid shares no link.
    onScene("scene_donate", &day);
    app::shareViaFacebook2(context, released);
    EXPECT_EQ(platform::shares().back().link, std::nullopt);
}

TEST_F(ShareTest, DayOfMonthAndMonthKeyMustHaveTheirExactForm) {
    // An expected 0 means refused. The text must be a plain number from 1 to 31 without leading
    // zero, sign, blank or trailing character.
    const std::pair<const char*, int> days[] = {{"1", 1},  {"9", 9}, {"31", 31}, {"32", 0},
                                                {"01", 0}, {"0", 0}, {" 1", 0},  {"1 ", 0},
                                                {"1a", 0}, {"", 0},  {"+5", 0},  {"123", 0}};
    for (const auto& [text, expected] : days) {
        EXPECT_EQ(app::facebookDayOfMonth(text), expected) << text;
    }
    EXPECT_EQ(app::facebookMonthKey("AVR", "fr"), "AVR");
    // A regional tag such as "fr-CA" is treated as French. Month keys are case-sensitive, and an
    // unknown language or a key of another language gives an empty string.
    EXPECT_EQ(app::facebookMonthKey("MAR", "fr-CA"), "MAR");
    EXPECT_EQ(app::facebookMonthKey("APR", "fr"), "");
    EXPECT_EQ(app::facebookMonthKey("APR", "en"), "APR");
    EXPECT_EQ(app::facebookMonthKey("AVR", "de"), "");
    EXPECT_EQ(app::facebookMonthKey("feb", "en"), "");

    // Day 40 is outside 1 to 31, so no link is built for a date that cannot exist.
    app::ShareRecord record{"40", "FEB", "", "", ""};
    EXPECT_EQ(app::facebookShareLink(context, "scene_calendar_single", record), std::nullopt);
}

TEST_F(ShareTest, ShareRecordTakesTheDaysFieldsOnlyOnADayScreen) {
    context.settings.language = "en";
    // An absent field falls back to its default by itself, while the other fields still come from
    // the day.
    day.emailMessage.reset();
    onScene("scene_calendar_single_alt", &day);
    app::ShareRecord r = app::getShareableData(context);
    EXPECT_EQ(r.facebookMessage, "12");
    EXPECT_EQ(r.twitterMessage, "Pray & act");
    EXPECT_EQ(r.emailMessage, s.text("defaultShareMessage", "en")) << "absent field";
    EXPECT_EQ(r.emailSubject, "Day 12");

    // The record is still passed in, but its fields must be ignored because the grid is not a day
    // screen.
    onScene("scene_calendar_archive", &day);
    r = app::getShareableData(context);
    EXPECT_EQ(r.facebookMessage, s.text("defaultFacebook", "en"));
    EXPECT_EQ(r.facebookTitle, s.text("defaultFacebookTitle", "en"));
    EXPECT_EQ(r.twitterMessage, s.text("defaultTwitterShare", "en"));
    EXPECT_EQ(r.emailSubject, s.text("defaultSubjectMessage", "en"));

    // Calling an empty std::function throws, so this also shows that a context without a source is
    // handled and gives the defaults.
    context.shareSceneSource = nullptr;
    EXPECT_EQ(app::getShareableData(context).twitterMessage, s.text("defaultTwitterShare", "en"));
}

TEST_F(ShareTest, TwitterAndEmailOpenEncodedAddresses) {
    onScene("scene_calendar_single", &day);
    app::shareViaTwitter(context, released);
    // An unencoded '&' would end the text parameter and cut the message after "Pray ".
    EXPECT_EQ(platform::lastOpenedUrl(), "https://twitter.com/intent/tweet?text=Pray%20%26%20act");
    app::shareViaEmail(context, released);
    // The single "\n" becomes %0D%0A, the CR LF pair that mailto bodies use for a line break.
    EXPECT_EQ(platform::lastOpenedUrl(), "mailto:?subject=Day%2012&body=Hello%0D%0Athere");
}

TEST_F(ShareTest, SharesWaitForTheTouchToEnd) {
    onScene("scene_calendar_single", &day);
    for (auto phase : {platform::TouchPhase::began, platform::TouchPhase::moved,
                       platform::TouchPhase::cancelled}) {
        app::shareViaFacebook2(context, platform::TouchEvent{phase});
        app::shareViaTwitter(context, platform::TouchEvent{phase});
        app::shareViaEmail(context, platform::TouchEvent{phase});
    }
    // One check after the loop covers all nine calls, since the records add up over the phases.
    EXPECT_TRUE(platform::shares().empty());
    EXPECT_TRUE(platform::openedUrls().empty());
}

TEST_F(ShareTest, LinksOpenTheirHrefOrNothing) {
    app::handleHyperlink({{"class", "x"}});
    EXPECT_TRUE(platform::openedUrls().empty());
    app::handleHyperlink({{"href", "https://example.org/a"}});
    EXPECT_EQ(platform::lastOpenedUrl(), "https://example.org/a");
    app::showWebPage("mailto:someone@example.org");
    // Two in total: this address and the one opened through href above. The link without href
    // added nothing.
    EXPECT_EQ(platform::openedUrls().size(), 2u);
}

// Accepted are http and https with a host, and mailto with a recipient, whatever the case of the
// scheme. Relative paths, other schemes, an empty host and blanks or control characters anywhere
// in the address are refused.
TEST_F(ShareTest, OnlyWebAndMailAddressesAreHandedToTheSystem) {
    const struct {
        const char* href;
        bool opened;
    } cases[] = {
        {"https://www.lentpartners.example/en", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/A?b=c#d", true},
        {"https://[::1]:8080/x", true},
        {"mailto:someone@example.org?subject=Lent", true},
        {"MailTo:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"ftp://files.example/", false},
        {"tel:+33123456789", false},
        {"smb://host/share", false},
        {"/etc/passwd", false},
        {"../secret.txt", false},
        {"day12.html", false},
        {"www.example.org", false},
        {"//example.org/path", false},
        {"https:example.org", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:/example.org", false},
        {" https://example.org", false},
        {"\thttps://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nfile:///etc/passwd", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        platform::Runtime fresh(platform::displayMetricsFor(640, 1136)); // records of its own
        platform::LogCapture log;
        app::handleHyperlink({{"href", c.href}});
        // The predicate and the link handler are checked on the same address, so the two cannot
        // drift apart.
        EXPECT_EQ(app::isOpenableAddress(c.href), c.opened);
        if (c.opened) {
            // The address is passed on exactly as given; upper-case letters, for instance, are
            // kept.
            EXPECT_EQ(platform::lastOpenedUrl(), c.href);
            EXPECT_FALSE(log.contains("[links]"));
        } else {
            EXPECT_TRUE(platform::openedUrls().empty());
            EXPECT_TRUE(log.contains(std::string("[links] not opened: ") + c.href));
        }
    }
}

TEST_F(ShareTest, WhatIsOnScreenIsTheContextsOwn) {
    onScene("scene_calendar_single", &day);
    {
        // The inner scope lets the second context be created and destroyed while the first is in
        // use. The checks after it show that its end does not clear the first one's scene.
        const app::AppContext restarted;
        EXPECT_EQ(app::currentShareScene(restarted).sceneName, "") << "a new run has no screen yet";
        EXPECT_EQ(app::currentShareScene(restarted).day, nullptr);
        EXPECT_EQ(app::currentShareScene(context).sceneName, "scene_calendar_single")
            << "the other run keeps its own";
    }
    EXPECT_EQ(app::currentShareScene(context).sceneName, "scene_calendar_single");
    EXPECT_EQ(app::getShareableData(context).twitterMessage, "Pray & act");
}
