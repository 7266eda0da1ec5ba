/*
 * Feeds small pieces of HTML to parse-html through temporary files or standard input and compares
 * the printed JSON byte for byte. The order of keys, the lack of blanks and the final line break
 * are therefore all fixed by these tests.
 */
#include "cli/command_run.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

CommandResult run(const std::string& args) {
    return runLentcal("parse-html " + args);
}

// mkstemp writes the chosen name over the X's, so the name has to be a writable array and not a
// constant. The file stays on disk until the caller removes it.
std::string tempFile(const std::string& bytes) {
    char name[] = "/tmp/lentcal-parse-html-XXXXXX";
    int fd = mkstemp(name);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    close(fd);
    return name;
}

} // namespace

TEST(ParseHtmlCommand, PrintsTheTreeOfAFileAsJson) {
    const std::string file = tempFile("<p class='lead'>Caf\xc3\xa9 &amp; pain\xff</p>\n<br>");
    CommandResult r = run(file);
    EXPECT_EQ(r.status, 0);
    // The entity becomes a plain ampersand, the stray byte FF becomes U+FFFD, and the line break
    // between the two elements is kept as a text of its own.
    EXPECT_EQ(r.out, "{\"tag\":\"#document\",\"attr\":{},\"children\":[{\"tag\":\"p\",\"attr\":"
                     "{\"class\":\"lead\"},\"children\":[\"Caf\xc3\xa9 & pain\xef\xbf\xbd\"]},"
                     "\"\\n\",{\"tag\":\"br\",\"attr\":{},\"children\":[]}]}\n");
    std::remove(file.c_str());
}

TEST(ParseHtmlCommand, ReadsStandardInput) {
    const std::string file = tempFile("<b>x");
    const std::string expected = "{\"tag\":\"#document\",\"attr\":{},\"children\":[{\"tag\":\"b\","
                                 "\"attr\":{},\"children\":[\"x\"]}]}\n";
    // A dash and no argument at all both mean standard input. The b that is never closed ends with
    // the input and keeps its text.
    EXPECT_EQ(run("- < " + file).out, expected);
    EXPECT_EQ(run("< " + file).out, expected);
    std::remove(file.c_str());
}

TEST(ParseHtmlCommand, MissingFileIsAnError) {
    CommandResult r = run("/nonexistent/lentcal.html 2>/dev/null");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
}
