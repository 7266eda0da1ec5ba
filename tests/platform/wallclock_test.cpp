/*
 * Checks the conversions between seconds and calendar fields, the zone offsets, and a clock that
 * can be fixed, advanced and released. Tests on the fixture choose a zone through TZ, and the
 * fixture restores the old one afterwards. A fixed moment belongs to one runtime, so the clock
 * tests create runtimes in a deliberate order and check which one platform::now() answers for. The
 * restart test compares only seconds and needs no zone.
 */
#include "platform/headless_host.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/system_ui.h"
#include "platform/wallclock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the test under one time zone and puts the process's zone back afterwards.
class ZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may go stale at the
        // next setenv. hadZone keeps an unset TZ apart from an empty one.
        const char* tz = std::getenv("TZ");
        hadZone = tz != nullptr;
        savedZone = tz ? tz : "";
    }
    void TearDown() override {
        if (hadZone) {
            setenv("TZ", savedZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps its own copy of the zone rules, so changing TZ alone could leave the
        // test's zone in force.
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Months and days count from 1. Nothing is range-checked here, so a test can pass day 0 or
    // hour 25 and leave the normalising to secondsFromLocal.
    static platform::LocalDate date(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
        platform::LocalDate fields;
        fields.year = y;
        fields.month = m;
        fields.day = d;
        fields.hour = h;
        fields.minute = min;
        fields.second = s;
        return fields;
    }
    bool hadZone = false;
    std::string savedZone;
};

} // namespace

TEST_F(ZoneTest, LocalFieldsAndSecondsFollowTheZoneAcrossTheSpringChange) {
    useZone("America/New_York");
    // 20 February 2018 09:00 EST is 14:00 UTC.
    EXPECT_EQ(platform::secondsFromLocal(date(2018, 2, 20, 9)), 1519135200);
    // Clocks went forward at 02:00 on 11 March 2018: 03:00 EDT is 07:00 UTC.
    const double change = 1520751600;
    EXPECT_EQ(platform::secondsFromLocal(date(2018, 3, 11, 3)), change);
    // One second before the change is 06:59:59 UTC, still five hours ahead of New York, hence
    // 01:59:59; the next second reads 03:00.
    const platform::LocalDate before = platform::localFromSeconds(change - 1);
    EXPECT_EQ(before.hour, 1);
    EXPECT_EQ(before.minute, 59);
    EXPECT_FALSE(before.daylight);
    const platform::LocalDate after = platform::localFromSeconds(change);
    EXPECT_EQ(after.hour, 3);
    EXPECT_TRUE(after.daylight);
    // Midnight to midnight across the change is one hour short of a day.
    EXPECT_EQ(platform::secondsFromLocal(date(2018, 3, 12)) -
                  platform::secondsFromLocal(date(2018, 3, 11)),
              23 * 3600);
    const platform::LocalDate utc = platform::utcFromSeconds(change);
    EXPECT_EQ(utc.hour, 7);
    EXPECT_EQ(utc.day, 11);
}

TEST_F(ZoneTest, WeekdaysAndNormalisedFields) {
    useZone("Europe/Paris");
    struct Case {
        int y, m, d, weekday;
    };
    // Weekdays count from Sunday as 0, so Wednesday 14 February 2018 is 3.
    const Case cases[] = {{2018, 2, 11, 0}, {2018, 2, 14, 3}, {2018, 3, 9, 5}, {2018, 4, 1, 0}};
    for (const Case& c : cases) {
        const double noon = platform::secondsFromLocal(date(c.y, c.m, c.d, 12));
        const platform::LocalDate back = platform::localFromSeconds(noon);
        EXPECT_EQ(back.weekday, c.weekday) << c.m << "/" << c.d;
        EXPECT_EQ(back.day, c.d);
        EXPECT_EQ(back.hour, 12);
    }
    // Day 0 of March is the last day of February; 25:00 is the next day's 01:00.
    const platform::LocalDate normalised =
        platform::localFromSeconds(platform::secondsFromLocal(date(2018, 3, 0, 25)));
    // 28 February 00:00 plus 25 hours gives 1 March 01:00, as 2018 has no 29 February.
    EXPECT_EQ(normalised.month, 3);
    EXPECT_EQ(normalised.day, 1);
    EXPECT_EQ(normalised.hour, 1);
}

TEST_F(ZoneTest, StandardOffsetIgnoresDaylightSaving) {
    struct Case {
        const char* zone;
        long offset;
    };
    // Offsets are seconds east of UTC. New York is -18000 at both moments, though its clocks stand
    // at -14400 in July.
    const Case cases[] = {{"America/New_York", -5 * 3600},
                          {"Europe/Paris", 3600},
                          {"UTC", 0},
                          {"Asia/Kolkata", 19800}};
    const double winter = 1519135200; // 20 February 2018
    const double summer = 1530446400; // 1 July 2018
    for (const Case& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(platform::standardUtcOffset(winter), c.offset) << c.zone;
        EXPECT_EQ(platform::standardUtcOffset(summer), c.offset) << c.zone << " in summer";
    }
}

TEST_F(ZoneTest, OffsetInForceFollowsDaylightSaving) {
    struct Case {
        const char* zone;
        double moment;
        long offset;
    };
    // The first two Paris moments in March are 60 seconds apart, on either side of the change, so
    // the offset must jump from 3600 to 7200 between them.
    const Case cases[] = {
        {"America/Toronto", 1519138800, -5 * 3600}, // 20 February 2018 15:00 UTC
        {"America/Toronto", 1521990000, -4 * 3600}, // 25 March 2018 15:00 UTC
        {"Europe/Paris", 1519138800, 3600},
        {"Europe/Paris", 1521939540, 3600}, // 25 March 2018 00:59 UTC, a minute before the change
        {"Europe/Paris", 1521939600, 7200}, // 01:00 UTC: clocks go from 02:00 to 03:00
        {"Asia/Kolkata", 1521990000, 19800},
        {"UTC", 1521990000, 0},
    };
    for (const Case& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(platform::utcOffset(c.moment), c.offset) << c.zone << " " << c.moment;
    }
}

TEST_F(ZoneTest, NowCanBeFixedAndAdvancedInARuntime) {
    useZone("America/New_York");
    platform::setLogEcho(false);
    platform::LogCapture log;
    // Has to come before the first Runtime below is built, because the warning is about having
    // none.
    platform::setNow(0);
    EXPECT_TRUE(log.contains("WARNING: setNow: no host is running"));
    platform::setLogEcho(true);
    const platform::Runtime runtime(platform::displayMetricsFor(640, 1136));
    const double systemNow = platform::now();
    // 1.5e9 falls in July 2017, so this also shows that the 0 given to setNow above was not kept.
    EXPECT_GT(systemNow, 1.5e9);
    platform::advanceNow(100); // no fixed moment: nothing to move
    // The 60 seconds allow for real time passing during the test; a shift of 100 would exceed
    // them.
    EXPECT_LT(std::abs(platform::now() - systemNow), 60);

    platform::setNow(platform::secondsFromLocal(date(2018, 2, 20, 9)));
    EXPECT_EQ(platform::now(), 1519135200);
    platform::advanceNow(0.5);
    platform::advanceNow(3600);
    EXPECT_EQ(platform::now(), 1519135200 + 3600.5);
    EXPECT_EQ(platform::localFromSeconds(platform::now()).hour, 10);
    {
        // Built while the first runtime is alive, this one answers platform::now() until the block
        // ends. Its destruction hands the clock back to the first, whose moment is checked again
        // after the brace.
        const platform::Runtime other(platform::displayMetricsFor(640, 1136));
        EXPECT_LT(std::abs(platform::now() - systemNow), 60) << "another runtime, its own clock";
        EXPECT_LT(std::abs(other.wallClock() - platform::systemNow()), 60);
        EXPECT_EQ(runtime.wallClock(), 1519135200 + 3600.5) << "the first keeps its moment";
    }
    EXPECT_EQ(platform::now(), 1519135200 + 3600.5);
    platform::setNow(std::nullopt);
    EXPECT_LT(std::abs(platform::now() - systemNow), 60);
    EXPECT_LT(std::abs(runtime.wallClock() - systemNow), 60);
}

namespace {

// An app that only notes the moment each start sees.
struct MomentApp : platform::AppDelegate {
    void start(platform::Runtime&) override { starts.push_back(platform::now()); }
    std::vector<double> starts;
};

} // namespace

TEST(HostClock, TheMomentMovesWithTheHostsClockAndGoesOnAcrossARestart) {
    MomentApp app; // outlives the host, which stops it as it goes
    platform::HeadlessHost host(platform::displayMetricsFor(640, 1136));
    host.runtime().setWallNow(1519135200);
    host.start(app);
    // The host counts in milliseconds and the wall clock in seconds, so 90'000 adds 90.
    host.advance(90'000);
    EXPECT_EQ(platform::now(), 1519135200 + 90);
    // Leaves a record in the first runtime; without it, finding no alerts after the restart would
    // prove nothing.
    platform::showAlert("Before", "", {"OK"});
    host.runtime().requestRestart(host.runtime().metrics());
    // Gives the host a turn with no time passing, so the second start sees exactly 90 seconds past
    // the first.
    host.advance(0);
    ASSERT_EQ(app.starts.size(), 2u);
    EXPECT_EQ(app.starts[0], 1519135200);
    EXPECT_EQ(app.starts[1], 1519135200 + 90) << "a restart is a new start on the same date";
    EXPECT_TRUE(platform::shownAlerts().empty()) << "the restarted runtime's records are its own";
    // With no fixed moment to carry over, a restart must not freeze the current time into one, so
    // wallNow() stays empty.
    host.runtime().setWallNow(std::nullopt);
    host.runtime().requestRestart(host.runtime().metrics());
    host.advance(0);
    EXPECT_FALSE(host.runtime().wallNow()) << "the system clock stays the system clock";
}
