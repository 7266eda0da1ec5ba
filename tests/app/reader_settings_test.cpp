/*
 * Tests the reader's settings and what hangs on them: reading and writing the settings file,
 * stepping through the values, and the text sizes and colours that follow. A ReaderSettings value
 * goes through parsing, changing and writing, and a ReadingStyle is built from one. The reminder
 * tests stand apart: they drive LocalReminders with small numbers as the clock and a listener that
 * notes which ids were opened. The last one checks scheduling that is put off until something
 * needs the reminders.
 */
#include "app/palette.h"
#include "app/reader_settings.h"
#include "app/reading_style.h"
#include "platform/local_reminders.h"

#include <gtest/gtest.h>

namespace {

using app::ReaderSettings;

TEST(ReaderSettingsTest, AFileIsReadWholeOrNotAtAll) {
    struct Case {
        const char* text;
        bool read;
        int textScale;
        bool dark;
        bool reduceMotion;
        const char* reminder;
    };
    // A key left out keeps its default: scale 100, light theme, motion not reduced, reminder at
    // 10:00. Blank lines, CRLF endings and a missing final line break are accepted, but one bad
    // line refuses the whole file even after a good one, as in the last row. Values have to match
    // exactly: "Dark" is not "dark", and 7:30 lacks a digit.
    const Case cases[] = {
        {"", true, 100, false, false, "10:00"},
        {"textScale=150\n", true, 150, false, false, "10:00"},
        {"textScale=200\ntheme=dark\nreduceMotion=on\nreminder=07:30\n", true, 200, true, true,
         "07:30"},
        {"reminder=off\r\ntheme=light\r\n", true, 100, false, false, "off"},
        {"reminder=23:45", true, 100, false, false, "23:45"},
        {"\n\ntheme=dark\n\n", true, 100, true, false, "10:00"},
        {"textScale=300\n", false, 0, false, false, ""},
        {"textScale=\n", false, 0, false, false, ""},
        {"theme=Dark\n", false, 0, false, false, ""},
        {"reduceMotion=yes\n", false, 0, false, false, ""},
        {"reminder=07:20\n", false, 0, false, false, ""}, // not on a quarter hour
        {"reminder=24:00\n", false, 0, false, false, ""},
        {"reminder=7:30\n", false, 0, false, false, ""},
        {"fontSize=12\n", false, 0, false, false, ""},
        {"theme dark\n", false, 0, false, false, ""},
        {"theme=dark\n\x01\xff garbage\n", false, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const std::optional<ReaderSettings> read = app::parseReaderSettings(c.text, why);
        ASSERT_EQ(read.has_value(), c.read) << why;
        // For a refused text the other columns have no meaning; the reason is checked instead.
        if (!read) {
            EXPECT_NE(why.find("line"), std::string::npos);
            continue;
        }
        EXPECT_EQ(read->textScale, c.textScale);
        EXPECT_EQ(read->darkTheme, c.dark);
        EXPECT_EQ(read->reduceMotion, c.reduceMotion);
        EXPECT_EQ(app::readerSettingValue(*read, "reminder"), c.reminder);
    }
}

TEST(ReaderSettingsTest, WrittenSettingsReadBackTheSame) {
    ReaderSettings s;
    s.textScale = 125;
    s.darkTheme = true;
    // The reminder is held in minutes after midnight: 7 * 60 + 45 = 465 is written as 07:45.
    s.reminder = 7 * 60 + 45;
    const std::string text = app::readerSettingsText(s);
    // The exact text fixes the order of the keys and shows that a setting left at its default,
    // here reduceMotion, is written too.
    EXPECT_EQ(text, "textScale=125\ntheme=dark\nreduceMotion=off\nreminder=07:45\n");
    std::string why;
    const auto read = app::parseReaderSettings(text, why);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == s);
}

TEST(ReaderSettingsTest, TapsMoveToTheNextValueAndTheReminderRoundTheClock) {
    ReaderSettings s;
    std::vector<std::string> scales;
    // Five taps from 100 go once round the four scales and one step on, which proves the return
    // from 200 to 100.
    for (int i = 0; i < 5; ++i) {
        app::stepReaderSetting(s, "textScale");
        scales.push_back(app::readerSettingValue(s, "textScale"));
    }
    EXPECT_EQ(scales, (std::vector<std::string>{"125", "150", "200", "100", "125"}));

    // The first tap turns the default reminder off, and the tap further down brings it back at
    // 10:00.
    app::stepReaderSetting(s, "reminder");
    EXPECT_EQ(app::readerSettingValue(s, "reminder"), "off");
    app::moveReminder(s, 15); // off: the time does not move
    EXPECT_EQ(app::readerSettingValue(s, "reminder"), "off");
    app::stepReaderSetting(s, "reminder");
    EXPECT_EQ(app::readerSettingValue(s, "reminder"), "10:00");

    // Times wrap at 1440 minutes: 0 - 15 becomes 1425, which is 23:45, and 1425 + 15 becomes 0.
    // The last row stays within the day: 600 - 150 = 450, or 07:30.
    const struct {
        int from;
        int by;
        const char* to;
    } moves[] = {{0, -15, "23:45"}, {23 * 60 + 45, 15, "00:00"}, {600, -150, "07:30"}};
    for (const auto& m : moves) {
        s.reminder = m.from;
        app::moveReminder(s, m.by);
        EXPECT_EQ(app::readerSettingValue(s, "reminder"), m.to) << m.from << " " << m.by;
    }
}

TEST(ReadingStyleTest, DarkTextReadsOnTheDarkGroundAndSizesFollowTheScale) {
    ReaderSettings s;
    s.darkTheme = true;
    s.textScale = 150;
    const app::ReadingStyle reading(s);
    for (const platform::Color& c : app::palette::weekColours) {
        const platform::Color shown = reading.text(c);
        EXPECT_GE(app::contrastRatio(shown, app::palette::darkGround), 4.5);
        // A shade of the colour: its strongest channel stays the strongest.
        const bool redFirst = c.r >= c.g && c.r >= c.b;
        // Red is compared with blue for colours led by red; for the others the contrast check
        // alone applies.
        if (redFirst) {
            EXPECT_GE(shown.r, shown.b);
        }
    }
    // This grey maps to one fixed colour, so it is compared exactly and not just by its contrast.
    EXPECT_EQ(reading.text(app::palette::darkGrey), app::palette::darkBody);
    EXPECT_GE(app::contrastRatio(app::palette::darkBody, app::palette::darkGround), 4.5);
    EXPECT_DOUBLE_EQ(reading.size(16), 24);

    tovik::TextStyles sheet;
    // The fields are text and are told apart by their place: 2 and 3 hold sizes, which at 150
    // percent go from 18 to 27 and from 22 to 33, and 4 to 6 hold red, green and blue.
    sheet["h1"] = {"set", "Roboto-Bold.ttf", "18", "22", "0.494", "0.161", "0.537"};
    // The last two fields hold numbers that must come through unscaled, as the whole entry is
    // compared below.
    sheet["p"] = {"set", "", "", "", "", "", "", "", "", "", "", "0", "9"};
    const tovik::TextStyles shown = reading.styles(sheet);
    EXPECT_EQ(shown.at("h1")[2], "27");
    EXPECT_EQ(shown.at("h1")[3], "33");
    const platform::Color heading{std::stod(shown.at("h1")[4]), std::stod(shown.at("h1")[5]),
                                  std::stod(shown.at("h1")[6]), 1};
    EXPECT_GE(app::contrastRatio(heading, app::palette::darkGround), 4.5);
    EXPECT_EQ(shown.at("p"), sheet.at("p")); // empty fields stay empty

    // Default settings mean the light theme at scale 100, which leaves sizes and colours as they
    // are.
    const app::ReadingStyle light{ReaderSettings{}};
    EXPECT_EQ(light.styles(sheet), sheet);
    EXPECT_EQ(light.text(app::palette::purple), app::palette::purple);
}

TEST(LocalRemindersTest, DeliveredEarliestFirstOnlyWhenDue) {
    platform::LocalReminders reminders;
    std::vector<std::string> opened;
    reminders.setOpenListener(
        [&opened](const platform::LocalReminder& r) { opened.push_back(r.id); });
    reminders.schedule({"b", 200, "B", nullptr});
    reminders.schedule({"a", 100, "A", nullptr});
    reminders.schedule({"c", 300, "C", nullptr});
    // Four calls leave three entries. "b" moves from 200 to 250, and as the list runs by due time
    // it stands at index 1, between 100 and 300.
    reminders.schedule({"b", 250, "B again", nullptr}); // the same id replaces
    ASSERT_EQ(reminders.list().size(), 3u);
    EXPECT_EQ(reminders.list()[1].title, "B again");

    // The result is the number delivered, and the due moment itself counts: 99 is too early for
    // "a" at 100, while 250 delivers both "a" and "b".
    EXPECT_EQ(reminders.deliverDue(99), 0);
    EXPECT_EQ(reminders.deliverDue(250), 2);
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "b"}));
    reminders.cancel("c");
    EXPECT_FALSE(reminders.deliverNext());
    EXPECT_TRUE(reminders.list().empty());

    // A host that shows the reminder first opens it only when the reader does.
    std::function<void()> pending;
    // The callback is moved out of the parameter because it has to outlive this call.
    reminders.setPresenter([&pending](const platform::LocalReminder&, std::function<void()> open) {
        pending = std::move(open);
    });
    reminders.schedule({"d", 400, "D", nullptr});
    EXPECT_TRUE(reminders.deliverNext());
    // With a presenter, delivering means handing the reminder over. The listener is not called
    // until "open" runs, so the count stays at two.
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_TRUE(pending);
}

TEST(LocalRemindersTest, SchedulingPutOffRunsOnceBeforeAnythingSeesOrDeliversTheReminders) {
    struct Case {
        const char* what;
        std::function<void(platform::LocalReminders&)> act;
        bool runs;
    };
    // Each row is one way to touch the reminders. Cancelling "x" runs the work put off although no
    // such id is scheduled, since that work might have added it.
    const std::vector<Case> cases = {
        {"listing", [](platform::LocalReminders& r) { r.list(); }, true},
        {"delivering the next", [](platform::LocalReminders& r) { r.deliverNext(); }, true},
        {"scheduling another",
         [](platform::LocalReminders& r) {
             r.schedule({"x", 900, "X", nullptr});
         },
         true},
        {"cancelling", [](platform::LocalReminders& r) { r.cancel("x"); }, true},
        {"the clock at its due moment", [](platform::LocalReminders& r) { r.deliverDue(500); },
         true},
        {"the clock before its due moment", [](platform::LocalReminders& r) { r.deliverDue(499); },
         false},
        {"the first frame", [](platform::LocalReminders& r) { r.runDeferred(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LocalReminders reminders;
        std::vector<std::string> opened;
        reminders.setOpenListener(
            [&opened](const platform::LocalReminder& r) { opened.push_back(r.id); });
        int runs = 0;
        // The second argument is the moment at which the earliest of these reminders falls due. It
        // lets deliverDue(499) leave the work alone while deliverDue(500) has to run it. The work
        // itself calls schedule(), which also triggers work put off, so the deferral must be
        // cleared before the function is called or it would run again.
        reminders.defer(
            [&reminders, &runs] {
                ++runs;
                reminders.schedule({"due", 500, "Due", nullptr});
                reminders.schedule({"later", 800, "Later", nullptr});
            },
            500);
        c.act(reminders);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        EXPECT_EQ(reminders.hasDeferred(), !c.runs);
        // Whatever came first, the reminders are then as if scheduled at once, and only once.
        reminders.runDeferred();
        reminders.deliverDue(500);
        EXPECT_EQ(runs, 1);
        // In the row that delivers the next reminder "due" was opened before this point, so the
        // second delivery must not open it again.
        EXPECT_EQ(opened, (std::vector<std::string>{"due"})) << "delivered at its moment";
        const std::vector<platform::LocalReminder> left = reminders.list();
        ASSERT_FALSE(left.empty());
        // The list runs by due time, so "later" at 800 comes first even in the row that added "x"
        // at 900.
        EXPECT_EQ(left.front().id, "later");
    }
}

} // namespace
