// The dates and weekdays a day's record writes in its texts, read back so that they can be held
// against the calendar's.
#pragma once

#include "tovik/civil_date.h"

#include <string>
#include <vector>

namespace app {

// A date written "11 février", "1er avril" or "11 February" in a text.
struct WrittenDate {
    int day = 0;
    int month = 0;     // 1..12
    std::string words; // as written: "11 février"
};

// The weekdays named in a text, as whole words in any ASCII case: their indexes in
// `weekdayNames` (0 for its first, Sunday), in the order they are written.
std::vector<int> weekdaysNamed(const std::string& text,
                               const std::vector<std::string>& weekdayNames);

// The dates written in a text: a month's name (`monthNames`, January first, any ASCII case) as a
// whole word after a day of the month ("11", or `firstOfMonth` such as "1er") and a space or a
// no-break space.
std::vector<WrittenDate> datesWritten(const std::string& text,
                                      const std::vector<std::string>& monthNames,
                                      const std::string& firstOfMonth);

// The dates in a web address: "YYYY-MM-DD", and "MMDDYY" opening the last part of its path
// before a "." or a "-" ("/021118.cfm", "/032918-Supper.cfm"; years 2000 to 2099).
std::vector<tovik::CivilDate> datesInAddress(const std::string& address);

} // namespace app
