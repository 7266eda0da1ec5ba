// lentcal drive and shot: exit codes, what a failure prints, the set-up commands, the pictures.
#include "cli/command_run.h"
#include "platform/temporary_folder.h"
#include "tovik/utf8.h"

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The -1 matches no exit code the tests expect, so an Outcome that run() never filled cannot pass
// for a finished command.
struct Outcome {
    int status = -1;
    std::string err;
};

// Each test gets a folder of its own, holding the script, the shots and the documents it names.
// script() writes the session, run() starts the command and hands back its exit code and standard
// error.
class DriveCommand : public ::testing::Test {
  protected:
    // The name is fixed, so a second call overwrites the first script. Run the command on one
    // script before writing the next, as the tests do by calling script() inside the argument of
    // run().
    std::string script(const std::string& text) const {
        const fs::path path = dir / "session.drive";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Standard error is what a session prints about its expectations; standard output is dropped.
    Outcome run(const std::string& args) const {
        // The order of the redirections matters: standard error is first sent to where standard
        // output goes, the captured output, and only then is standard output dropped. The other
        // way round, both would be lost and err would be empty.
        const CommandResult r = runLentcal(args + " 2>&1 >/dev/null");
        return Outcome{r.status, r.out};
    }
    // Declared before dir, because members are initialised in order of declaration and dir takes
    // its path from this one.
    const platform::TemporaryFolder folder{"lentcal-drive-test"};
    const fs::path dir = folder.path();
};

// A script that cannot be read as commands gives 2, where a well-formed one whose expectation
// fails gives 1. The cases put the mistake after a settle where the order of lines or the line
// number matters.
TEST_F(DriveCommand, MalformedScriptsExitWithTwoBeforeAnythingRuns) {
    struct Case {
        const char* text;
        // A fragment that must appear somewhere in standard error, not the whole message.
        const char* why;
    };
    const Case cases[] = {
        {"settle\nfrobnicate 1 2\n", "line 2: frobnicate 1 2"},
        {"tap 10\n", "wrong number of arguments"},
        {"tap ten 20\n", "not a number: ten"},
        {"settle\nnow 2018-02-20T09:00\n", "now must come before the first action"},
        {"now 2018-13-01T09:00\n", "malformed moment"},
        {"now 2018-02-20T9:00\n", "malformed moment"},
        {"now 2018-02-20T09:00:5\n", "malformed moment"},
        {"now 2018-02-20T09:00Z\n", "malformed moment"},
        {"now 2018-02-20t09:00\n", "malformed moment"},
        {"now 2018/02/20T09:00\n", "malformed moment"},
        {"now +018-02-20T09:00\n", "malformed moment"},
        {"now 2018-02-00T09:00\n", "malformed moment"},
        {"now 2018-02-20T24:00\n", "malformed moment"},
        {"now 2018-02-20T09:60\n", "malformed moment"},
        {"now 2018-02-20T09:00:60\n", "malformed moment"},
        {"now 2018-02-20T09-00\n", "malformed moment"},
        {"file documents/../escape.txt x\n", "file documents/NAME TEXT"},
        {"expect file caches/x.txt y\n", "a file is named documents/NAME"},
        {"expect colour 1 2\n", "unknown expectation 'colour'"},
        {"touch pressed 1 2\n", "touch began|moved|ended X Y"},
        {"push-remote [1, 2]\n", "push-remote needs a JSON object"},
        {"push-service maybe\n", "push-service refuse|accept"},
        {"# only a comment\nexpect share twitter hello\n", "expect share facebook TEXT"},
        {"seed -1\n", "seed N takes a whole number from 0 to 4294967295"},
        {"seed 4294967296\n", "seed N takes a whole number from 0 to 4294967295"},
        {"seed\n", "seed takes one argument"},
        {"settle\nseed 3\n", "seed must come before the first action"},
        {"wait 1e300\n", "out of range (at most 1e9 either way): 1e300"},
        {"drag 0 0 10 10 200 -3e9\n", "out of range"},
        {"tap nan 1\n", "out of range"},
        {"alert-button inf\n", "out of range"},
        {"settle\nfrob\xff \xc3\n", "line 2: frob\xef\xbf\xbd \xef\xbf\xbd"},
        {"expect accessible bouton Calendrier\n", "ROLE is button, link, tab, text-field"},
        {"expect accessible button\n", "expect accessible ROLE NAME"},
        {"press-accessible\n", "wrong number of arguments"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run("drive " + script(c.text));
        EXPECT_EQ(outcome.status, 2) << c.text;
        // The script and the whole error output are both printed on failure, since the loop itself
        // does not say which case it is at.
        EXPECT_NE(outcome.err.find(c.why), std::string::npos) << c.text << outcome.err;
        EXPECT_FALSE(fs::exists(dir / "escape.txt"));
    }
    // A script that does not exist, no script at all and an unknown device count as wrong usage
    // too: 2, not the 1 of a failed expectation.
    EXPECT_EQ(run("drive " + (dir / "missing.drive").string()).status, 2);
    EXPECT_EQ(run("drive").status, 2);
    EXPECT_EQ(run("drive " + script("settle\n") + " --device no-such-phone").status, 2);
}

TEST_F(DriveCommand, LinesOfOtherBlanksAreBlankAndBadBytesArePrintedAsReplacements) {
    const std::string text = "now 2018-02-20T09:00\n"
                             "\v\n"
                             " \f \t\n"
                             "settle\n"
                             "expect text Aujourd’hui\n"
                             "expect text caf\xe9 \xed\xa0\x80\n";
    const Outcome outcome = run("drive " + script(text));
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    // E9 opens a three-byte character that the following space cuts short, so it becomes one
    // U+FFFD. ED A0 80 would encode a surrogate, which UTF-8 forbids; ED cannot be followed by A0,
    // so the three bytes are replaced one by one and three U+FFFD follow the space.
    EXPECT_NE(outcome.err.find("line 6: expect text caf\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd"
                               "\xef\xbf\xbd\n  expected a visible text \"caf\xef\xbf\xbd"),
              std::string::npos)
        << outcome.err;
    EXPECT_TRUE(tovik::isValidUtf8(outcome.err)) << outcome.err;
}

TEST_F(DriveCommand, TheFirstFailingExpectationExitsWithOneAndSaysWhatItFound) {
    const std::string text = "now 2018-02-20T09:00\n"
                             "settle\n"
                             "expect scene scene_home   # after the fade\n"
                             "expect text Aujourd’hui\n"
                             "expect text Tomorrow\n"
                             "expect scene scene_info\n";
    const Outcome outcome = run("drive " + script(text) + " --shots " + (dir / "shots").string());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("line 5: expect text Tomorrow"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("\"Aujourd’hui\""), std::string::npos) << "lists what is shown";
    EXPECT_EQ(outcome.err.find("line 6"), std::string::npos) << "stops at the first failure";
    // The script asks for no picture: the failure itself leaves one in the folder given by
    // --shots.
    EXPECT_TRUE(fs::exists(dir / "shots" / "failure.png"));
}

TEST_F(DriveCommand, AReaderExpectationOrPressThatFindsNothingSaysWhatIsRead) {
    struct Case {
        const char* line;
        // The fragment expected in standard error with exit code 1; empty means that the lines
        // must succeed.
        const char* said;
    };
    const Case cases[] = {
        // The role counts: the calendar square is a button, not a link.
        {"expect accessible link Calendrier", "expected link \"Calendrier\" among what a reader "
                                              "reads, found button \"Réglages\", button "
                                              "\"Informations\""},
        // What a reader presses acts as a finger would.
        {"press-accessible Informations\nsettle\nexpect scene scene_info", ""},
        {"press-accessible Jamais vu", "nothing a reader reads is a control named \"Jamais vu\""},
    };
    for (const Case& c : cases) {
        const Outcome outcome =
            run("drive " + script(std::string("now 2018-02-20T09:00\nsettle\n") + c.line + "\n"));
        if (*c.said == 0) {
            EXPECT_EQ(outcome.status, 0) << c.line << outcome.err;
            continue;
        }
        EXPECT_EQ(outcome.status, 1) << c.line;
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << c.line << outcome.err;
    }
}

// The script and the flags disagree on the date on purpose, 12 February against 1 May, and the
// expected texts are those of the script's date. The language file is seeded before the settle, so
// the screen says Today where the unseeded sessions above say Aujourd’hui.
TEST_F(DriveCommand, SetUpCommandsWinOverFlagsAndSeedTheDocuments) {
    const fs::path documents = dir / "docs";
    // The doubled backslash leaves a backslash and an n in the script, which is how a line break
    // is written inside a file's text. A real line break there would end the command and turn b
    // into a command of its own.
    const std::string text = "device iphone-3x2\n"
                             "now 2018-02-12T09:00\n"
                             "documents " +
                             documents.string() +
                             "\n"
                             "seed 42\n"
                             "file documents/userlanguage.txt en\n"
                             "file documents/notes/two-lines.txt a\\nb\n"
                             "settle\n"
                             "expect text 12\n"
                             "expect text Today\n"
                             "expect file documents/notes/two-lines.txt a\\nb\n"
                             "expect no-file documents/nothing.txt\n"
                             "shot home.png\n"
                             "dump tree.json\n";
    const Outcome outcome = run("drive " + script(text) + " --now 2018-05-01T09:00 --shots " +
                                (dir / "shots").string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(QImage(QString::fromStdString((dir / "shots" / "home.png").string())).size(),
              QSize(640, 960))
        << "the 3:2 device at 2x";
    EXPECT_TRUE(fs::exists(dir / "shots" / "tree.json"));
    // Read after the command has ended, so the file must have been written to the folder the
    // script named and have outlived the session.
    std::ifstream saved(documents / "userlanguage.txt");
    std::string language;
    saved >> language;
    EXPECT_EQ(language, "en") << "the given documents folder is kept";
}

TEST_F(DriveCommand, RelativeFoldersAreTakenFromTheWorkingFolder) {
    // The command is started in this folder, so it has to exist beforehand. The docs, cache and
    // shots folders are left for the command to make.
    fs::create_directory(dir / "work");
    // The caches path comes from the script, which lies in dir, while the command runs in
    // dir/work. Taken from the working folder, ../cache is dir/cache, which is checked below;
    // taken from the script's folder it would fall outside dir.
    const std::string text = "caches ../cache\n"
                             "file documents/userlanguage.txt en\n"
                             "settle\n"
                             "expect file documents/userlanguage.txt en\n"
                             "shot home.png\n";
    // Only the writing is wanted: the command below reaches the file by its relative name instead
    // of the returned path.
    script(text);
    // Run from dir/work: "../docs" and "shots" are dir/docs and dir/work/shots.
    const CommandResult r = runLentcal("drive ../session.drive --documents ../docs --shots shots "
                                       "--now 2018-02-20T09:00 2>&1",
                                       dir / "work");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir / "docs" / "userlanguage.txt"));
    EXPECT_TRUE(fs::exists(dir / "work" / "shots" / "home.png"));
    EXPECT_TRUE(fs::is_directory(dir / "cache"));
}

// shot runs the script first and then saves the screen it ends on, here the grid opened by the
// tap. It shares drive's exit codes: 2 for wrong usage, 1 when an expectation in the script fails.
TEST_F(DriveCommand, ShotRendersOneScreenAfterAScript) {
    const std::string out = (dir / "grid.png").string();
    const std::string text = "now 2018-02-20T09:00\n"
                             "settle\n"
                             "tap-name images/VK_home-dates@4x.png\n";
    EXPECT_EQ(
        run("shot --device ipad-4x3 --script " + script(text) + " --scale 1 -o " + out).status, 0);
    const QImage picture(QString::fromStdString(out));
    // Asserted, not merely expected, because the pixel below is read from this picture. A file
    // that is missing or unreadable loads as a null image of size 0 by 0, and the test stops here.
    ASSERT_EQ(picture.size(), QSize(360, 480));
    // The frame's left border is purple on the grid.
    EXPECT_EQ(picture.pixelColor(4, 240).name().toStdString(), "#7e2989");
    EXPECT_EQ(run("shot --device ipad-4x3").status, 2) << "-o is needed";
    EXPECT_EQ(run("shot --script " + script("expect scene scene_info\n") + " -o " + out).status, 1);
}

// The token may show up only masked. It has 16 characters, and the expected log line has twelve
// asterisks followed by the last four. Its absence is checked twice: by expect no-log inside the
// session, and in standard error outside it.
TEST_F(DriveCommand, PushTokenFileGivesTheDeviceApiTokenForOneRunWithoutLoggingIt) {
    const std::string token = "Kp3vS8dQ2mYx7Rw4";
    const fs::path file = dir / "push-token";
    // The blanks before the token and the line break after it must not count as part of it, or the
    // mask would have another length or another end.
    std::ofstream(file, std::ios::binary) << "  " << token << "\n";
    const std::string text = "settle\n"
                             "expect log [Pushwoosh] Using device API token ************7Rw4\n"
                             "push-registration fcm-token-000111222\n"
                             "settle\n"
                             "expect log Registered on Pushwoosh\n"
                             "expect no-log " +
                             token + "\n";
    const Outcome outcome = run("drive " + script(text) + " --push-token-file " + file.string());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find(token), std::string::npos) << "never printed";
    // The next run, without the flag, must log that it has no token: the one given before held for
    // that run alone.
    const Outcome without = run("drive " + script("settle\nexpect log No device API token\n"));
    EXPECT_EQ(without.status, 0) << without.err;
    const std::string out = (dir / "home.png").string();
    EXPECT_EQ(run("shot --push-token-file " + file.string() + " -o " + out).status, 0);

    std::ofstream(dir / "two-words", std::ios::binary) << "two words\n";
    struct Case {
        std::string file;
        const char* why;
    };
    // A file that cannot be read and one with more than a single word are both refused with 2,
    // each with its own message.
    const Case refused[] = {
        {(dir / "no-such-file").string(), "cannot read the push token file"},
        {(dir / "two-words").string(), "holds no token"},
    };
    for (const Case& c : refused) {
        const Outcome o = run("drive " + script("settle\n") + " --push-token-file " + c.file);
        EXPECT_EQ(o.status, 2) << c.file;
        EXPECT_NE(o.err.find(c.why), std::string::npos) << o.err;
    }
}

TEST_F(DriveCommand, PushServiceModesNeedTheStandIn) {
    // The line is well formed, so the script is accepted and fails only when push-service is
    // carried out. Hence 1 and not 2.
    const Outcome outcome =
        run("drive " + script("push-base http://127.0.0.1:1/\npush-service refuse\n"));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("not to the stand-in"), std::string::npos) << outcome.err;
}

} // namespace

// The count start-up logs is that of the days whose reminder is still to come, at the season's
// edges as in its middle, and the reminders then scheduled are as many.
TEST_F(DriveCommand, StartUpLogsTheRemindersStillToCome) {
    struct Case {
        const char* now;
        int count;
    };
    // The counts follow from 50 reminders, one a day at 07:30 from 11 February to 1 April: 18 days
    // in February, 31 in March and 1 in April. At 07:29 on 21 February the ten of 11 to 20
    // February are past, which leaves 40. A reminder due at the very minute counts as past, so 11
    // February gives 50 at 07:29 and 49 at 07:30.
    const Case cases[] = {
        {"2018-01-05T12:00", 50}, {"2018-02-11T07:29", 50}, {"2018-02-11T07:30", 49},
        {"2018-02-21T07:29", 40}, {"2018-03-31T23:00", 1},  {"2018-04-01T07:29", 1},
        {"2018-04-01T07:30", 0},  {"2018-06-01T12:00", 0},
    };
    for (const Case& c : cases) {
        const std::string count = std::to_string(c.count);
        // The reminder time is seeded through the settings file ahead of start-up. The same count
        // is then expected twice, in the logged line and in the reminders really scheduled, so the
        // two cannot drift apart unseen.
        const Outcome outcome =
            run("drive " + script(std::string("file documents/settings.txt "
                                              "reminder=07:30\\n\nnow ") +
                                  c.now + "\nexpect log Reminders: " + count +
                                  " scheduled at 07:30\nexpect reminders " + count + "\n"));
        EXPECT_EQ(outcome.status, 0) << c.now << "\n" << outcome.err;
    }
}
