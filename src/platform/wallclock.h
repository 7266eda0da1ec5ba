// Local wall-clock time: the current moment (settable per runtime for the simulator and tests) and
// conversions between local date fields and absolute seconds in the process's time zone.
#pragma once

#include <optional>

namespace platform {

struct LocalDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;       // 0 Sunday .. 6 Saturday (filled by conversions, ignored as input)
    bool daylight = false; // daylight saving time in force (filled by conversions)
};

// Absolute seconds since 1970-01-01 00:00 UTC on the system clock.
double systemNow();
// The same on the running host's runtime's wall clock (Runtime::wallClock): the moment set below,
// or the system clock; the system clock without a runtime.
double now();
// Fixes "now" of the running host's runtime to a moment (the simulator's date menu, scripted
// sessions, tests); nothing returns to the system clock. Without a runtime: logged, no effect.
void setNow(std::optional<double> seconds);
// Moves a fixed "now" on (hosts advance it with their clock); no effect on the system clock.
void advanceNow(double seconds);

// Local date fields -> absolute seconds, normalising out-of-range fields as mktime does, with
// daylight saving decided by the zone's rules for that moment.
double secondsFromLocal(const LocalDate& date);
LocalDate localFromSeconds(double seconds);
LocalDate utcFromSeconds(double seconds);

// Offset of local standard time from UTC in seconds, positive east of Greenwich, at `seconds`:
// the moment minus its UTC fields read back as local standard time (daylight saving ignored).
long standardUtcOffset(double seconds);
// Offset from UTC in force at `seconds`, daylight saving included, positive east of Greenwich.
long utcOffset(double seconds);

} // namespace platform
