// Expectations: the scene and history on show, the log, the addresses and share pop-ups handed to
// the system, the open alerts, the documents files, the visible texts, the frame's pixels, the
// reader's settings and the scheduled local reminders.
#include "app/app_context.h"
#include "app/navigation.h"
#include "app/reader_settings.h"
#include "cli/drive_commands.h"
#include "cli/drive_seen.h"
#include "cli/drive_session.h"
#include "cli/drive_words.h"
#include "platform/accessibility.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/system_ui.h"
#include "platform/wallclock.h"
#include "tovik/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli::drive {

namespace {

// Puts both halves in as given, so callers quote the parts that come from a script or the app. The
// string turns into a non-empty Failure, which ends the session at this line.
Failure fail(const std::string& expected, const std::string& found) {
    return "expected " + expected + ", found " + found;
}

// The expected text: everything after "expect KIND".
std::string expected(const ScriptLine& line) {
    // The rest of the line starts with the kind, so one word is dropped: "scene Today" leaves
    // "Today".
    return afterWords(line.rest, 1);
}

// Quotes and joins at most `limit` items to keep a failure readable: 41 items give the first 40
// and then ", ...". An empty list reads "nothing".
std::string listed(const std::vector<std::string>& items, size_t limit = 40) {
    std::string out;
    for (size_t i = 0; i < items.size() && i < limit; ++i) {
        out += (i ? ", " : "") + quoted(items[i]);
    }
    if (items.size() > limit) {
        out += ", ...";
    }
    return out.empty() ? "nothing" : out;
}

// Writes the history as one line in the order of backHistory, with the day number after a colon
// where an entry has one: an entry A, then B with dayNo 5, gives "A,B:5". No space follows a
// comma, and expectHistory compares the whole line, so a script must write it the same way.
std::string historyText(const app::AppContext& app) {
    std::string out;
    for (const app::BackHistoryEntry& entry : app.backHistory) {
        out += (out.empty() ? "" : ",") + entry.name;
        if (entry.meta.contains("dayNo")) {
            out += ":" + tovik::dumpJson(entry.meta["dayNo"]);
        }
    }
    return out;
}

// Collects the texts of the objects seen within the content area, from 0,0 to cw,ch, which is the
// same area tapName searches. Objects for which textOf gives nothing are left out.
std::vector<std::string> visibleTexts(Driver& d) {
    const platform::DisplayMetrics& m = d.host().runtime().metrics();
    std::vector<std::string> texts;
    for (const Seen& s : seenObjects(d.host().runtime().stage(), {0, 0, m.cw, m.ch, false})) {
        if (auto text = textOf(s.object)) {
            texts.push_back(*text);
        }
    }
    return texts;
}

// Uses the order of the script's own line, role and then name, so a failure can be compared with
// the expectation word by word.
std::string readerLine(const platform::ReaderElement& e) {
    return std::string(platform::roleName(e.role)) + " " + quoted(e.name);
}

} // namespace

// Passes at the first element whose role and name both match exactly. The name is all that follows
// the role, so it may hold spaces. Elements passed on the way are gathered in `read`, so by the
// time nothing has matched the message can list everything a reader reads.
Failure expectAccessible(Driver& d, const ScriptLine& line) {
    const std::string& role = line.args[1];
    const std::string name = afterWords(line.rest, 2);
    std::string read;
    for (const platform::ReaderElement& e : platform::readerElements(d.host().runtime().stage())) {
        if (e.name == name && platform::roleName(e.role) == role) {
            return std::nullopt;
        }
        read += (read.empty() ? "" : ", ") + readerLine(e);
    }
    return fail(role + " " + quoted(name) + " among what a reader reads",
                read.empty() ? std::string("nothing") : read);
}

// Tests the role as the script is read, so a misspelt one is reported as a malformed line and not
// as an element missing from the screen.
std::string checkAccessible(const ScriptLine& line) {
    return platform::roleNamed(line.args[1]) ? ""
                                             : "expect accessible ROLE NAME: ROLE is button, "
                                               "link, tab, text-field, cell, text or image";
}

// The scene's name must match whole; part of it is not enough.
Failure expectScene(Driver& driver, const ScriptLine& line) {
    const std::string scene = app::currentSceneName(driver.app());
    return scene == expected(line) ? std::nullopt : fail(expected(line), quoted(scene));
}

Failure expectHistory(Driver& driver, const ScriptLine& line) {
    const std::string history = historyText(driver.app());
    return history == expected(line) ? std::nullopt : fail(quoted(expected(line)), quoted(history));
}

// Serves a kind and its opposite: "log" wants a line containing the text, and any other kind wants
// none. One matching line anywhere in what the driver has logged decides it, however long ago it
// was written.
Failure expectLog(Driver& d, const ScriptLine& line) {
    const std::string text = expected(line);
    const bool wanted = line.args[0] == "log";
    bool found = false;
    for (const std::string& l : d.loggedLines()) {
        found = found || l.find(text) != std::string::npos;
    }
    // Equal means the expectation holds both ways: found and wanted, or neither.
    if (found == wanted) {
        return std::nullopt;
    }
    return wanted ? fail("a log line containing " + quoted(text), "none")
                  : fail("no log line containing " + quoted(text), "one");
}

// Looks at the last opened address only, so an expectation about an earlier one must come before
// the action that opens the next. Part of the address is enough.
Failure expectOpened(Driver&, const ScriptLine& line) {
    const std::string text = expected(line);
    const auto last = platform::lastOpenedUrl();
    if (last && last->find(text) != std::string::npos) {
        return std::nullopt;
    }
    return fail("an opened address containing " + quoted(text),
                last ? quoted(*last) : "none opened");
}

// Judges the most recent share alone. With no share at all both kinds fail, "share-link" included:
// it asks for a share without a link, not for the absence of a share.
Failure expectShare(Driver&, const ScriptLine& line) {
    const auto& shares = platform::shares();
    if (shares.empty()) {
        return fail("a share pop-up", "none");
    }
    const platform::ShareRequest& last = shares.back();
    const std::string found = last.service + " " + quoted(last.message) + " link " +
                              (last.link ? quoted(*last.link) : "none");
    if (line.args[0] == "share-link") {
        return last.link ? fail("no link", found) : std::nullopt;
    }
    // Drops the kind and the service, leaving the text to look for. It may stand in the message or
    // in the link.
    const std::string needle = afterWords(line.rest, 2);
    const bool holds = last.message.find(needle) != std::string::npos ||
                       (last.link && last.link->find(needle) != std::string::npos);
    if (last.service == "facebook" && holds) {
        return std::nullopt;
    }
    return fail("facebook with " + quoted(needle), found);
}

// Only one service is accepted here, which is why expectShare compares with the fixed name and
// does not read the word again.
std::string checkShare(const ScriptLine& line) {
    return line.args[1] == "facebook" ? "" : "expect share facebook TEXT";
}

// "none" is the only word allowed, so expectShare can take the kind alone to mean that no link is
// wanted.
std::string checkShareLink(const ScriptLine& line) {
    return line.args[1] == "none" ? "" : "expect share-link none";
}

// "no-alert" needs every alert closed. Otherwise any open alert with exactly this title will do,
// not just the last one, which is the one alertButton answers.
Failure expectAlert(Driver&, const ScriptLine& line) {
    std::vector<std::string> titles;
    for (const platform::Alert& a : platform::openAlerts()) {
        titles.push_back(a.title);
    }
    if (line.args[0] == "no-alert") {
        return titles.empty() ? std::nullopt : fail("no open alert", listed(titles));
    }
    for (const std::string& t : titles) {
        if (t == expected(line)) {
            return std::nullopt;
        }
    }
    return fail("an open alert " + quoted(expected(line)), listed(titles));
}

Failure expectFile(Driver&, const ScriptLine& line) {
    // The dereference needs a name that documentsName accepts; checkExpectedFile makes that test
    // when the script is read.
    const std::string name = *documentsName(line.args[1]);
    const auto path = platform::pathForFile(name, platform::BaseDirectory::documents);
    const platform::FileContent content =
        path ? platform::readWholeFile(*path) : platform::FileContent{};
    // What counts is whether the read succeeded: "no-file" holds when it did not, and fails with
    // the content when it did.
    if (line.args[0] == "no-file") {
        return content.ok ? fail("no file", quoted(content.content)) : std::nullopt;
    }
    // The script's text is unescaped before it is compared with the whole content, so a newline at
    // the end of the file has to be part of the expected text.
    const std::string text = unescaped(afterWords(line.rest, 2));
    if (content.ok && content.content == text) {
        return std::nullopt;
    }
    return fail(quoted(text), content.ok ? quoted(content.content) : "no file");
}

std::string checkExpectedFile(const ScriptLine& line) {
    return documentsName(line.args[1]) ? "" : "a file is named documents/NAME";
}

// One function for several kinds, told apart by their spelling: "contains" anywhere in the kind
// accepts part of a text, and a leading "no-" turns the expectation round. Without "contains" a
// visible text must be equal to the expected one.
Failure expectText(Driver& d, const ScriptLine& line) {
    const std::string& kind = line.args[0];
    const std::string text = expected(line);
    const bool contains = kind.find("contains") != std::string::npos;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    const bool wanted = kind.rfind("no-", 0) != 0;
    const std::vector<std::string> texts = visibleTexts(d);
    bool found = false;
    for (const std::string& t : texts) {
        found = found || (contains ? t.find(text) != std::string::npos : t == text);
    }
    if (found == wanted) {
        return std::nullopt;
    }
    return fail(std::string(wanted ? "a" : "no") + " visible text " +
                    (contains ? "containing " : "") + quoted(text),
                "the visible texts " + listed(texts));
}

// Takes X Y R G B and an optional tolerance, 8 if left out. The position is in content units and
// the frame is rendered at two pixels per unit, so X 10.3 becomes 20.6 and reads pixel column 20.
// A new frame is rendered for each such line.
Failure expectPixel(Driver& d, const ScriptLine& line) {
    const auto& a = line.args;
    const double x = number(a[1]);
    const double y = number(a[2]);
    const double tolerance = a.size() > 6 ? number(a[6]) : 8;
    constexpr double scale = 2;
    const platform::Frame frame = d.host().render(scale);
    const platform::Color c = frame.pixel(int(std::floor(x * scale)), int(std::floor(y * scale)));
    // Channels run from 0 to 1 and are rounded to the nearest of 0 to 255: 0.5 gives 127.5 and so
    // 128.
    const int found[3] = {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                          int(std::lround(c.b * 255))};
    bool close = true;
    for (int i = 0; i < 3; ++i) {
        // Each channel must be within the tolerance by itself, limits included: an expected 100
        // with tolerance 8 accepts 92 to 108.
        close = close && std::abs(found[i] - number(a[3 + i])) <= tolerance;
    }
    if (close) {
        return std::nullopt;
    }
    return fail(a[3] + " " + a[4] + " " + a[5], std::to_string(found[0]) + " " +
                                                    std::to_string(found[1]) + " " +
                                                    std::to_string(found[2]));
}

// Compares texts, so the value must be spelled as readerSettingValue writes it.
Failure expectSetting(Driver& driver, const ScriptLine& line) {
    const std::string& name = line.args[1];
    const std::string found = app::readerSettingValue(driver.app().reader, name);
    return found == line.args[2] ? std::nullopt : fail(name + " " + line.args[2], found);
}

std::string checkSetting(const ScriptLine& line) {
    const auto& names = app::readerSettingNames();
    if (std::find(names.begin(), names.end(), line.args[1]) == names.end()) {
        return "expect setting: no setting named " + line.args[1];
    }
    // The value is tried on a throwaway object: the setter itself decides what is valid, and the
    // app's settings stay untouched.
    app::ReaderSettings probe;
    return app::setReaderSetting(probe, line.args[1], line.args[2])
               ? ""
               : "expect setting: " + line.args[1] + " takes no value " + line.args[2];
}

// Gives 16 characters with leading zeros, such as "2024-03-05T07:09", the shape checkReminders
// asks for. Seconds are dropped, so a reminder matches anywhere within its minute.
std::string localMomentText(double seconds) {
    const platform::LocalDate d = platform::localFromSeconds(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d", d.year, d.month, d.day, d.hour,
                  d.minute);
    return buffer;
}

Failure expectReminders(Driver& d, const ScriptLine& line) {
    const std::vector<platform::LocalReminder> scheduled = d.host().runtime().reminders().list();
    const std::string count = std::to_string(scheduled.size());
    const std::string first = scheduled.empty() ? "none" : localMomentText(scheduled[0].moment);
    const std::string found = count + " first " + first;
    // The script's number goes through an integer and back to text, so "02" is compared as "2".
    if (count != std::to_string(static_cast<long long>(number(line.args[1])))) {
        return fail(line.args[1] + " reminders", found);
    }
    // The moment is optional. It is compared with the first reminder of the list, or with "none"
    // when the list is empty, which no moment of the checked shape can equal.
    if (line.args.size() > 2 && line.args[2] != first) {
        return fail(line.args[1] + " reminders, the first at " + line.args[2], found);
    }
    return std::nullopt;
}

std::string checkReminders(const ScriptLine& line) {
    if (line.args.size() < 3) {
        return "";
    }
    const std::string& m = line.args[2];
    // The length is tested first, which keeps the four index reads inside the text. Only the
    // length and the separators are checked.
    const bool shaped =
        m.size() == 16 && m[4] == '-' && m[7] == '-' && m[10] == 'T' && m[13] == ':';
    return shaped ? "" : "expect reminders N [YYYY-MM-DDTHH:MM]";
}

} // namespace cli::drive
