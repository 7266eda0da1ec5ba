/*
 * Checks how loadTextStyles turns a key and value sheet into lists of strings that begin with
 * "set". Sheets are written under a temporary root and loaded by name, and log lines are compared
 * where a sheet is missing. Style names must be found as written and in lower case.
 */
#include "platform/log.h"
#include "tovik/temp_roots.h"
#include "tovik/text_styles.h"

#include <gtest/gtest.h>

using platform::BaseDirectory;
using tovik::TextStyle;

class TextStyles : public ::testing::Test {
  protected:
    TextStyles() { platform::setLogEcho(false); }
    ~TextStyles() override { platform::setLogEcho(true); }
    TempRoots roots;
    platform::LogCapture log;
};

TEST_F(TextStyles, EachStyleUnderItsNameAndItsLowerCaseName) {
    roots.write(BaseDirectory::resources, "platform/ios/textstyles.txt",
                "Body = Georgia, 16, 22, 0.2, 0.2, 0.2, , 50%, , left, 0, 8\r\n"
                "h1=,24\n"
                "# p=Georgia\n"
                "  - note\n"
                "empty=  \n");
    auto styles = tovik::loadTextStyles("platform/ios/textstyles.txt", BaseDirectory::resources);
    // Twelve comma-separated fields follow "set". The blank ones stay as empty strings, which
    // keeps the later fields at their positions.
    const TextStyle body{"set", "Georgia", "16", "22",   "0.2", "0.2", "0.2",
                         "",    "50%",     "",   "left", "0",   "8"};
    EXPECT_EQ(styles["Body"], body);
    EXPECT_EQ(styles["body"], body);
    EXPECT_EQ(styles.at("h1"), (TextStyle{"set", "", "24"}));
    EXPECT_EQ(styles.at("empty"), (TextStyle{"set"})); // "set," has no second piece
    EXPECT_EQ(styles.count("p"), 0u);
    EXPECT_EQ(styles.count("# p"), 0u);
    // Counts Body, body, h1 and empty: the lower-case copy is an entry of its own.
    EXPECT_EQ(styles.size(), 4u);
}

TEST_F(TextStyles, ALowerCaseSpellingHoldsTheSharedEntry) {
    roots.write(BaseDirectory::documents, "s.txt", "EM=Roboto-Italic.ttf\nem=Roboto-Bold.ttf\n");
    auto styles = tovik::loadTextStyles("s.txt"); // documents by default
    // The copy made for EM gives way to the sheet's own em line.
    EXPECT_EQ(styles.at("em"), (TextStyle{"set", "Roboto-Bold.ttf"}));
    EXPECT_EQ(styles.at("EM"), (TextStyle{"set", "Roboto-Italic.ttf"}));
}

TEST_F(TextStyles, MissingSheetsGiveAnEmptyMap) {
    EXPECT_TRUE(tovik::loadTextStyles("").empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(
        tovik::loadTextStyles("platform/none/textstyles.txt", BaseDirectory::resources).empty());
    EXPECT_TRUE(log.contains("WARNING: loadTableFromFile: File not found ("));
    // Without a documents folder a different warning appears, with a tab before the name.
    platform::setBaseDirectory(BaseDirectory::documents, "");
    log.clear();
    EXPECT_TRUE(tovik::loadTextStyles("x.txt").empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"WARNING: missing file \tx.txt"}));
}
