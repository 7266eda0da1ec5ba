#include "app/content_check.h"

#include "app/build_settings.h"
#include "app/content.h"
#include "app/global.h"
#include "app/strings.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/log.h"
#include "quillet/html.h"

#include <functional>

namespace app {

namespace {

constexpr const char* languages[] = {"fr", "en"};

std::string resourcePath(const std::string& name) {
    return platform::pathForFile(name, platform::BaseDirectory::resources).value_or(name);
}

bool startsWith(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

bool isWebAddress(const std::string& address) {
    for (const char* scheme : {"https://", "http://"}) {
        if (startsWith(address, scheme) && address.size() > std::string(scheme).size()) {
            return true;
        }
    }
    return false;
}

bool isLinkAddress(const std::string& address) {
    return isWebAddress(address) || (startsWith(address, "mailto:") && address.size() > 7);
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
    Checker(ContentReport& report, const Strings& strings) : report_(report), strings_(strings) {}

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
        for (int dayNo = 1; dayNo <= settings().daysInCalendar; ++dayNo) {
            ++report_.daysChecked;
            day_ = "day " + std::to_string(dayNo) + " (" + language + "): ";
            checkDay(*days, dayNo, language);
        }
    }

  private:
    void problem(const std::string& line) { report_.problems.push_back(line); }
    void dayProblem(const std::string& what) { problem(day_ + what); }

    void checkDay(const std::vector<platform::XmlNode>& days, int dayNo,
                  const std::string& language) {
        if (size_t(dayNo) > days.size()) {
            dayProblem("no record");
        } else if (days[size_t(dayNo) - 1].name != "article") {
            dayProblem("record is named '" + days[size_t(dayNo) - 1].name + "', not 'article'");
        } else {
            checkRecord(readDayRecord(days[size_t(dayNo) - 1]), dayNo, language);
        }
        checkArticle(articleFileFor(dayNo, language));
    }

    void checkRecord(const DayRecord& record, int dayNo, const std::string& language) {
        if (!record.week) {
            dayProblem("week missing");
        } else if (const auto week = record.weekNumber(); !week || *week > 7) {
            dayProblem("week '" + *record.week + "' is not a number from 0 to 7");
        }
        checkPhoto(record.photo);
        checkFacebook(record, dayNo, language);
        if (record.linkToScripture && !isWebAddress(*record.linkToScripture)) {
            dayProblem("reading link '" + *record.linkToScripture + "' is not an http(s) address");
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
        }
    }

    void checkFacebook(const DayRecord& record, int dayNo, const std::string& language) {
        const platform::LocalDate date = getDayDate(dayNo);
        const std::string day = std::to_string(date.day);
        const std::string month = strings_.entry("months", date.month, language);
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

    void checkArticle(const std::string& name) {
        const platform::FileContent file = platform::readWholeFile(resourcePath(name));
        if (!file.ok) {
            dayProblem("article '" + name + "' not found");
            return;
        }
        if (file.content.find_first_not_of(" \t\r\n") == std::string::npos) {
            dayProblem("article '" + name + "' is empty");
            return;
        }
        platform::LogCapture log;
        const quillet::html::Element tree = quillet::html::parsestr(file.content);
        for (const std::string& line : log.lines()) {
            if (startsWith(line, "WARNING") || startsWith(line, "ERROR")) {
                dayProblem("article '" + name + "': " + line);
            }
        }
        std::vector<std::string> hrefs;
        collectHrefs(tree, hrefs);
        for (const std::string& href : hrefs) {
            if (!isLinkAddress(href)) {
                dayProblem("link '" + href + "' in '" + name +
                           "' is not an http(s) or mailto address");
            }
        }
    }

    ContentReport& report_;
    const Strings& strings_;
    std::string day_;
};

} // namespace

ContentReport checkContent() {
    ContentReport report;
    const platform::FileContent stringsFile =
        platform::readWholeFile(resourcePath(stringsFileName));
    Strings strings;
    platform::LogCapture quiet;
    if (!stringsFile.ok || !strings.load(stringsFile.content, buildSettings())) {
        report.problems.push_back(std::string("strings: ") + stringsFileName +
                                  " cannot be read as the strings record");
        return report;
    }
    Checker checker(report, strings);
    for (const char* language : languages) {
        checker.checkLanguage(language);
    }
    return report;
}

} // namespace app
