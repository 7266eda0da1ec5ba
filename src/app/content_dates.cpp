/*
 * Reads weekday names and dates back out of free text, and dates out of web addresses. The two
 * text readers share findWord, which accepts a name only as a whole word; datesWritten then looks
 * backwards from each month's name for its day. Both search one name at a time, so they collect
 * hits with their positions and sort them to get back the order of the text. The address reader
 * works apart from these, on digits and separators, and lists ISO dates before the one opening the
 * last path part.
 */
#include "app/content_dates.h"

#include "tovik/text.h"

#include <algorithm>

namespace app {

namespace {

// The UTF-8 bytes of U+00A0. Both are 0x80 or above, so isWordByte takes them for letters and the
// boundary tests have to look for the pair themselves.
constexpr const char* noBreakSpace = "\xC2\xA0";

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameAsciiCaseless(const std::string& text, size_t at, const std::string& word) {
    // The length test keeps text[at + i] inside the text; an empty name matches nowhere.
    if (word.empty() || at + word.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        // Only ASCII letters are folded: "FéVRIER" matches "février", but "FÉVRIER" does not, as
        // the bytes of "É" and "é" differ.
        if (lowerAscii(text[at + i]) != lowerAscii(word[i])) {
            return false;
        }
    }
    return true;
}

// A letter of a word: ASCII letters and every byte of a multi-byte character.
bool isWordByte(char c) {
    // Plain char may be signed, and then the bytes of "é" would be negative and fail the 0x80
    // comparison.
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

// A word ends here: at the text's ends, before or after a byte that is no letter or a
// no-break space.
bool boundaryBefore(const std::string& text, size_t at) {
    return at == 0 || !isWordByte(text[at - 1]) ||
           (at >= 2 && text.compare(at - 2, 2, noBreakSpace) == 0);
}
bool boundaryAfter(const std::string& text, size_t end) {
    return end == text.size() || !isWordByte(text[end]) || text.compare(end, 2, noBreakSpace) == 0;
}

// Where `word` stands alone in `text`, from `from` on, or npos.
size_t findWord(const std::string& text, const std::string& word, size_t from) {
    // Moves on byte by byte until both ends are boundaries, so "mars" is passed over in
    // "marsouin", where an "o" follows.
    for (size_t at = from; at < text.size(); ++at) {
        if (sameAsciiCaseless(text, at, word) && boundaryBefore(text, at) &&
            boundaryAfter(text, at + word.size())) {
            return at;
        }
    }
    return std::string::npos;
}

struct DayToken {
    int day = 0;      // 0: none
    size_t start = 0; // where it is written
};

// The day of the month written just before `at` (a space or a no-break space between).
DayToken dayBefore(const std::string& text, size_t at, const std::string& firstOfMonth) {
    // Strips exactly one separator. With two spaces before the month, the character left at the
    // end is a space and no day is found.
    size_t end = at;
    if (end >= 1 && text[end - 1] == ' ') {
        end -= 1;
    } else if (end >= 2 && text.compare(end - 2, 2, noBreakSpace) == 0) {
        end -= 2;
    } else {
        return {};
    }
    // Tried before the digits because a form such as "1er" ends in letters, where the digit scan
    // would stop at once. Unlike the month's name, it must match in exact case.
    if (!firstOfMonth.empty() && end >= firstOfMonth.size() &&
        text.compare(end - firstOfMonth.size(), firstOfMonth.size(), firstOfMonth) == 0) {
        const size_t start = end - firstOfMonth.size();
        // Keeps "21er" from being read as "1er".
        if (start == 0 || !tovik::isAsciiDigit(text[start - 1])) {
            return {1, start};
        }
    }
    size_t start = end;
    // Takes two digits at most; a third one in front then refuses the whole number, so the "18" of
    // "2018 mars" is no day.
    while (start > 0 && end - start < 2 && tovik::isAsciiDigit(text[start - 1])) {
        --start;
    }
    if (start == end || (start > 0 && tovik::isAsciiDigit(text[start - 1]))) {
        return {};
    }
    // One or two digits are certain here, so stoi can neither throw nor overflow.
    const int day = std::stoi(text.substr(start, end - start));
    return day >= 1 && day <= 31 ? DayToken{day, start} : DayToken{};
}

} // namespace

std::vector<int> weekdaysNamed(const std::string& text,
                               const std::vector<std::string>& weekdayNames) {
    std::vector<std::pair<size_t, int>> found;
    for (size_t k = 0; k < weekdayNames.size(); ++k) {
        // Resumes one byte after the last hit, so a name written twice is reported twice.
        for (size_t at = findWord(text, weekdayNames[k], 0); at != std::string::npos;
             at = findWord(text, weekdayNames[k], at + 1)) {
            found.emplace_back(at, int(k));
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<int> weekdays;
    for (const auto& [at, weekday] : found) {
        weekdays.push_back(weekday);
    }
    return weekdays;
}

std::vector<WrittenDate> datesWritten(const std::string& text,
                                      const std::vector<std::string>& monthNames,
                                      const std::string& firstOfMonth) {
    std::vector<std::pair<size_t, WrittenDate>> found;
    for (size_t m = 0; m < monthNames.size(); ++m) {
        const std::string& name = monthNames[m];
        for (size_t at = findWord(text, name, 0); at != std::string::npos;
             at = findWord(text, name, at + 1)) {
            const DayToken day = dayBefore(text, at, firstOfMonth);
            // A month named without a day, as in "en mars", is no date.
            if (day.day == 0) {
                continue;
            }
            // In "le 11 février" the day starts at 3, the month at 6 and the name has 8 bytes, so
            // 6 + 8 - 3 = 11 bytes are copied: "11 février".
            found.push_back(
                {at, {day.day, int(m) + 1, text.substr(day.start, at + name.size() - day.start)}});
        }
    }
    // Compares positions only, as WrittenDate defines no order of its own.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WrittenDate> dates;
    for (const auto& entry : found) {
        dates.push_back(entry.second);
    }
    return dates;
}

std::vector<tovik::CivilDate> datesInAddress(const std::string& address) {
    std::vector<tovik::CivilDate> dates;
    for (size_t at = 0; at + 10 <= address.size(); ++at) {
        // Digits on either side would mean the ten characters are cut out of a longer number.
        const bool before = at == 0 || !tovik::isAsciiDigit(address[at - 1]);
        const bool after = at + 10 == address.size() || !tovik::isAsciiDigit(address[at + 10]);
        if (before && after && tovik::digitsAt(address, at, 4)) {
            if (const auto date = tovik::parseIsoDate(address.substr(at, 10))) {
                dates.push_back(*date);
                // With the loop's own step this passes all ten characters of the date.
                at += 9;
            }
        }
    }
    // Cut off first, so that a slash inside the query or fragment is not taken for the path's last
    // one.
    const size_t query = address.find_first_of("?#");
    const std::string path = address.substr(0, query);
    const size_t slash = path.rfind('/');
    // The index just past six digits: in "/021118.cfm" the slash is at 0 and the "." at 7. Without
    // a slash it is npos, which fails the size test below.
    const size_t after = slash == std::string::npos ? std::string::npos : slash + 7;
    if (after < path.size() && (path[after] == '.' || path[after] == '-') &&
        tovik::digitsAt(path, slash + 1, 6)) {
        const int month = *tovik::digitsAt(path, slash + 1, 2);
        const int day = *tovik::digitsAt(path, slash + 3, 2);
        const int year = 2000 + *tovik::digitsAt(path, slash + 5, 2);
        // The month is checked first, so daysInMonth is only asked about 1 to 12. "021118" gives
        // month 2, day 11, year 2018.
        if (month >= 1 && month <= 12 && day >= 1 && day <= tovik::daysInMonth(year, month)) {
            dates.push_back({year, month, day});
        }
    }
    return dates;
}

} // namespace app
