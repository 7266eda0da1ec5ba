// Bytes that no editor should send, through parse-html and layout: both exit 0 with valid JSON,
// U+FFFD stands where the input was bad, and no word around it is lost.
#include "cli/command_run.h"
#include "platform/temporary_folder.h"
#include "tovik/utf8.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// The UTF-8 form of U+FFFD. Counting these three bytes in a text counts the replacements made.
const std::string fffd = "\xef\xbf\xbd";

std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Every text of a parse tree, in document order, joined; `deepest` is the depth of the tree.
void collectTree(const nlohmann::json& node, std::string& out, size_t& deepest) {
    // The nodes still to visit are kept in a list and not on the call stack: with 100,000 nested
    // tags, a recursive walk could overflow the stack of the test itself. The pointers stay valid
    // because the tree is not changed during the walk.
    std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&node, 0}};
    while (!pending.empty()) {
        // Copied out before the pop, since a reference to the last element would dangle after it.
        auto [n, d] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, d);
        if (n->is_string()) {
            out += n->get<std::string>();
            continue;
        }
        const auto& children = (*n)["children"];
        // Pushed from last to first, so that the first child is on top and is taken next. For the
        // children a, b, c the pushes are c, b, a and the texts come out as a, b, c.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.emplace_back(&*it, d + 1);
        }
    }
}

// The search resumes one byte after each hit, so overlapping hits would count too. Neither U+FFFD
// nor "mot" can overlap itself, so for them the number is exact.
size_t count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

struct Case {
    const char* name;
    std::string html;
    std::string wanted;  // must appear in the texts, whole
    size_t replacements; // how many U+FFFD the texts hold
    size_t words = 0;    // when not 0: how many times "mot" is in the texts
};

std::vector<Case> hostileCases() {
    // The numeric cases sit on the edges: 55296 is D800 and 57343 is DFFF, the ends of the
    // surrogates; 1114111 is 10FFFF, the last character, and 1114112 is one too many. A cut but
    // well-begun character (E2 82) gives one replacement, while bytes that cannot start or
    // continue a character give one each. The NUL case passes its lengths, 12 and 5, because a
    // plain literal would end at the NUL. 10 << 18 is 2,621,440 words of four bytes, 10 MB.
    return {
        {"decimal surrogate", "<p>a &#55296; b</p>", "a " + fffd + " b", 1},
        {"decimal low surrogate", "<p>a &#57343; b</p>", "a " + fffd + " b", 1},
        {"decimal beyond Unicode", "<p>a &#1114112; b</p>", "a " + fffd + " b", 1},
        {"decimal far beyond", "<p>a &#99999999999999999999; b</p>", "a " + fffd + " b", 1},
        {"decimal zero", "<p>a &#0; b</p>", "a " + fffd + " b", 1},
        {"last character kept", "<p>a &#1114111; b</p>", "a \xf4\x8f\xbf\xbf b", 0},
        {"hex surrogate", "<p>a &#xD800; b</p>", "a " + fffd + " b", 1},
        {"hex beyond Unicode", "<p>a &#x110000; b</p>", "a " + fffd + " b", 1},
        {"hex far beyond", "<p>a &#xFFFFFFFFFFFFFFFFFFFF; b</p>", "a " + fffd + " b", 1},
        {"hex last character kept", "<p>a &#x10FFFF; b</p>", "a \xf4\x8f\xbf\xbf b", 0},
        {"raw byte FF", "<p>a \xff b</p>", "a " + fffd + " b", 1},
        {"raw continuation bytes", "<p>a \x80\xbf b</p>", "a " + fffd + fffd + " b", 2},
        {"cut character", "<p>a \xe2\x82 b</p>", "a " + fffd + " b", 1},
        {"overlong slash", "<p>a \xc0\xaf b</p>", "a " + fffd + fffd + " b", 2},
        {"overlong three bytes", "<p>a \xe0\x80\xaf b</p>", "a " + fffd + fffd + fffd + " b", 3},
        {"encoded surrogate", "<p>a \xed\xa0\x80 b</p>", "a " + fffd + fffd + fffd + " b", 3},
        {"in an attribute", "<p><a href='x\xff'>a \xff b</a></p>", "a " + fffd + " b", 1},
        {"NUL", std::string("<p>a \0 b</p>", 12), std::string("a \0 b", 5), 0}, // a character
        {"10 MB of words", repeated("mot ", 10 << 18), "mot mot", 0, size_t(10) << 18},
        {"100,000 nested tags", repeated("<b>", 100000) + "mot" + repeated("</b>", 100000), "mot",
         0, 1},
    };
}

class HostileInput : public ::testing::Test {
  protected:
    // One name for all inputs: each case overwrites the one before, so a case must be through both
    // commands before the next is written.
    std::string file(const std::string& bytes) const {
        const fs::path path = dir / "input.html";
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Runs a command that prints one JSON document and checks it is valid text and JSON.
    static nlohmann::json document(const std::string& args, const char* name) {
        const CommandResult r = runLentcal(args + " 2>/dev/null");
        EXPECT_EQ(r.status, 0) << name << ": " << args;
        EXPECT_TRUE(tovik::isValidUtf8(r.out)) << name;
        // With exceptions turned off, bad JSON comes back as a discarded value, and the check
        // below can report it under the name of the case.
        const nlohmann::json parsed = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << name;
        return parsed;
    }
    // Both commands are held to the same wanted text and counts, so a replacement made by one and
    // not by the other shows up. Only texts are looked at: the bad byte inside the href of the
    // attribute case adds nothing to its count.
    static void expectTexts(const std::string& texts, const Case& c, const char* command) {
        EXPECT_NE(texts.find(c.wanted), std::string::npos) << c.name << " (" << command << ")";
        EXPECT_EQ(count(texts, fffd), c.replacements) << c.name << " (" << command << ")";
        if (c.words) {
            EXPECT_EQ(count(texts, "mot"), c.words) << c.name << " (" << command << ")";
        }
    }
    const platform::TemporaryFolder folder{"lentcal-hostile"};
    const fs::path dir = folder.path();
};

TEST_F(HostileInput, ParseHtmlAndLayoutWriteValidJsonAndKeepEveryWord) {
    for (const Case& c : hostileCases()) {
        const std::string input = file(c.html);

        const nlohmann::json tree = document("parse-html " + input, c.name);
        std::string treeText;
        size_t depth = 0;
        collectTree(tree, treeText, depth);
        expectTexts(treeText, c, "parse-html");
        // Picks out the nested case. Searching backwards from position 0 compares only the start
        // of the text, without scanning the 10 MB input. The document is at depth 0, the 100,000
        // elements at 1 to 100,000, and the word inside them at 100,001.
        if (c.html.rfind("<b><b>", 0) == 0) {
            EXPECT_GE(depth, 100001u) << "every nested element is in the tree";
        }

        const nlohmann::json block = document("layout " + input + " --html --no-cache", c.name);
        std::string laidOut;
        for (const auto& item : block.value("items", nlohmann::json::array())) {
            if (item.value("kind", "") == "text") {
                // The added space keeps the last word of one item from running into the first of
                // the next, which could make or hide a match.
                laidOut += item.value("text", "") + " ";
            }
        }
        expectTexts(laidOut, c, "layout");
    }
}

TEST_F(HostileInput, CachedLayoutOfBadBytesReadsBackAsItWasLaidOut) {
    const std::string input = file("<p>un \xff deux &#55296; trois \xed\xa0\x80 quatre</p>");
    // Both stores are given the same caches folder, yet the first run with the second store must
    // not be replayed. What one store holds is thus not served through the other.
    for (const std::string cache : {"--cache-db", "--cache-dir lc"}) {
        const std::string args =
            "layout " + input + " --html --caches " + (dir / "caches").string() + " " + cache;
        const nlohmann::json first = document(args, cache.c_str());
        const nlohmann::json second = document(args, cache.c_str());
        // The defaults are the opposite of what is wanted, so a block without the "replayed" key
        // fails both checks instead of passing by accident.
        EXPECT_EQ(first.value("replayed", true), false) << cache;
        EXPECT_EQ(second.value("replayed", false), true) << cache << ": the stored row was read";
        ASSERT_TRUE(first.contains("items")) << cache;
        EXPECT_EQ(second["items"], first["items"]) << cache;
        EXPECT_EQ(first["items"][0]["text"],
                  "un " + fffd + " deux " + fffd + " trois " + fffd + fffd + fffd + " quatre");
    }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test for __has_feature is nested because a compiler without it could not even parse the call
// in the same condition. Compilers that announce the sanitizer through __SANITIZE_ADDRESS__ are
// caught by the second condition.
#define LENTCAL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LENTCAL_ADDRESS_SANITIZER)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

TEST_F(HostileInput, AnExceptionEndsTheCommandWithOneLineAndExitCodeTwo) {
    if (sanitized) {
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
    }
    // A 380 MB text cannot be read in 400 MB of address space: reading it fails with bad_alloc
    // before any text is shaped (the shaper itself does not survive a failed allocation). The file
    // is sparse, so it costs no disk.
    const fs::path input = dir / "huge.txt";
    // One byte is written to create the file, and the resize extends it with zeros. 380 << 20 is
    // 398,458,880 bytes. The limit below counts in units of 1024 bytes, so 400000 is 409,600,000
    // bytes, which leaves about 11 MB for the program and everything else.
    std::ofstream(input, std::ios::binary).put('a');
    fs::resize_file(input, 380u << 20);
    // The limit binds only the shell that sets it and what that shell starts, so both have to be
    // in one command line.
    const CommandResult r = runShell("ulimit -v 400000; {lentcal} layout " + input.string() +
                                     " --no-cache 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("lentcal: layout: std::bad_alloc\n"), std::string::npos) << r.out;
    // The C++ runtime prints this word when an exception escapes the program, so its absence shows
    // that the exception was caught.
    EXPECT_EQ(r.out.find("terminate"), std::string::npos) << r.out;
}

} // namespace
