#include "app/content.h"

#include "app/global.h"
#include "app/palette.h"
#include "platform/files.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

bool isFrench(const std::string& language) {
    return language.compare(0, 2, "fr") == 0;
}

} // namespace

std::string dayPageText(const std::string& article, const DayRecord& record,
                        const std::string& language) {
    const bool french = isFrench(language);
    std::string text = article;
    if (record.linkToScripture) {
        text += "<p><a href='" + *record.linkToScripture + "'>" +
                (french ? "Lectures du jour" : "Today’s Daily Readings") + "</a></p>";
    }
    if (record.photoCredit) {
        // French sets a space before the colon; English does not.
        text += std::string("<p class='caption'>") + (french ? "Photo : " : "Photo: ") +
                *record.photoCredit + "</p>";
    }
    return text;
}

DayRecord readDayRecord(const platform::XmlNode& article) {
    DayRecord r;
    r.week = xmlValue(article, "week");
    r.heading = xmlValue(article, "heading");
    r.subHeading = xmlValue(article, "subheading");
    r.gospelReading = xmlValue(article, "gospelreading");
    r.linkToScripture = xmlValue(article, "linktoscripture");
    r.photo = xmlValue(article, "photo");
    r.photoCaption = xmlValue(article, "photocaption");
    r.photoCredit = xmlValue(article, "photocredit");
    r.facebookMessage = xmlValue(article, "facebook");
    r.facebookTitle = xmlValue(article, "facebooktitle");
    r.twitterMessage = xmlValue(article, "twitter");
    r.emailMessage = xmlValue(article, "emailcontent");
    r.emailSubject = xmlValue(article, "emailsubject");
    r.sticker = xmlValue(article, "donatesticker");
    return r;
}

namespace {

// The calendar's last day at hour:minute.
platform::LocalDate endDateAt(const Settings& s, int hour, int minute) {
    const tovik::CivilDate last = s.calendar.lastDay();
    platform::LocalDate d;
    d.year = last.year;
    d.month = last.month;
    d.day = last.day;
    d.hour = hour;
    d.minute = minute;
    return d;
}

} // namespace

const std::vector<platform::XmlNode>* xmlNodes(const platform::XmlNode& node,
                                               const std::string& name) {
    const platform::XmlNode* found = node.child(name);
    return found ? &found->children : nullptr;
}

std::optional<std::string> xmlValue(const platform::XmlNode& node, const std::string& name) {
    const platform::XmlNode* found = node.child(name);
    return found ? found->value : std::nullopt;
}

std::optional<int> DayRecord::weekNumber() const {
    if (!week || week->empty() || week->size() > 9) {
        return std::nullopt;
    }
    int n = 0;
    for (char c : *week) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string contentFileFor(const std::string& language) {
    return isFrench(language) ? "content/content.xml" : "content/contentEN.xml";
}

std::string articleFileFor(int dayNo, const std::string& language) {
    return "content/text/" + std::to_string(dayNo) + (isFrench(language) ? "-0.txt" : "-1.txt");
}

std::optional<DayRecord> dayRecordAt(const platform::XmlNode& document, int dayNo) {
    const auto* days = xmlNodes(document, "advent");
    if (!days || dayNo < 1 || size_t(dayNo) > days->size()) {
        return std::nullopt;
    }
    const platform::XmlNode& day = (*days)[size_t(dayNo) - 1];
    if (day.name != "article") {
        return std::nullopt;
    }
    return readDayRecord(day);
}

bool loadContent(int dayNo, const std::string& language, DayRecord& record) {
    const std::string name = contentFileFor(language);
    const auto path = platform::pathForFile(name, platform::BaseDirectory::resources);
    const platform::FileContent file = platform::readWholeFile(path.value_or(name));
    if (!file.ok) {
        platform::log("ERROR: loadContent: " + file.error);
        return false;
    }
    const auto document = platform::parseXml(file.content);
    if (!document) {
        return false;
    }
    auto found = dayRecordAt(*document, dayNo);
    if (!found) {
        return false;
    }
    record = std::move(*found);
    return true;
}

platform::LocalDate getDayDate(const Settings& s, int dayNo) {
    const double endNoon = platform::secondsFromLocal(endDateAt(s, 12, 0));
    return platform::localFromSeconds(endNoon - double(s.calendar.days - dayNo) * s.secondsInDay);
}

std::optional<int> dayNoAt(const Settings& s, double now) {
    const double firstDayStart = platform::secondsFromLocal(endDateAt(s, 0, 0)) -
                                 double(s.calendar.days - 1) * s.secondsInDay;
    const double lastDayEnd = platform::secondsFromLocal(endDateAt(s, 23, 59));
    if (!(firstDayStart < now && now < lastDayEnd)) {
        return std::nullopt;
    }
    // Where the clocks go back during the calendar the last day is an hour longer than
    // 86,400 seconds; its last hour still belongs to it.
    const int dayNo = int(std::ceil((now - firstDayStart) / s.secondsInDay));
    return std::min(dayNo, s.calendar.days);
}

std::optional<int> getTodayDayNo(const Settings& s) {
    return dayNoAt(s, platform::now());
}

quillet::Options articleLayoutOptions(const std::string& text, double width,
                                      const tovik::TextStyles* styles) {
    quillet::Options options;
    options.text = text;
    options.width = width;
    options.maxHeight = 0;
    options.isHTML = true;
    options.color = std::vector<double>{palette::articleGrey.r, palette::articleGrey.g,
                                        palette::articleGrey.b, 255};
    options.hyperlinkTextColor = palette::linkColour();
    options.useHTMLSpacing = true;
    options.cacheToDB = false;
    options.textstyles = styles;
    return options;
}

bool calendarEndedAt(const Settings& s, double seconds) {
    return seconds >= platform::secondsFromLocal(endDateAt(s, 23, 59));
}

} // namespace app
