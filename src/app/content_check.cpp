#include "app/content_check.h"

#include "app/build_settings.h"
#include "app/content.h"
#include "app/content_dates.h"
#include "app/global.h"
#include "app/helpers.h"
#include "app/palette.h"
#include "app/strings.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/log.h"
#include "quillet/html.h"
#include "quillet/quillet.h"
#include "tovik/text.h"
#include "tovik/text_styles.h"

#include <cmath>
#include <map>

namespace app {

namespace {

constexpr const char* languages[] = {"fr", "en"};
constexpr const char* platformFolders[] = {"platform/ios", "platform/android", "platform/windows"};
// Styles the screens' texts and the engine's element rules rely on.
constexpr const char* requiredStyles[] = {"body", "p", "h1", "h2", "h3", "a", "caption", "li"};
constexpr size_t fontField = 1;

struct StyleSheet {
    std::string name; // "platform/ios/textstyles.txt"
    tovik::TextStyles styles;
};

std::string resourcePath(const std::string& name) {
    return platform::pathForFile(name, platform::BaseDirectory::resources).value_or(name);
}

bool startsWith(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

// A positive decimal number such as "5" or "2.5", as the pledge screen adds it up.
bool isAmount(const std::string& text) {
    size_t digits = 0;
    size_t points = 0;
    for (char c : text) {
        digits += tovik::isAsciiDigit(c) ? 1 : 0;
        points += c == '.' ? 1 : 0;
    }
    return digits > 0 && digits + points == text.size() && points <= 1 &&
           text.find_first_not_of("0.") != std::string::npos;
}

std::string formatSize(double pixels) {
    return std::to_string(static_cast<long>(std::lround(pixels)));
}

bool isProblemLine(const std::string& line) {
    return startsWith(line, "WARNING") || startsWith(line, "ERROR");
}

// Every `href` in a parse tree, in document order.
void collectHrefs(const quillet::html::Element& element, std::vector<std::string>& hrefs) {
    if (auto href = element.attr.find("href"); href != element.attr.end()) {
        hrefs.push_back(href->second);
    }
    for (const auto& node : element.children) {
        if (const auto* child = quillet::html::asElement(node)) {
            collectHrefs(*child, hrefs);
        }
    }
}

class Checker {
  public:
    Checker(ContentReport& report, const Settings& settings, const Strings& strings)
        : report_(report), settings_(settings), strings_(strings) {}

    // Loads every platform's style sheet and checks that it has the styles the screens use in
    // faces the app ships.
    void checkStyleSheets() {
        for (const char* folder : platformFolders) {
            StyleSheet sheet{std::string(folder) + "/textstyles.txt", {}};
            if (!platform::fileExists(resourcePath(sheet.name))) {
                problem("style sheet '" + sheet.name + "' not found");
                continue;
            }
            {
                platform::LogCapture log;
                sheet.styles =
                    tovik::loadTextStyles(sheet.name, platform::BaseDirectory::resources);
                for (const std::string& line : log.lines()) {
                    if (isProblemLine(line)) {
                        problem("style sheet '" + sheet.name + "': " + line);
                    }
                }
            }
            for (const char* name : requiredStyles) {
                if (!sheet.styles.count(name)) {
                    problem("style sheet '" + sheet.name + "': no style '" + name + "'");
                }
            }
            for (const auto& [name, style] : sheet.styles) {
                if (style.size() > fontField && !style[fontField].empty() &&
                    !platform::fileExists(resourcePath("fonts/" + style[fontField]))) {
                    problem("style sheet '" + sheet.name + "': style '" + name + "' names font '" +
                            style[fontField] + "', not in fonts/");
                }
            }
            sheets_.push_back(std::move(sheet));
        }
    }

    // The engine reads its font metrics once, before the first layout.
    void loadLayoutEngine() {
        platform::LogCapture log;
        engine_.load();
        for (const std::string& line : log.lines()) {
            if (isProblemLine(line)) {
                problem("layout engine: " + line);
            }
        }
    }

    // The info screen's text in both languages, laid out as the info screen does.
    void checkInfoContent() {
        const Settings& s = settings_;
        for (const char* language : languages) {
            const std::string where = std::string("info (") + language + "): ";
            const std::string text = strings_.text("infoContent", language);
            if (text.empty()) {
                problem(where + "no infoContent");
                continue;
            }
            quillet::Options options;
            options.width = s.contentWidthWithoutPadding - 4 * s.contentPadding;
            options.font = s.fontMed;
            options.color =
                std::vector<double>{palette::infoText.r, palette::infoText.g, palette::infoText.b};
            options.minCharCount = 10;
            options.minWordLen = 2;
            for (const std::string& line : layoutWarnings(fixUpContent(text), options)) {
                problem(where + "infoContent: " + line);
            }
            for (const std::string& href : hrefsIn(text, where + "infoContent: ")) {
                if (!isOpenableAddress(href)) {
                    problem(where + "link '" + href +
                            "' in infoContent is not an http(s) or "
                            "mailto address");
                }
            }
        }
    }

    void checkLanguage(const std::string& language) {
        const std::string name = contentFileFor(language);
        const platform::FileContent file = platform::readWholeFile(resourcePath(name));
        if (!file.ok) {
            problem("content (" + language + "): " + name + " cannot be read: " + file.error);
            return;
        }
        platform::LogCapture quiet;
        const auto document = platform::parseXml(file.content);
        if (!document) {
            problem("content (" + language + "): " + name + " is not well-formed XML");
            return;
        }
        const auto* days = xmlNodes(*document, "advent");
        if (!days) {
            problem("content (" + language + "): " + name + " has no advent element");
            return;
        }
        const Calendar& calendar = settings_.calendar;
        if (days->size() != size_t(calendar.days)) {
            problem("content (" + language + "): " + name + " has " + std::to_string(days->size()) +
                    " records, the calendar " + std::to_string(calendar.days) + " days");
        }
        for (int dayNo = 1; dayNo <= calendar.days; ++dayNo) {
            ++report_.daysChecked;
            day_ = "day " + std::to_string(dayNo) + " (" + language + "): ";
            checkDay(*days, dayNo, language);
        }
    }

    // The calendar runs from a Sunday to Easter Sunday.
    void checkCalendar(const Calendar& calendar) {
        const tovik::CivilDate first = calendar.firstDay;
        if (tovik::weekdayOf(first) != 0) {
            problem("calendar: first day " + tovik::isoDate(first) + " is a " +
                    strings_.entry("weekdays", tovik::weekdayOf(first) + 1, "en") +
                    ", not a Sunday");
        }
        const tovik::CivilDate last = calendar.lastDay();
        const tovik::CivilDate easter = tovik::easterSunday(last.year);
        if (last != easter) {
            problem("calendar: last day, day " + std::to_string(calendar.days) + " (" +
                    tovik::isoDate(last) + "), is not Easter Sunday (" + tovik::isoDate(easter) +
                    ")");
        }
    }

  private:
    void problem(const std::string& line) { report_.problems.push_back(line); }

    std::vector<std::string> listOf(const char* key, const std::string& language) const {
        std::vector<std::string> list;
        const nlohmann::json& record = strings_.record();
        if (record.contains(key) && record[key].contains(language)) {
            for (const auto& entry : record[key][language]) {
                list.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
            }
        }
        return list;
    }

    // The weekdays and dates the record writes are the day's own.
    void checkDates(const DayRecord& record, int dayNo, const std::string& language) {
        const tovik::CivilDate date = settings_.calendar.dateOf(dayNo);
        const std::string iso = tovik::isoDate(date);
        const std::vector<std::string> weekdays = listOf("weekdays", language);
        const int weekday = tovik::weekdayOf(date);
        const std::string dayName = size_t(weekday) < weekdays.size() ? weekdays[weekday] : "";
        const std::pair<const char*, const std::optional<std::string>*> texts[] = {
            {"subheading", &record.subHeading}, {"e-mail subject", &record.emailSubject}};
        for (const auto& [what, text] : texts) {
            if (!*text) {
                continue;
            }
            // The first weekday named is the day's ("Thursday after Ash Wednesday").
            const std::vector<int> named = weekdaysNamed(**text, weekdays);
            if (!named.empty() && named.front() != weekday) {
                dayProblem(std::string(what) + " names '" + weekdays[size_t(named.front())] +
                           "' but the day's date, " + iso + ", is a " + dayName);
            }
            for (const WrittenDate& written :
                 datesWritten(**text, listOf("monthNames", language),
                              strings_.text("firstOfMonth", language))) {
                if (written.day != date.day || written.month != date.month) {
                    dayProblem(std::string(what) + " writes '" + written.words +
                               "' but the day's date is " + iso);
                }
            }
        }
        if (record.linkToScripture) {
            for (const tovik::CivilDate& linked : datesInAddress(*record.linkToScripture)) {
                if (linked != date) {
                    dayProblem("reading link's date " + tovik::isoDate(linked) +
                               " is not the day's, " + iso);
                }
            }
        }
    }
    void dayProblem(const std::string& what) { problem(day_ + what); }

    void checkDay(const std::vector<platform::XmlNode>& days, int dayNo,
                  const std::string& language) {
        DayRecord record;
        if (size_t(dayNo) > days.size()) {
            dayProblem("no record");
        } else if (days[size_t(dayNo) - 1].name != "article") {
            dayProblem("record is named '" + days[size_t(dayNo) - 1].name + "', not 'article'");
        } else {
            record = readDayRecord(days[size_t(dayNo) - 1]);
            checkRecord(record, dayNo, language);
        }
        checkArticle(articleFileFor(dayNo, language), record, language);
    }

    void checkRecord(const DayRecord& record, int dayNo, const std::string& language) {
        if (!record.week) {
            dayProblem("week missing");
        } else if (const auto week = record.weekNumber(); !week || *week > 7) {
            dayProblem("week '" + *record.week + "' is not a number from 0 to 7");
        }
        checkPhoto(record.photo);
        checkFacebook(record, dayNo, language);
        checkDates(record, dayNo, language);
        if (record.linkToScripture && !isWebAddress(*record.linkToScripture)) {
            dayProblem("reading link '" + *record.linkToScripture + "' is not an http(s) address");
        }
        // The day page, its gospel tab and the shares show every one of these.
        const std::pair<const char*, const std::optional<std::string>*> texts[] = {
            {"heading", &record.heading},
            {"subheading", &record.subHeading},
            {"gospelreading", &record.gospelReading},
            {"linktoscripture", &record.linkToScripture},
            {"photocaption", &record.photoCaption},
            {"photocredit", &record.photoCredit},
            {"twitter", &record.twitterMessage},
            {"emailcontent", &record.emailMessage},
            {"emailsubject", &record.emailSubject},
            {"donatesticker", &record.sticker},
        };
        for (const auto& [element, value] : texts) {
            if (!*value) {
                dayProblem(std::string("no ") + element);
            }
        }
        if (record.sticker && !isAmount(*record.sticker)) {
            dayProblem("sticker '" + *record.sticker + "' is not an amount");
        }
    }

    void checkPhoto(const std::optional<std::string>& photo) {
        if (!photo) {
            dayProblem("no photo");
            return;
        }
        const std::string path = resourcePath("featured-images/" + *photo);
        if (!platform::fileExists(path)) {
            dayProblem("photo '" + *photo + "' not found");
            return;
        }
        double width = 0;
        double height = 0;
        platform::LogCapture quiet;
        if (!platform::imageNaturalSize(path, width, height) || width <= 0 || height <= 0) {
            dayProblem("photo '" + *photo + "' cannot be loaded");
            return;
        }
        // The day page draws the photo at 3:2 whatever its own shape.
        if (std::abs(width / height - 1.5) > 0.015) {
            dayProblem("photo '" + *photo + "' is " + formatSize(width) + " x " +
                       formatSize(height) + ", not 3:2");
        }
    }

    void checkFacebook(const DayRecord& record, int dayNo, const std::string& language) {
        const platform::LocalDate date = getDayDate(settings_, dayNo);
        const std::string day = std::to_string(date.day);
        const std::string month = strings_.entry("monthKeys", date.month, language);
        if (record.facebookMessage != day) {
            dayProblem("Facebook day '" + record.facebookMessage.value_or("") +
                       "' is not the day's date (" + day + ")");
        }
        if (record.facebookTitle != month) {
            dayProblem("Facebook title '" + record.facebookTitle.value_or("") +
                       "' is not the day's month (" + month + ")");
        }
        if (!strings_.facebookURL(language, month, date.day)) {
            dayProblem("no Facebook page for " + month + " " + day);
        }
    }

    // The article as the day page lays it out: with the readings link and the photo credit,
    // cleaned up, through the engine with each platform's style sheet.
    void checkArticle(const std::string& name, const DayRecord& record,
                      const std::string& language) {
        const platform::FileContent file = platform::readWholeFile(resourcePath(name));
        if (!file.ok) {
            dayProblem("article '" + name + "' not found");
            return;
        }
        if (file.content.find_first_not_of(" \t\r\n") == std::string::npos) {
            dayProblem("article '" + name + "' is empty");
            return;
        }
        for (const std::string& href : hrefsIn(file.content, day_ + "article '" + name + "': ")) {
            if (!isOpenableAddress(href)) {
                dayProblem("link '" + href + "' in '" + name +
                           "' is not an http(s) or mailto address");
            }
        }
        const Settings& s = settings_;
        quillet::Options options;
        options.width = s.cw - 6 * s.contentPadding;
        options.maxHeight = 0;
        options.color = std::vector<double>{palette::articleGrey.r, palette::articleGrey.g,
                                            palette::articleGrey.b, 255};
        for (const std::string& line :
             layoutWarnings(fixUpContent(dayPageText(file.content, record, language)), options)) {
            dayProblem("article '" + name + "' layout: " + line);
        }
    }

    // The `href`s of a text, with the parser's own warnings reported under `where`.
    std::vector<std::string> hrefsIn(const std::string& text, const std::string& where) {
        platform::LogCapture log;
        const quillet::html::Element tree = quillet::html::parsestr(text);
        for (const std::string& line : log.lines()) {
            if (isProblemLine(line)) {
                problem(where + line);
            }
        }
        std::vector<std::string> hrefs;
        collectHrefs(tree, hrefs);
        return hrefs;
    }

    // What the engine warns of while laying out an HTML text with each style sheet. A warning
    // every sheet gives is told once; one only some sheets give names them.
    std::vector<std::string> layoutWarnings(const std::string& text, quillet::Options options) {
        options.text = text;
        options.isHTML = true;
        options.useHTMLSpacing = true;
        options.cacheToDB = false;
        std::map<std::string, std::vector<std::string>> sheetsByWarning;
        std::vector<std::string> order;
        for (const StyleSheet& sheet : sheets_) {
            options.textstyles = &sheet.styles;
            platform::LogCapture log;
            engine_.autoWrappedText(options);
            for (const std::string& line : log.lines()) {
                auto& sheets = sheetsByWarning[line];
                if (isProblemLine(line) && (sheets.empty() || sheets.back() != sheet.name)) {
                    if (sheets.empty()) {
                        order.push_back(line);
                    }
                    sheets.push_back(sheet.name);
                }
            }
        }
        std::vector<std::string> warnings;
        for (const std::string& line : order) {
            const auto& sheets = sheetsByWarning[line];
            if (sheets.size() == sheets_.size()) {
                warnings.push_back(line);
                continue;
            }
            std::string names;
            for (const std::string& name : sheets) {
                names += (names.empty() ? "" : ", ") + name;
            }
            warnings.push_back(line + " (with " + names + ")");
        }
        return warnings;
    }

    ContentReport& report_;
    const Settings& settings_;
    const Strings& strings_;
    std::vector<StyleSheet> sheets_;
    quillet::Engine engine_;
    std::string day_;
};

} // namespace

ContentReport checkContent() {
    ContentReport report;
    Settings settings; // the calendar of the resources, read below, and the default layout
    {
        platform::LogCapture log;
        settings.calendar = loadCalendar();
        for (const std::string& line : log.lines()) {
            if (isProblemLine(line)) {
                report.problems.push_back("calendar: " + line);
            }
        }
    }
    const platform::FileContent stringsFile =
        platform::readWholeFile(resourcePath(stringsFileName));
    Strings strings(settings.language);
    platform::LogCapture quiet;
    if (!stringsFile.ok || !strings.load(stringsFile.content, settings.calendar, buildSettings())) {
        report.problems.push_back(std::string("strings: ") + stringsFileName +
                                  " cannot be read as the strings record");
        return report;
    }
    Checker checker(report, settings, strings);
    checker.checkCalendar(settings.calendar);
    checker.checkStyleSheets();
    checker.loadLayoutEngine();
    for (const char* language : languages) {
        checker.checkLanguage(language);
    }
    checker.checkInfoContent();
    return report;
}

} // namespace app
