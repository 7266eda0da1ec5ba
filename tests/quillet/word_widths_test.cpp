// Widths added up from words: which fonts allow it (from their layout tables), that the sums are
// the widths of the texts measured whole, which texts are always measured whole, and the learned
// widths kept in the database for the next start.
#include "known_widths_container.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"
#include "platform/text.h"
#include "quillet/font_tables.h"
#include "quillet/quillet.h"
#include "quillet/word_widths.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace quillet {
namespace {

constexpr uint16_t space = 5, letter = 40;

struct Bytes {
    std::string data;
    Bytes& u16(unsigned v) {
        data += char(v >> 8);
        data += char(v & 0xFF);
        return *this;
    }
    Bytes& u32(unsigned v) { return u16(v >> 16).u16(v & 0xFFFF); }
    Bytes& add(const Bytes& b) {
        data += b.data;
        return *this;
    }
};

Bytes coverage(uint16_t glyph) {
    return Bytes().u16(1).u16(1).u16(glyph);
}

// A GSUB or GPOS table with one lookup of one subtable.
std::string layoutTable(unsigned type, unsigned flags, const Bytes& subtable) {
    Bytes t;
    t.u32(0x00010000).u16(0).u16(0).u16(10);            // version, scripts, features, lookup list
    t.u16(1).u16(4);                                    // one lookup, 4 bytes after the list
    t.u16(type).u16(flags).u16(1).u16(8).add(subtable); // the subtable 8 bytes after the lookup
    return t.data;
}

// A GSUB table with one feature `tag` whose one lookup has one subtable.
std::string featureTable(const char* tag, unsigned type, const Bytes& subtable) {
    Bytes t;
    t.u32(0x00010000).u16(0).u16(10).u16(24); // version, scripts, features, lookups
    t.u16(1).data += tag;                     // one feature record: its tag,
    t.u16(8).u16(0).u16(1).u16(0);            // its table: no parameters, lookup 0
    t.u16(1).u16(4).u16(type).u16(0).u16(1).u16(8).add(subtable);
    return t.data;
}

Bytes singleSubstitution(uint16_t glyph) {
    return Bytes().u16(1).u16(6).u16(1).add(coverage(glyph));
}

Bytes chainContext(unsigned format, uint16_t input, uint16_t lookahead) {
    Bytes b;
    b.u16(format).u16(0).u16(1).u16(14).u16(1).u16(20).u16(0);
    return b.add(coverage(input)).add(coverage(lookahead));
}

Bytes ligature(uint16_t first, uint16_t second) {
    Bytes b;
    b.u16(1).u16(8).u16(1).u16(14).add(coverage(first)); // coverage at 8, the set at 14
    return b.u16(1).u16(4).u16(99).u16(2).u16(second);   // one ligature of two glyphs
}

Bytes pairAdjustment(unsigned secondValueFormat) {
    return Bytes().u16(1).u16(10).u16(4).u16(secondValueFormat).u16(0).add(coverage(space));
}

constexpr unsigned xPlacement = 0x1, xAdvance = 0x4;

// A single adjustment of the letter with one value of each kind the value format names.
Bytes singleAdjustment(unsigned valueFormat) {
    const bool both = valueFormat == (xPlacement | xAdvance);
    Bytes b;
    b.u16(1).u16(both ? 10 : 8).u16(valueFormat).u16(0);
    if (both) {
        b.u16(0);
    }
    return b.add(coverage(letter));
}

std::string markClassOf(uint16_t glyph) {
    Bytes b;
    b.u32(0x00010000).u16(12).u16(0).u16(0).u16(0); // class definitions at 12
    return b.u16(1).u16(glyph).u16(1).u16(3).data;
}

TEST(FontTables, TheSpaceMayOnlyTakePartInPairAdjustments) {
    const std::string extension =
        layoutTable(7, 0, Bytes().u16(1).u16(1).u32(8).add(singleSubstitution(space)));
    struct Case {
        const char* what;
        std::string gsub, gpos, gdef;
        uint16_t spaceGlyph;
        bool composes;
    } cases[] = {
        {"no tables", "", "", "", space, true},
        {"no space glyph", "", "", "", 0, false},
        {"a substitution of another glyph", layoutTable(1, 0, singleSubstitution(letter)), "", "",
         space, true},
        {"a substitution of the space", layoutTable(1, 0, singleSubstitution(space)), "", "", space,
         false},
        {"a substitution of the space behind an extension", extension, "", "", space, false},
        {"a chained context that looks ahead at the space",
         layoutTable(6, 0, chainContext(3, letter, space)), "", "", space, false},
        {"a chained context of letters only", layoutTable(6, 0, chainContext(3, letter, letter)),
         "", "", space, true},
        {"a chained context by classes", layoutTable(6, 0, chainContext(2, letter, letter)), "", "",
         space, false},
        {"a ligature with the space inside", layoutTable(4, 0, ligature(letter, space)), "", "",
         space, false},
        {"a ligature of letters", layoutTable(4, 0, ligature(letter, letter + 1)), "", "", space,
         true},
        {"a lookup that looks past base glyphs", layoutTable(1, 2, singleSubstitution(letter)), "",
         "", space, false},
        {"pair kerning of the first glyph", "", layoutTable(2, 0, pairAdjustment(0)), "", space,
         true},
        {"pair kerning that moves the second glyph too", "", layoutTable(2, 0, pairAdjustment(4)),
         "", space, false},
        {"a single adjustment of the space", "", layoutTable(1, 0, singleSubstitution(space)), "",
         space, false},
        {"the space classed as a mark", "", "", markClassOf(space), space, false},
        {"another glyph classed as a mark", "", "", markClassOf(letter), space, true},
        {"a table cut short", layoutTable(6, 0, chainContext(3, letter, letter)).substr(0, 30), "",
         "", space, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spaceOnlyPairKerns(c.gsub, c.gpos, c.gdef, c.spaceGlyph), c.composes) << c.what;
    }
}

TEST(FontTables, SubstitutableGlyphsAreThoseAnySubstitutionCovers) {
    struct Case {
        const char* what;
        std::string gsub;
        std::vector<uint16_t> changed, unchanged;
        bool readable;
    } cases[] = {
        {"no table", "", {}, {space, letter}, true},
        {"a single substitution",
         layoutTable(1, 0, singleSubstitution(letter)),
         {letter},
         {space, letter + 1},
         true},
        {"a ligature's first and later glyphs",
         layoutTable(4, 0, ligature(letter, letter + 1)),
         {letter, letter + 1},
         {space, 99},
         true},
        {"a chained context's input and look-ahead",
         layoutTable(6, 0, chainContext(3, letter, letter + 2)),
         {letter, letter + 2},
         {letter + 1},
         true},
        {"a chained context by classes",
         layoutTable(6, 0, chainContext(2, letter, letter)),
         {},
         {},
         false},
        {"a lookup that looks past base glyphs",
         layoutTable(1, 2, singleSubstitution(letter)),
         {},
         {},
         false},
        {"a table cut short",
         layoutTable(6, 0, chainContext(3, letter, letter)).substr(0, 30),
         {},
         {},
         false},
    };
    for (const Case& c : cases) {
        const auto glyphs = substitutableGlyphs(c.gsub);
        ASSERT_EQ(bool(glyphs), c.readable) << c.what;
        for (uint16_t g : c.changed) {
            EXPECT_TRUE((*glyphs)[g]) << c.what << ": glyph " << g;
        }
        for (uint16_t g : c.unchanged) {
            EXPECT_FALSE((*glyphs)[g]) << c.what << ": glyph " << g;
        }
    }
}

TEST(FontTables, OnlyTheDefaultFeaturesChangeGlyphsUnasked) {
    Bytes single = singleSubstitution(letter);
    Bytes liga = ligature(letter, letter + 1);
    const std::string smallCaps = featureTable("smcp", 1, single);
    const std::string ligatures = featureTable("liga", 4, liga);
    EXPECT_TRUE((*substitutableGlyphs(smallCaps))[letter]) << "every lookup";
    EXPECT_FALSE((*glyphsChangedByDefault(smallCaps))[letter]) << "small capitals are asked for";
    EXPECT_TRUE((*glyphsChangedByDefault(ligatures))[letter]);
    EXPECT_TRUE((*glyphsChangedByDefault(ligatures))[letter + 1]);
    EXPECT_FALSE((*glyphsChangedByDefault(ligatures))[space]);
    const std::string looking = featureTable("calt", 6, chainContext(3, letter, letter + 2));
    EXPECT_TRUE((*substitutableGlyphs(looking))[letter + 2]);
    EXPECT_FALSE((*glyphsChangedByDefault(looking))[letter + 2])
        << "a glyph a rule only looks at is not changed by it";

    // In the shipped face "f" starts ligatures and the space is never replaced; some letters are
    // replaced only by features asked for (small capitals).
    const std::string gsub = platform::fontTable("Roboto-Regular.ttf", "GSUB");
    const auto byDefault = glyphsChangedByDefault(gsub), any = substitutableGlyphs(gsub);
    ASSERT_TRUE(byDefault && any);
    auto glyph = [](char32_t c) { return platform::glyphIndex("Roboto-Regular.ttf", c); };
    EXPECT_TRUE((*byDefault)[glyph(U'f')]);
    EXPECT_FALSE((*byDefault)[glyph(U' ')]);
    std::string onlyAskedFor;
    for (char c = 'a'; c <= 'z'; ++c) {
        if ((*any)[glyph(char32_t(c))] && !(*byDefault)[glyph(char32_t(c))]) {
            onlyAskedFor += c;
        }
    }
    EXPECT_FALSE(onlyAskedFor.empty());
}

// Words are learned from pen positions only where the positionings the shaper applies unasked
// move no glyph but a mark off its pen.
TEST(FontTables, OnlyMarksArePlacedOffThePen) {
    const Bytes cursive = Bytes().u16(1).u16(10).u16(1).u16(0).u16(0).add(coverage(letter));
    const Bytes markToBase =
        Bytes().u16(1).u16(12).u16(12).u16(1).u16(0).u16(0).add(coverage(letter));
    struct Case {
        const char* what;
        std::string gpos;
        bool onlyMarks;
    };
    const std::vector<Case> cases = {
        {"no positioning table", "", true},
        {"kerning by advances", featureTable("kern", 2, pairAdjustment(0)), true},
        {"kerning that moves the second glyph", featureTable("kern", 2, pairAdjustment(xPlacement)),
         false},
        {"an advance adjusted", featureTable("kern", 1, singleAdjustment(xAdvance)), true},
        {"a glyph placed", featureTable("kern", 1, singleAdjustment(xPlacement | xAdvance)), false},
        {"a glyph placed by a feature asked for",
         featureTable("cpsp", 1, singleAdjustment(xPlacement | xAdvance)), true},
        {"a cursive attachment", featureTable("curs", 3, cursive), false},
        {"marks attached to bases", featureTable("mark", 4, markToBase), true},
        {"a cut-off table", featureTable("kern", 2, pairAdjustment(0)).substr(0, 30), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placesOnlyMarks(c.gpos), c.onlyMarks) << c.what;
    }
}

TEST(FontTables, EveryShippedFaceKeepsTheSpaceOutOfShaping) {
    for (const char* face : {"Roboto-Regular.ttf", "Roboto-Bold.ttf", "Roboto-Medium.ttf",
                             "Roboto-Italic.ttf", "Roboto-BoldItalic.ttf", "Roboto-Light.ttf"}) {
        const std::string gsub = platform::fontTable(face, "GSUB");
        const std::string gpos = platform::fontTable(face, "GPOS");
        ASSERT_FALSE(gsub.empty()) << face;
        ASSERT_FALSE(gpos.empty()) << face;
        EXPECT_TRUE(spaceOnlyPairKerns(gsub, gpos, platform::fontTable(face, "GDEF"),
                                       uint16_t(platform::glyphIndex(face, U' '))))
            << face;
        EXPECT_TRUE(placesOnlyMarks(gpos)) << face;
    }
}

// Each kept database is in a fresh caches folder.
class LearnedWidths : public ::testing::Test {
  protected:
    void SetUp() override {
        closeEngine();
        folder = std::make_unique<platform::TemporaryFolder>("lentcal-widths");
        ASSERT_TRUE(folder->ok()) << folder->error();
        platform::setBaseDirectory(platform::BaseDirectory::caches, folder->path());
    }
    void TearDown() override {
        closeEngine();
        folder.reset();
    }
    platform::BaseFolders baseFolders; // the test's caches folder, gone with it
    std::unique_ptr<platform::TemporaryFolder> folder;
};

constexpr const char* font = "Roboto-Regular.ttf";

double measured(const std::string& text, double size) {
    return platform::textWidth(font, size, text);
}

// Lines with pairs that kern with the space (A, T, V, W, Y, quotes), ligatures at the words'
// edges, runs of spaces, no-break spaces inside words and French punctuation.
const std::vector<std::string> lines = {
    "AVANT To Ya. Tv WAVE \"Y\" 'T' end ",
    " office fit flow affluent fjord ff",
    "Le \xC2\xAB chant \xC2\xBB du jour\xE2\x80\xAF: 40 jours, l\xE2\x80\x99\xC3\xA9t\xC3\xA9 !",
    "a  b   c    d",
    "1 2018 3,50\xC2\xA0\xE2\x82\xAC (Luc 4, 1-13) \xE2\x80\x94 fin.",
};

TEST_F(LearnedWidths, AddedUpWidthsAreTheWidthsMeasuredWhole) {
    for (double size : {9.0, 12.0, 15.0, 22.5}) {
        WordWidths widths(font, size);
        for (const std::string& line : lines) {
            EXPECT_FALSE(widths.compose(line + " unseen")) << line << " before any measuring";
            EXPECT_EQ(widths.width(line), measured(line, size)) << line << " at " << size;
            const auto composed = widths.compose(line);
            ASSERT_TRUE(composed) << line << " at " << size;
            EXPECT_EQ(*composed, measured(line, size)) << line << " at " << size;
        }
        // The same words in other orders and neighbourhoods, each between spaces as learned.
        const std::vector<std::string> others = {
            " To Ya. WAVE Tv 'T' ",
            " du jour\xE2\x80\xAF: \xC2\xAB chant fjord ",
            " fit office flow affluent ",
            " b c  To ",
        };
        for (const std::string& line : others) {
            const auto composed = widths.compose(line);
            ASSERT_TRUE(composed) << line << " at " << size;
            EXPECT_EQ(*composed, measured(line, size)) << line << " at " << size;
        }
    }
}

// A word learned between two spaces is worked out at the start and end of a line from the
// space's kerning with its edge glyphs, where no substitution can change them.
TEST_F(LearnedWidths, WidthsWorkedOutForOtherPlacesAreTheMeasuredOnes) {
    const std::vector<std::string> words = {
        "To", "Yes", "AVA", "\"Y\"", "'T'", "fjord", "off", "fi", "W.", "x", "jour\xE2\x80\xAF:"};
    for (double size : {9.0, 12.0, 17.0}) {
        WordWidths widths(font, size);
        std::string between = " ";
        for (const std::string& w : words) {
            between += w + " ";
        }
        ASSERT_EQ(widths.width(between), measured(between, size));
        for (const std::string& w : words) {
            for (const std::string& placed : {w, " " + w, w + " ", " " + w + " "}) {
                EXPECT_EQ(widths.width(placed), measured(placed, size))
                    << "'" << placed << "' at " << size;
            }
        }
    }
}

// Texts asked one after another share their starts (a line growing word by word, the fit check
// before the placed line); each is added up as it stands, whatever the texts before it were.
TEST_F(LearnedWidths, TextsAskedInTurnAreEachAddedUpAsTheyStand) {
    const std::vector<std::vector<std::string>> turns = {
        {"Le", "Le jour ", "Le jour To ", "Le jour To Ya", "Le jour To Yam "},
        {"AVANT To Ya. ", "AVANT To", "AVANT Tov ", "AVANT T"},
        // The word after the shared start grows where it stands: the width it had is not the
        // one it has now.
        {"Tu es To ", "Tu esT Ya", "Tu esT W", "Tu esT WAVE "},
        {"a  b ", "a  bb", "a  bb  c", "a  b", "a  b  c  "},
    };
    for (const auto& texts : turns) {
        WordWidths widths(font, 12);
        for (const std::string& text : texts) {
            if (const auto composed = widths.compose(text)) {
                EXPECT_EQ(*composed, measured(text, 12)) << "'" << text << "' composed";
            }
            EXPECT_EQ(widths.width(text), measured(text, 12)) << "'" << text << "'";
        }
        // Once more in the other order, every word now known.
        for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
            const auto composed = widths.compose(*text);
            ASSERT_TRUE(composed) << "'" << *text << "'";
            EXPECT_EQ(*composed, measured(*text, 12)) << "'" << *text << "'";
        }
    }
}

TEST_F(LearnedWidths, TextsTheSumCannotVouchForAreMeasuredWhole) {
    WordWidths widths(font, 12);
    const std::vector<std::string> texts = {
        "caf"
        "e\xCC\x81 noir",                             // a combining mark
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D hello",     // right to left
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 x", // right to left, joined letters
        "tab\there",                                  // white space other than the space
        "\xE6\xBC\xA2\xE5\xAD\x97 kanji",             // no glyph in the font
        "\xCE\xB1\xCE\xB2\xCE\xB3 abc",               // another script
        "con\xC2\xADtinue de",                        // a format character
        "caf\xC3 x",                                  // not UTF-8
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(widths.width(text), measured(text, 12)) << text;
        EXPECT_FALSE(widths.compose(text)) << text;
    }
}

// The words of a run are learned from one shaped line at a line's start and between two spaces,
// kerning with the spaces at their edges included; a word whose characters show the space's
// glyph is left to be measured where it stands.
TEST_F(LearnedWidths, EveryNewWordOfARunIsLearnedFromOneShapedLine) {
    const unsigned spaceGlyph = platform::glyphIndex(font, U' ');
    for (double size : {9.0, 12.0, 15.0, 22.5}) {
        WordWidths widths(font, size);
        for (const std::string& line : lines) {
            std::vector<std::string> words, learned;
            for (size_t at = 0; at < line.size();) {
                const size_t end = std::min(line.find(' ', at), line.size());
                if (end > at) {
                    words.push_back(line.substr(at, end - at));
                }
                at = end + 1;
            }
            const bool shaped = widths.learnWords(line);
            for (const std::string& w : words) {
                bool showsTheSpace = false;
                for (const char32_t c : testing::codePoints(w)) {
                    showsTheSpace = showsTheSpace || platform::glyphIndex(font, c) == spaceGlyph;
                }
                for (const std::string& placed : {w + " ", " " + w + " "}) {
                    const auto composed = widths.compose(placed);
                    EXPECT_EQ(bool(composed), !showsTheSpace) << "'" << placed << "' at " << size;
                    if (composed) {
                        EXPECT_EQ(*composed, measured(placed, size))
                            << "'" << placed << "' at " << size;
                        learned.push_back(w);
                    }
                }
            }
            EXPECT_EQ(shaped, !learned.empty()) << line;
            EXPECT_FALSE(widths.learnWords(line)) << line << ": nothing new to learn";
            EXPECT_EQ(widths.width(line), measured(line, size)) << line << " at " << size;
        }
    }
}

TEST_F(LearnedWidths, AnotherStartComposesWhatAnEarlierOneLearned) {
    const std::string line = "Quarante jours de silence, To WAVE et de partage.";
    {
        WordWidths first(font, 13);
        first.width(line);
        first.save();
    }
    WordWidths later(font, 13);
    const auto composed = later.compose(line);
    ASSERT_TRUE(composed) << "the learned widths were not read back";
    EXPECT_EQ(*composed, measured(line, 13));
    EXPECT_FALSE(WordWidths(font, 14).compose(line)) << "widths are kept per size";
    EXPECT_FALSE(WordWidths("Roboto-Bold.ttf", 13).compose(line)) << "and per font";

    {
        const UsingEngineOptions unstored({nullptr, true, false});
        EXPECT_FALSE(WordWidths(font, 13).compose(line)) << "caching off reads nothing";
        WordWidths learned(font, 16);
        learned.width(line);
        learned.save();
    }
    EXPECT_FALSE(WordWidths(font, 16).compose(line)) << "caching off writes nothing";
}

// Learning from shaped lines in a container of known widths, where a fault in reading the pen
// positions shows as a difference from the text measured whole.
class LinesOfKnownWidths : public ::testing::Test {
  protected:
    void SetUp() override {
        // The space kerns with "T" and "A" after it, "o", "f" and ")" with a space after them,
        // and "T" with "o"; "(" and ")" make a ligature, so that what a space adds after ")" is
        // only known from the glyph the shaped line shows there.
        container.kerns = {{{U' ', U'T'}, -0.125}, {{U' ', U'A'}, -0.0625}, {{U'o', U' '}, -0.0625},
                           {{U'f', U' '}, 0.0625}, {{U')', U' '}, -0.125},  {{U'T', U'o'}, -0.25}};
        container.showingTheSpace = {0xA0};
        container.gsub = featureTable("liga", 4, ligature(U'(', U')'));
    }
    double whole(const std::string& text) { return container.textWidth("Known", 12, text); }
    testing::KnownWidthsContainer container;
    // The word widths made by a test measure with the container and store nothing.
    const UsingEngineOptions inUse{{&container, true, false}};
};

TEST_F(LinesOfKnownWidths, WordsLearnedFromALineAddUpToTheWholeWidths) {
    struct Case {
        const char* what;
        std::string run;
        std::vector<std::string> composed; // added up right after learning, nothing measured
        std::vector<std::string> notComposed;
    };
    const std::vector<Case> cases = {
        {"kerning at the words' edges",
         "To fo Tot Af of (To)",
         {"To ", " fo ", "fo To ", "To fo Tot Af of ", " Af ", "Af  of ", "(To) of "},
         {}},
        {"the lines' ends worked out from the words learned",
         "To fo Tot of (To)",
         {"To", " of", "fo Tot", "of (To)", "(To)"},
         {}},
        {"a word met first mid-line starts a line later", "x To y", {"To y ", "y To ", "To "}, {}},
        {"a word showing the space's glyph is left to be measured",
         "a 3\xC2\xA0\xE2\x82\xAC Tb",
         {"a ", " Tb ", "Tb a "},
         {" 3\xC2\xA0\xE2\x82\xAC "}},
        {"a word with other white space is left too", "a\tb To", {"To "}, {"a\tb "}},
    };
    for (const Case& c : cases) {
        WordWidths widths("Known " + std::string(c.what), 12);
        const int shapedBefore = container.linesShaped;
        EXPECT_TRUE(widths.learnWords(c.run)) << c.what;
        EXPECT_EQ(container.linesShaped, shapedBefore + 1) << c.what << ": one line for the run";
        for (const std::string& text : c.composed) {
            const auto composed = widths.compose(text);
            ASSERT_TRUE(composed) << c.what << ": '" << text << "'";
            EXPECT_DOUBLE_EQ(*composed, whole(text)) << c.what << ": '" << text << "'";
        }
        for (const std::string& text : c.notComposed) {
            EXPECT_FALSE(widths.compose(text)) << c.what << ": '" << text << "'";
            EXPECT_DOUBLE_EQ(widths.width(text), whole(text)) << c.what << ": '" << text << "'";
        }
    }
}

// A long run is shown in several lines, each word in one of them.
TEST_F(LinesOfKnownWidths, ALongRunIsLearnedFromSeveralLines) {
    std::string run;
    std::vector<std::string> words;
    for (int i = 0; i < 400; ++i) {
        words.push_back((i % 3 ? "To" : "Af") + std::to_string(i) + (i % 2 ? "o" : "(f)"));
        run += words.back() + " ";
    }
    WordWidths widths("Known long run", 12);
    EXPECT_TRUE(widths.learnWords(run));
    EXPECT_GT(container.linesShaped, 1);
    for (const std::string& w : words) {
        for (const std::string& placed : {w + " ", " " + w + " ", " " + w}) {
            const auto composed = widths.compose(placed);
            ASSERT_TRUE(composed) << "'" << placed << "'";
            EXPECT_DOUBLE_EQ(*composed, whole(placed)) << "'" << placed << "'";
        }
    }
    const auto composed = widths.compose(run);
    ASSERT_TRUE(composed);
    EXPECT_DOUBLE_EQ(*composed, whole(run));
}

// Nothing is learned from a line when the container cannot shape one, or when the font places
// glyphs off their pens; the widths are then measured where the words stand.
TEST_F(LinesOfKnownWidths, NoLineIsLearnedFromWhenThePensDoNotTell) {
    struct Case {
        const char* what;
        bool shapes;
        std::string gpos;
    };
    const std::vector<Case> cases = {
        {"a container that cannot shape", false, ""},
        {"a font that places glyphs", true,
         featureTable("kern", 1, singleAdjustment(xPlacement | xAdvance))},
    };
    for (const Case& c : cases) {
        container.shapes = c.shapes;
        container.gpos = c.gpos;
        WordWidths widths("Known " + std::string(c.what), 12);
        const int shapedBefore = container.linesShaped;
        EXPECT_FALSE(widths.learnWords("To fo Tot")) << c.what;
        EXPECT_EQ(container.linesShaped, shapedBefore) << c.what;
        EXPECT_FALSE(widths.compose("To fo ")) << c.what;
        EXPECT_DOUBLE_EQ(widths.width("To fo Tot"), whole("To fo Tot")) << c.what;
    }
}

} // namespace
} // namespace quillet
