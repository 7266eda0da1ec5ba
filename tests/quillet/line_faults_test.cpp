// Line breaking on texts pasted from real pages: every character reaches the layout, pieces of
// a line follow one another without overlapping, lines break only where a break is allowed and
// never run past the width, and text after a block starts below it.
#include "layout_helpers.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"
#include "tovik/utf8.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quillet {
namespace {

using testing::htmlOptions;
using testing::Laid;
using testing::layOut;
using testing::widthOf;

// The text without its white space, the way the pieces show it.
std::string inkOf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            out += c;
        }
    }
    return out;
}

std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// The pieces grouped by line, in their order on the line.
std::map<int, std::vector<BlockItem>> linesOf(const Laid& laid) {
    std::map<int, std::vector<BlockItem>> lines;
    for (const BlockItem& item : laid.texts()) {
        lines[item.line].push_back(item);
    }
    return lines;
}

struct InkCase {
    const char* name;
    std::string html;
    std::string shown; // the characters the reader must see, in order
    double width;
    int minLines; // at least this many lines
};

// Every character of the text reaches the layout, and no piece ends past the line.
TEST(LineFaults, EveryCharacterIsShownWithinTheWidth) {
    const std::string chinese = "春天来了，山上的花都开了。我们一起去看看吧，天气很好。";
    const std::string longWord(60, 'm');
    const std::string accented = repeated("\xC3\xA9", 80); // "é" is two bytes
    const std::vector<InkCase> cases = {
        {"hyphen after a part wider than the line", "<p>xx well-known</p>", "xxwell-known", 20, 3},
        {"hyphen in a line of words", "<p>the Wi-Fi password</p>", "theWi-Fipassword",
         widthOf("Wi") - 1, 3},
        {"word wider than the line", "<p>aa bb " + longWord + " cc</p>", "aabb" + longWord + "cc",
         300, 3},
        {"word wider than the line after a bold word", "<p><b>aa</b> " + longWord + "</p>",
         "aa" + longWord, 300, 2},
        {"two-byte letters wider than the line", "<p>" + accented + "</p>", accented, 100, 3},
        {"Chinese without spaces", "<p>" + chinese + "</p>", chinese, 30, 3},
        {"one-letter words", "<p>" + repeated("a ", 400) + "</p>", repeated("a", 400), 200, 10},
        {"ampersands", "<p>" + repeated("&amp; ", 300) + "</p>", repeated("&", 300), 200, 5},
        {"table width wider than the block",
         "<table width=\"2000\"><tr><td>" + repeated("word ", 40) + "</td></tr></table>",
         repeated("word", 40), 200, 3},
    };
    for (const InkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Laid laid = layOut(htmlOptions(c.html, c.width));
        EXPECT_EQ(inkOf(laid.allText()), c.shown);
        EXPECT_GE(int(linesOf(laid).size()), c.minLines);
        for (const BlockItem& piece : laid.texts()) {
            EXPECT_TRUE(tovik::isValidUtf8(piece.text)) << piece.text;
            EXPECT_LE(piece.bounds.right, c.width * 1.01 + 1e-9) << piece.text;
        }
        EXPECT_LE(laid.block.width, c.width * 1.01 + 1e-9);
    }
}

// Each piece after the first on a line starts where the one before it ends.
TEST(LineFaults, PiecesOfALineFollowOneAnother) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"bold inside a word", "<p>word<b>bold</b>next</p>"},
        {"comma after an italic name", "<p>Tu es <i>Pierre</i>, le roc.</p>"},
        {"dots after a word break", "<p>and so on<wbr>...</p>"},
        {"run boundaries with spaces", "<p>dear <b>Mr.</b> Bennet</p>"},
    };
    for (const auto& [name, html] : cases) {
        SCOPED_TRACE(name);
        Laid laid = layOut(htmlOptions(html, 300));
        const auto lines = linesOf(laid);
        ASSERT_EQ(lines.size(), 1u);
        const auto& pieces = lines.begin()->second;
        ASSERT_GE(pieces.size(), 2u);
        for (size_t i = 1; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].bounds.left, pieces[i - 1].bounds.right, 1e-6)
                << pieces[i - 1].text << " | " << pieces[i].text;
        }
    }
}

struct BreakCase {
    const char* name;
    std::string html;
    std::string before;   // the text that fits the first line, as laid out alone
    std::string together; // what must stay on one line
};

// A line breaks only at a space or after a hyphen: what stands against a word with no space,
// in another format, goes with it to the next line.
TEST(LineFaults, NoBreakWhereNoSpaceIs) {
    const std::vector<BreakCase> cases = {
        {"comma after a bold word", "<p>Tu es <b>Pierre</b>, le roc</p>", "Tu es Pierre",
         "Pierre,"},
        {"full stop after an italic word", "<p>Tu es le <i>roc</i>. Et</p>", "Tu es le roc",
         "roc."},
        {"bold inside a word", "<p>un mot<b>gras</b>ici</p>", "un motgras", "motgrasici"},
        {"two formats then a comma", "<p>Voici <b>do</b><i>ux</i>, et</p>", "Voici doux", "doux,"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        Laid laid = layOut(htmlOptions(c.html, widthOf(c.before) + 0.5));
        bool together = false;
        for (const auto& [line, pieces] : linesOf(laid)) {
            std::string text;
            for (const BlockItem& piece : pieces) {
                text += piece.text;
            }
            ASSERT_FALSE(text.empty());
            EXPECT_TRUE(text.front() != ',' && text.front() != '.')
                << "line " << line << ": " << text;
            together = together || inkOf(text).find(c.together) != std::string::npos;
        }
        EXPECT_GE(linesOf(laid).size(), 2u);
        EXPECT_TRUE(together) << c.together << " is split: " << laid.allText();
    }
}

// Text after a closed block starts on a line of its own, below the block's last line.
TEST(LineFaults, TextAfterABlockStartsBelowIt) {
    for (const char* tag : {"div", "p", "h1", "h3", "h5", "blockquote", "table", "ul"}) {
        SCOPED_TRACE(tag);
        const std::string inner = std::string(tag) == "ul"      ? "<li>First</li>"
                                  : std::string(tag) == "table" ? "<tr><td>First</td></tr>"
                                                                : "First";
        Laid laid =
            layOut(htmlOptions(std::string("<") + tag + ">" + inner + "</" + tag + "> Loose text"));
        const BlockItem& first = laid.piece("First");
        const BlockItem* loose = nullptr;
        const std::vector<BlockItem> texts = laid.texts();
        for (const BlockItem& piece : texts) {
            if (piece.text.find("Loose") != std::string::npos) {
                loose = &piece;
            }
        }
        ASSERT_NE(loose, nullptr);
        EXPECT_NE(loose->line, first.line);
        EXPECT_GE(loose->bounds.bottom - first.bounds.bottom, 12 - 1e-9) << "a line's height below";
    }
}

// A missing picture's text is cut with an ellipsis at the width, and a table's width attribute
// never widens the block.
TEST(LineFaults, MissingPictureTextEndsWithAnEllipsisAtTheWidth) {
    const std::string address = "data:image/png;base64," + repeated("iVBORw0KGgo", 200);
    Laid laid = layOut(htmlOptions("<p><img src=\"" + address + "\"></p>", 200));
    const auto texts = laid.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text.rfind("Missing picture: data:", 0), 0u) << texts[0].text;
    EXPECT_EQ(texts[0].text.substr(texts[0].text.size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(texts[0].bounds.right, 200 * 1.01);
    EXPECT_GT(texts[0].bounds.right, 150) << "the cut fills the line";
}

// A layout replayed from the database or the file store is the fresh one, also where pieces
// went to the next line with the word they stand against.
TEST(LineFaults, ReplaysGiveTheFreshLayout) {
    const platform::TemporaryFolder folder{"lentcal-line-faults"};
    ASSERT_TRUE(folder.ok()) << folder.error();
    closeEngine();
    platform::BaseFolders folders;
    folders.set(platform::BaseDirectory::caches, folder.path());
    const std::vector<std::pair<std::string, double>> cases = {
        {"<p>Tu es <b>Pierre</b>, le roc</p>", widthOf("Tu es Pierre") + 0.5},
        {"<p>voir <a href='https://x.org'>le site de Pierre</a>, ici et l\xC3\xA0</p>",
         widthOf("voir le site de Pierre") + 0.5},
        {"<p style='text-align:center'>Tu es <i>Pierre</i><b>.</b> Et</p>",
         widthOf("Tu es Pierre") + 0.5},
        {"<p>x<sup>2</sup>y<sup>3</sup> done and <b>a</b><i>b</i>c</p>", widthOf("x2y3 done and")},
        {"<p>aa " + std::string(70, 'm') + " cc</p><div>Block</div> loose <i>text</i>", 150},
        {"<p>" + repeated("a ", 120) + "</p><p><img src='none.png'></p>", 120},
    };
    for (const auto& [html, width] : cases) {
        SCOPED_TRACE(html);
        Options fresh = htmlOptions(html, width);
        const nlohmann::json expected = blockJson(layOut(fresh).block)["items"];
        for (const bool database : {true, false}) {
            Options cached = htmlOptions(html, width);
            cached.cacheToDB = database;
            cached.cacheDir = database ? "" : "files";
            Laid first = layOut(cached);
            Laid replayed = layOut(cached);
            EXPECT_FALSE(first.block.replayed);
            EXPECT_TRUE(replayed.block.replayed) << (database ? "database" : "files");
            EXPECT_EQ(blockJson(first.block)["items"], expected);
            EXPECT_EQ(blockJson(replayed.block)["items"], expected)
                << (database ? "database" : "files");
        }
    }
    closeEngine();
}

} // namespace
} // namespace quillet
