/*
 * Converts between absolute seconds and calendar fields with the C library and chooses which clock
 * counts as "now". A runtime's clock is used when there is one, otherwise the system's.
 * Conversions from seconds round down to a whole second first, and those that need the zone call
 * tzset before it.
 */
#include "platform/wallclock.h"

#include "platform/log.h"
#include "platform/runtime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

LocalDate fromTm(const std::tm& t) {
    LocalDate d;
    // std::tm counts years from 1900 and months from 0; toTm reverses both.
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.weekday = t.tm_wday;
    // A negative tm_isdst means unknown and counts as no daylight saving.
    d.daylight = t.tm_isdst > 0;
    return d;
}

std::tm toTm(const LocalDate& d, int isdst) {
    std::tm t{};
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    t.tm_hour = d.hour;
    t.tm_min = d.minute;
    t.tm_sec = d.second;
    t.tm_isdst = isdst;
    return t;
}

} // namespace

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double now() {
    return hasRuntime() ? runtime().wallClock() : systemNow();
}

void setNow(std::optional<double> seconds) {
    if (!hasRuntime()) {
        log("WARNING: setNow: no host is running, the clock stays the system's");
        return;
    }
    runtime().setWallNow(seconds);
}

void advanceNow(double seconds) {
    // Without a fixed moment there is nothing to move, as the system clock runs by itself.
    if (hasRuntime() && runtime().wallNow()) {
        runtime().setWallNow(*runtime().wallNow() + seconds);
    }
}

double secondsFromLocal(const LocalDate& date) {
    tzset();
    // -1 leaves daylight saving to mktime; the weekday and daylight fields of `date` are not
    // passed on.
    std::tm t = toTm(date, -1);
    return double(std::mktime(&t));
}

LocalDate localFromSeconds(double seconds) {
    // localtime_r need not read the zone setting itself, so a changed TZ might otherwise go
    // unnoticed.
    tzset();
    // A plain cast would round towards zero: -0.5 has to become -1, the last second of 1969 in
    // UTC, not 0.
    const std::time_t whole = std::time_t(std::floor(seconds));
    std::tm t{};
    localtime_r(&whole, &t);
    return fromTm(t);
}

LocalDate utcFromSeconds(double seconds) {
    const std::time_t whole = std::time_t(std::floor(seconds));
    std::tm t{};
    gmtime_r(&whole, &t);
    return fromTm(t);
}

long standardUtcOffset(double seconds) {
    tzset();
    const std::time_t whole = std::time_t(std::floor(seconds));
    std::tm utc{};
    gmtime_r(&whole, &utc);
    utc.tm_isdst = 0; // read back as standard time even while daylight saving is in force
    // In a zone one hour east, moment 3600 has the UTC fields 01:00; read as local time they are
    // moment 0, so the offset is 3600.
    return long(whole - std::mktime(&utc));
}

long utcOffset(double seconds) {
    tzset();
    const std::time_t whole = std::time_t(std::floor(seconds));
    std::tm local{};
    localtime_r(&whole, &local);
    return long(local.tm_gmtoff);
}

} // namespace platform
