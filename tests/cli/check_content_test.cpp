/*
 * Runs the real `lentcal check-content` command on folders of content and compares its exit code
 * and printed lines with what each planted fault should cause. The fixture gives each test a copy
 * of the shipped resources to damage; small helpers edit one record or rewrite one file, and
 * `checkContent` then runs the command and splits its output. A run gives status 0 and one summary
 * line when nothing is wrong, and status 1 with the problems ahead of the summary otherwise. Edits
 * stay in the copy between runs, so a test that runs the command several times restores a file
 * before the next case.
 */
#include "cli/command_run.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What one run gave: the exit code, -1 if the command did not exit normally, and standard output
// cut into lines without their line ends.
struct CheckRun {
    int status = -1;
    std::vector<std::string> lines;
};

CheckRun checkContent(const fs::path& resources) {
    CheckRun result;
    // The quotes keep a path with spaces together as one shell argument.
    const CommandResult run = runLentcal("check-content --resources '" + resources.string() + "'");
    result.status = run.status;
    const std::string& out = run.out;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        result.lines.push_back(line);
    }
    return result;
}

std::string readText(const fs::path& path) {
    return platform::readWholeFile(path.string()).content;
}

void writeText(const fs::path& path, const std::string& text) {
    platform::writeWholeFile(path.string(), text);
}

// Replaces `from` with `to` inside the N-th <article> of a content file.
void editArticle(const fs::path& file, int dayNo, const std::string& from, const std::string& to) {
    std::string xml = readText(file);
    size_t at = 0;
    // Starting one past the last match moves on to the next record, so three passes stop at the
    // third "<article>", which is day 3. The number counts tags, not dates, and a renamed tag is
    // no longer counted.
    for (int i = 0; i < dayNo; ++i) {
        at = xml.find("<article>", at + 1);
        // A fatal assertion in a helper leaves only the helper. The calling test is marked as
        // failed but goes on, with this edit not made.
        ASSERT_NE(at, std::string::npos) << "day " << dayNo;
    }
    const size_t end = xml.find("</article>", at);
    // The search starts on the opening tag and may end on the closing one, so both tags can
    // themselves be replaced. Only the first match in the record changes; a match in a later
    // record is refused, since it would plant the fault on the wrong day.
    const size_t found = xml.find(from, at);
    ASSERT_TRUE(found != std::string::npos && found <= end) << from << " in day " << dayNo;
    xml.replace(found, from.size(), to);
    writeText(file, xml);
}

// Each test gets a fresh copy, because the tests delete and overwrite files that the shipped
// resources must keep.
class CheckContent : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok()) << folder.error();
        const fs::path shipped = LENTCAL_RESOURCES_DIR;
        // Inside the loop `folder` is a directory name and hides the member of the same name.
        for (const char* folder : {"content", "featured-images", "platform", "scripts"}) {
            fs::copy(shipped / folder, copy / folder, fs::copy_options::recursive);
        }
        // The fonts are linked, not copied, so a test must not write below this folder: the change
        // would reach the shipped files.
        fs::create_directory_symlink(shipped / "fonts", copy / "fonts");
    }
    // Declared before `copy`, which takes its path from it; members are initialised in the order
    // of declaration.
    const platform::TemporaryFolder folder{"lentcal-check"};
    const fs::path copy = folder.path();
};

} // namespace

TEST_F(CheckContent, ReportsEachKindOfFaultOnItsDay) {
    // The shipped content itself passes.
    const CheckRun before = checkContent(copy);
    ASSERT_EQ(before.status, 0);
    ASSERT_EQ(before.lines.size(), 1u);
    // 50 days in two languages make 100 pages.
    EXPECT_NE(before.lines[0].find("100 day pages"), std::string::npos) << before.lines[0];
    EXPECT_NE(before.lines[0].find("no problems"), std::string::npos) << before.lines[0];

    const fs::path fr = copy / "content/content.xml";
    const fs::path en = copy / "content/contentEN.xml";
    // From here on the faults pile up in one copy and are reported by a single run. They are
    // spread over different days and files, so that each expected line can be traced to one edit.
    editArticle(fr, 5, "<week>0</week>", "");
    editArticle(en, 6, "<week>0</week>", "<week>9</week>");
    // The first number is the day and the second the language, 0 for French and 1 for English.
    fs::remove(copy / "content/text/7-1.txt");
    // Blanks and a line end alone count as an empty article.
    writeText(copy / "content/text/8-0.txt", "  \n");
    editArticle(fr, 8, "<photo>day08.jpg", "<photo>nothere.jpg");
    // Both languages show the same photo, so this one fault is expected twice, once for each.
    writeText(copy / "featured-images/day09.jpg", "not a picture");
    // A square picture (portable pixmap, read whatever the name says).
    writeText(copy / "featured-images/day20.jpg",
              "P6\n30 30\n255\n" + std::string(30 * 30 * 3, '\x80'));
    // Day 1 is 11 February, so day 10 is the 20th and 21 is one too many.
    editArticle(en, 10, "<facebook>20</facebook>", "<facebook>21</facebook>");
    editArticle(fr, 11, "<facebooktitle>FEV</facebooktitle>", "<facebooktitle>FEB</facebooktitle>");
    // Five links are added after the article's own text. The first four are expected as problems;
    // the https one must not appear among them.
    writeText(copy / "content/text/12-0.txt",
              readText(copy / "content/text/12-0.txt") +
                  "<p><a href=\"javascript:alert(1)\">x</a> <a href='ftp://a.example/'>y</a> "
                  "<a href='file:///etc/passwd'>z</a> <a href='notes.html'>w</a> "
                  "<a href='https://www.example.org/ok'>v</a></p>");
    // Both tags are renamed, so the file stays well formed and only the field goes missing.
    editArticle(fr, 15, "<emailsubject>", "<emailsubjekt>");
    editArticle(fr, 15, "</emailsubject>", "</emailsubjekt>");
    editArticle(en, 16, "<donatesticker>5</donatesticker>", "<donatesticker>five</donatesticker>");
    // Renamed last: the edits count records by their "<article>" tags.
    editArticle(fr, 3, "</article>", "</articel>");
    editArticle(fr, 3, "<article>", "<articel>");
    editArticle(en, 13, "<linktoscripture>https://", "<linktoscripture>www.");
    // The style sheets have no style for this class, so the fault shows only when the article is
    // laid out, as a warning from the layout.
    writeText(copy / "content/text/14-1.txt",
              "<p class='pullquote'>" + readText(copy / "content/text/14-1.txt") + "</p>");
    {
        // The iOS sheet loses a heading style, the Windows one names a face the app lacks.
        const fs::path ios = copy / "platform/ios/textstyles.txt";
        std::string sheet = readText(ios);
        // The search includes the line end before the name, so that "h2" is matched only at the
        // start of a line; adding 1 steps over it. The erase then takes the line with its own line
        // end and leaves no blank line behind.
        const size_t h2 = sheet.find("\nh2") + 1;
        sheet.erase(h2, sheet.find('\n', h2) + 1 - h2);
        writeText(ios, sheet);
        const fs::path windows = copy / "platform/windows/textstyles.txt";
        sheet = readText(windows);
        // The inner search finds the h1 line and the outer one the first bold face from there on.
        // 15 is the length of "Roboto-Bold.ttf".
        const size_t h1 = sheet.find("Roboto-Bold.ttf", sheet.find("\nh1"));
        writeText(windows, sheet.replace(h1, 15, "Roboto-Heavy.ttf"));
    }
    {
        const fs::path file = copy / "content/strings.json";
        std::string json = readText(file);
        const std::string from = "<p><b>Notifications</b></p>";
        // One replacement plants two faults in the info text: a class without a style and a link
        // that is neither http(s) nor mailto.
        json.replace(json.find(from), from.size(),
                     "<p class='aside'><a href='ftp://files.example/'>Notifications</a></p>");
        writeText(file, json);
    }
    {
        // The last record of the English file goes.
        std::string xml = readText(en);
        const size_t last = xml.rfind("<article>");
        // 10 is the length of "</article>", so the whole record goes. The file then has 49
        // records, which is expected as two lines: one for day 50 and one for the count.
        xml.erase(last, xml.find("</article>", last) + 10 - last);
        writeText(en, xml);
    }

    const CheckRun after = checkContent(copy);
    EXPECT_EQ(after.status, 1);
    // A set, so the order of the lines does not matter here; the comparison still fails on a
    // missing line as well as on an extra one.
    const std::set<std::string> expected = {
        "day 3 (fr): record is named 'articel', not 'article'",
        "day 5 (fr): week missing",
        "day 6 (en): week '9' is not a number from 0 to 7",
        "day 7 (en): article 'content/text/7-1.txt' not found",
        "day 8 (fr): article 'content/text/8-0.txt' is empty",
        "day 8 (fr): photo 'nothere.jpg' not found",
        "day 9 (fr): photo 'day09.jpg' cannot be loaded",
        "day 9 (en): photo 'day09.jpg' cannot be loaded",
        "day 10 (en): Facebook day '21' is not the day's date (20)",
        "day 20 (fr): photo 'day20.jpg' is 30 x 30, not 3:2",
        "day 20 (en): photo 'day20.jpg' is 30 x 30, not 3:2",
        "day 11 (fr): Facebook title 'FEB' is not the day's month (FEV)",
        "day 12 (fr): link 'javascript:alert(1)' in 'content/text/12-0.txt' is not an http(s) or "
        "mailto address",
        "day 12 (fr): link 'ftp://a.example/' in 'content/text/12-0.txt' is not an http(s) or "
        "mailto address",
        "day 12 (fr): link 'file:///etc/passwd' in 'content/text/12-0.txt' is not an http(s) or "
        "mailto address",
        "day 12 (fr): link 'notes.html' in 'content/text/12-0.txt' is not an http(s) or "
        "mailto address",
        "day 13 (en): reading link 'www.bible.usccb.org/bible/readings/022318.cfm' is not an "
        "http(s) address",
        "day 50 (en): no record",
        "content (en): content/contentEN.xml has 49 records, the calendar 50 days",
        "day 15 (fr): no emailsubject",
        "day 16 (en): sticker 'five' is not an amount",
        "day 14 (en): article 'content/text/14-1.txt' layout: WARNING: "
        "tovik.autoWrappedText tried to use a missing text style (pullquote)",
        "style sheet 'platform/ios/textstyles.txt': no style 'h2'",
        "style sheet 'platform/windows/textstyles.txt': style 'h1' names font "
        "'Roboto-Heavy.ttf', not in fonts/",
        "info (en): infoContent: WARNING: tovik.autoWrappedText tried to use a missing text "
        "style (aside)",
        "info (en): link 'ftp://files.example/' in infoContent is not an http(s) or mailto "
        "address",
    };
    // Everything but the summary line must be exactly the faults.
    std::set<std::string> problems;
    for (const std::string& line : after.lines) {
        // The summary starts with the command's name, which sets it apart from the problems.
        if (line.rfind("check-content: ", 0) != 0) {
            problems.insert(line);
        }
    }
    EXPECT_EQ(problems, expected);
    EXPECT_NE(after.lines.back().find("problem"), std::string::npos) << after.lines.back();
}

TEST_F(CheckContent, AMissingWholeFileIsReportedByName) {
    const struct {
        const char* file;
        // Only the start of the line, since the command may add more after it.
        const char* line;
    } cases[] = {
        {"content/contentEN.xml", "content (en): content/contentEN.xml cannot be read"},
        {"platform/android/textstyles.txt",
         "style sheet 'platform/android/textstyles.txt' not found"},
        {"scripts/quillet/fontmetrics.txt",
         "layout engine: WARNING: loadTableFromFile: File not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = copy / c.file;
        // The text is kept and written back after the run, so that each case lacks just its own
        // file.
        const std::string kept = readText(file);
        fs::remove(file);
        const CheckRun run = checkContent(copy);
        writeText(file, kept);
        EXPECT_EQ(run.status, 1);
        // One line with this beginning is enough; a missing file may cause other problems too.
        EXPECT_NE(std::find_if(run.lines.begin(), run.lines.end(),
                               [&](const std::string& l) { return l.rfind(c.line, 0) == 0; }),
                  run.lines.end());
    }
}

TEST_F(CheckContent, TheCalendarAndTheRecordsDatesAgree) {
    const fs::path calendar = copy / "content/calendar.json";
    const std::string shipped = readText(calendar);
    // Starts from the shipped text each time, so the cases do not build on one another. If the
    // text to replace is not there, the file is written unchanged and the test fails.
    const auto withCalendar = [&](const std::string& from, const std::string& to) {
        std::string text = shipped;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        writeText(calendar, at == std::string::npos ? text : text.replace(at, from.size(), to));
    };
    // The last day follows from the first day and the count: 50 days from Sunday 11 February 2018
    // end on 1 April, Easter Sunday. Starting on the 12th ends on 2 April, and 49 days end on 31
    // March. In 2017 the 12th of February is a Sunday too, but the 50 days end on 2 April, two
    // weeks before Easter.
    const struct {
        const char* what;
        std::string from, to;
        std::vector<std::string> lines; // among the problems, each whole
    } cases[] = {
        {"a Monday start",
         "2018-02-11",
         "2018-02-12",
         {"calendar: first day 2018-02-12 is a Monday, not a Sunday",
          "calendar: last day, day 50 (2018-04-02), is not Easter Sunday (2018-04-01)",
          "day 1 (fr): subheading names 'dimanche' but the day's date, 2018-02-12, is a lundi",
          "day 1 (en): e-mail subject writes '11 February' but the day's date is 2018-02-12",
          "day 1 (fr): reading link's date 2018-02-11 is not the day's, 2018-02-12",
          "day 1 (en): reading link's date 2018-02-11 is not the day's, 2018-02-12",
          "day 50 (fr): e-mail subject writes '1er avril' but the day's date is 2018-04-02",
          "day 1 (fr): Facebook day '11' is not the day's date (12)"}},
        {"a day short",
         "\"days\": 50",
         "\"days\": 49",
         {"calendar: last day, day 49 (2018-03-31), is not Easter Sunday (2018-04-01)",
          "content (fr): content/content.xml has 50 records, the calendar 49 days",
          "content (en): content/contentEN.xml has 50 records, the calendar 49 days"}},
        {"a year early",
         "2018-02-11",
         "2017-02-12",
         {"calendar: last day, day 50 (2017-04-02), is not Easter Sunday (2017-04-16)"}},
        {"not a calendar",
         "\"firstDay\"",
         "\"first\"",
         {"calendar: ERROR: calendar: content/calendar.json: `firstDay` is not a date written "
          "YYYY-MM-DD; showing Lent 2018, 11 February to 1 April"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        withCalendar(c.from, c.to);
        const CheckRun run = checkContent(copy);
        EXPECT_EQ(run.status, 1);
        const std::set<std::string> problems(run.lines.begin(), run.lines.end());
        // A moved calendar puts many records on the wrong date, so the listed lines only have to
        // be among the problems.
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(problems.count(line)) << line;
        }
    }
    // The right calendar comes back first, so that the exact comparison below sees only the faults
    // planted in the records.
    writeText(calendar, shipped);

    // A record that writes another day's weekday or date than its own.
    const fs::path fr = copy / "content/content.xml";
    const fs::path en = copy / "content/contentEN.xml";
    editArticle(fr, 2, "<subheading>Lundi", "<subheading>Mardi");
    editArticle(en, 3, "Lent calendar, 13 February:", "Lent calendar, 14 February:");
    editArticle(fr, 4, "aelf.org/2018-02-14/", "aelf.org/2018-02-15/");
    editArticle(en, 5, "<subheading>Thursday after Ash Wednesday",
                "<subheading>Friday after Ash Wednesday");
    editArticle(fr, 50, "Calendrier de Carême, 1er avril", "Calendrier de Carême, 2 avril");
    const CheckRun run = checkContent(copy);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> expected = {
        "day 2 (fr): subheading names 'mardi' but the day's date, 2018-02-12, is a lundi",
        "day 4 (fr): reading link's date 2018-02-15 is not the day's, 2018-02-14",
        "day 50 (fr): e-mail subject writes '2 avril' but the day's date is 2018-04-01",
        "day 3 (en): e-mail subject writes '14 February' but the day's date is 2018-02-13",
        "day 5 (en): subheading names 'Friday' but the day's date, 2018-02-15, is a Thursday",
    };
    // The last line is the summary and is left out. This comparison keeps the order: the French
    // file's days first, then the English file's.
    std::vector<std::string> problems(run.lines.begin(), run.lines.end() - 1);
    EXPECT_EQ(problems, expected);
}

#ifdef LENT2019_RESOURCES
// The content made for Lent 2019 (3 March to Easter, 21 April) passes as it is; a copy with one
// record on the wrong date fails on that day.
TEST(CheckContentNextYear, TheRedatedContentPassesAndAWrongDateIsNamedOnItsDay) {
    const fs::path fixture = LENT2019_RESOURCES;
    const CheckRun fine = checkContent(fixture);
    EXPECT_EQ(fine.status, 0);
    ASSERT_FALSE(fine.lines.empty());
    EXPECT_NE(fine.lines.back().find("100 day pages"), std::string::npos) << fine.lines.back();
    EXPECT_NE(fine.lines.back().find("no problems"), std::string::npos) << fine.lines.back();

    const platform::TemporaryFolder folder{"lentcal-check-2019"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    const fs::path copy = folder.path();
    // Links in the fixture are copied as links, so writing through one would change the file it
    // points to.
    fs::copy(fixture, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const fs::path fr = copy / "content/content.xml";
    const fs::path kept = copy / "content/content.kept";
    fs::rename(fr, kept); // a file of its own, not the fixture's
    writeText(fr, readText(kept));
    // Day 1 is 3 March, so day 20 is the 22nd and only the changed subject disagrees with it.
    editArticle(fr, 20, "Calendrier de Carême, 22 mars", "Calendrier de Carême, 23 mars");
    const CheckRun wrong = checkContent(copy);
    EXPECT_EQ(wrong.status, 1);
    const std::vector<std::string> expected = {
        "day 20 (fr): e-mail subject writes '23 mars' but the day's date is 2019-03-22"};
    EXPECT_EQ(std::vector<std::string>(wrong.lines.begin(), wrong.lines.end() - 1), expected);
}
#endif

TEST_F(CheckContent, ARelativeResourcesFolderIsFoundFromTheWorkingFolder) {
    // Typed from a sibling folder, from the copy's own parent and from inside the copy.
    const platform::TemporaryFolder elsewhere{"lentcal-check-cwd"};
    const std::string name = copy.filename().string();
    // The first case needs both temporary folders to share a parent, as it climbs out of one and
    // into the other.
    const struct {
        fs::path workingFolder;
        std::string resources;
    } cases[] = {
        {elsewhere.path(), "../" + name},
        {copy.parent_path(), "./" + name + "/"},
        {copy, "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workingFolder.string() + " " + c.resources);
        // The folder is passed on as typed and the command is started in `workingFolder`, so a
        // relative path has to be resolved from there.
        const CommandResult run = runLentcal(
            "check-content --resources '" + c.resources + "' 2>/dev/null", c.workingFolder);
        EXPECT_EQ(run.status, 0) << run.out.substr(0, 2000);
        // "check-content: 100 day pages in FOLDER, no problems", FOLDER being the copy.
        const std::string head = "check-content: 100 day pages in ";
        const std::string tail = ", no problems\n";
        ASSERT_EQ(run.out.rfind(head, 0), 0u) << run.out.substr(0, 2000);
        // Makes sure that there is a folder name between the two fixed parts and that they do not
        // overlap, which the lengths taken below depend on.
        ASSERT_GT(run.out.size(), head.size() + tail.size());
        ASSERT_EQ(run.out.substr(run.out.size() - tail.size()), tail) << run.out;
        const fs::path named =
            run.out.substr(head.size(), run.out.size() - head.size() - tail.size());
        EXPECT_TRUE(named.is_absolute()) << named;
        // Compares the folders themselves, not their spelling, so a link or a "." within the path
        // does no harm.
        EXPECT_TRUE(fs::equivalent(named, copy)) << named;
    }
}

TEST(CheckContentUsage, RejectsUnknownArguments) {
    // Standard error is joined to the output, so the usage text is found whichever of the two it
    // is written to.
    const std::string command = std::string(LENTCAL_BINARY) + " check-content --frobnicate 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[256];
    // One byte is held back for the terminating zero, which `fread` does not write.
    const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
    buffer[n] = 0;
    const int status = pclose(pipe);
    // `pclose` gives a wait status from which the exit code must be taken. 2 marks a wrong command
    // line, apart from the 1 that reports faults in the content.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(std::string(buffer).find("usage: lentcal check-content"), std::string::npos);
}
