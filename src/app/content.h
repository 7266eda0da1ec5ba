// The calendar content: the per-language content file, a day's record and article, and the
// rules that tie day numbers to dates.
#pragma once

#include "platform/wallclock.h"
#include "platform/xml.h"
#include "quillet/quillet.h"
#include "tovik/text_styles.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Settings;

// The child elements of `node`'s first child named `name`, or null when there is none.
const std::vector<platform::XmlNode>* xmlNodes(const platform::XmlNode& node,
                                               const std::string& name);
// The text of `node`'s first child named `name`, or nothing when there is none or it has none.
std::optional<std::string> xmlValue(const platform::XmlNode& node, const std::string& name);

// One day of the content file; every field is absent when its element is missing or blank.
struct DayRecord {
    std::optional<std::string> week;
    std::optional<std::string> heading;
    std::optional<std::string> subHeading;
    std::optional<std::string> gospelReading;
    std::optional<std::string> linkToScripture;
    std::optional<std::string> photo;
    std::optional<std::string> photoCaption;
    std::optional<std::string> photoCredit;
    std::optional<std::string> facebookMessage;
    std::optional<std::string> facebookTitle;
    std::optional<std::string> twitterMessage;
    std::optional<std::string> emailMessage;
    std::optional<std::string> emailSubject;
    std::optional<std::string> sticker;

    // `week` read as a whole decimal number.
    std::optional<int> weekNumber() const;
};

// "content/content.xml" for French, "content/contentEN.xml" for any other language.
std::string contentFileFor(const std::string& language);
// "content/text/N-0.txt" for French, "content/text/N-1.txt" for any other language.
std::string articleFileFor(int dayNo, const std::string& language);

// The day page's article as it goes to layout before clean-up: the article, then a paragraph
// linking to the day's readings and the photo credit paragraph, each when the record has it,
// both worded in the page's language.
std::string dayPageText(const std::string& article, const DayRecord& record,
                        const std::string& language);
// How the day screen lays an article's text out: HTML with its spacing, in the articles' grey
// (palette::articleGrey), in the sheet, `width` wide, without the layout cache.
quillet::Options articleLayoutOptions(const std::string& text, double width,
                                      const tovik::TextStyles* styles);

// The fields of one `article` element.
DayRecord readDayRecord(const platform::XmlNode& article);
// Day N's record from a parsed content file: the N-th child element of the first `advent`,
// when it is an `article`.
std::optional<DayRecord> dayRecordAt(const platform::XmlNode& document, int dayNo);
// Reads and parses the language's content file and fills `record` with day N's; false when
// the file holds no record for that day.
bool loadContent(int dayNo, const std::string& language, DayRecord& record);

// The days below are those of `s.calendar`, each `s.secondsInDay` long.
// The local date of day N (noon on the calendar's last day, less whole days).
platform::LocalDate getDayDate(const Settings& s, int dayNo);
// Day number of a moment, or nothing before the calendar's first day or after its last.
std::optional<int> dayNoAt(const Settings& s, double seconds);
// Day number of the current moment.
std::optional<int> getTodayDayNo(const Settings& s);
// True from the end of the calendar's last day on (when dayNoAt gives nothing any more).
bool calendarEndedAt(const Settings& s, double seconds);

} // namespace app
