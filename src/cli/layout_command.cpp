// lentcal layout [FILE|-] [options]: lays out a text headless and prints the block as JSON;
// with --png OUT it also renders the block on white at 2x.
#include "cli/command.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/shapes.h"
#include "platform/snapshot.h"
#include "quillet/block_display.h"
#include "quillet/block_items.h"
#include "quillet/quillet.h"
#include "quillet/value_text.h"
#include "tovik/text_styles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

constexpr const char* usageText =
    "usage: lentcal layout [FILE|-] [--width N|P%] [--html] [--spacing] [--styles FILE]\n"
    "         [--default-style NAME] [--font NAME] [--size N] [--line-height N|P%]\n"
    "         [--color r,g,b[,a]] [--align A] [--min-char-count N] [--min-word-len N]\n"
    "         [--max-height N] [--testing] [--png OUT] [--caches DIR] [--cache-db]\n"
    "         [--cache-dir NAME] [--no-cache]\n";

// The sheet at a path on disk, read through the documents root pointed at its folder.
tovik::TextStyles loadStyleFile(const std::string& path) {
    // Splits at the last slash: "a/b.json" gives the folder "a" and the name "b.json", while a
    // bare "b.json" is looked for in the current folder. The documents root stays pointed there
    // after the load.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    platform::setBaseDirectory(platform::BaseDirectory::documents, folder);
    return tovik::loadTextStyles(name, platform::BaseDirectory::documents);
}

// Takes three or four numbers separated by commas, such as "1,0,0" or "1,0,0,0.5". They are passed
// on as given, with no range applied here.
std::optional<std::vector<double>> parseColor(const std::string& text) {
    std::vector<double> color;
    size_t start = 0;
    // The bound includes the end of the text, so the empty part after a trailing comma is also put
    // to the number test and not silently dropped.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        // Without a further comma the count comes out larger than what is left, and substr then
        // takes the rest of the text.
        auto number = quillet::toNumber(text.substr(start, comma - start));
        if (!number) {
            return std::nullopt;
        }
        color.push_back(*number);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (color.size() < 3 || color.size() > 4) {
        return std::nullopt;
    }
    return color;
}

// What the command line asks for. The options go on to the engine, but their text, styles pointer
// and cacheToDB flag are filled in later by layout().
struct Arguments {
    std::string input, png, stylesFile, caches;
    bool cacheDb = false;
    quillet::Options options;
};

// Leaves out as it was when the text is not a number.
bool number(const char* text, double& out) {
    auto value = quillet::toNumber(text);
    if (value) {
        out = *value;
    }
    return bool(value);
}

// Reads the options; false (after a message) on a bad one.
bool parseArguments(int argc, char** argv, Arguments& a) {
    quillet::Options& o = a.options;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // The last argument has nothing after it. The empty text keeps the pointer usable until
        // need() reports the missing value.
        const char* value = hasValue ? argv[i + 1] : "";
        double n = 0;
        // Reports a bad value and also steps past it, so a branch that takes a value must call
        // this exactly once. In "--size 12 --html" the call moves i on to "12", and the loop's own
        // step then reaches "--html".
        auto need = [&](bool ok) {
            if (!ok) {
                std::fprintf(stderr, "lentcal layout: bad or missing value for %s\n", arg.c_str());
            }
            ++i;
            return ok;
        };
        if (arg == "--html") {
            o.isHTML = true;
        } else if (arg == "--spacing") {
            o.useHTMLSpacing = true;
        } else if (arg == "--testing") {
            o.testing = true;
        } else if (arg == "--no-cache") {
            o.noCache = true;
        } else if (arg == "--cache-db") {
            a.cacheDb = true;
        } else if (arg == "--width" || arg == "--line-height") {
            // This only tests that the value can be read as a number or a percentage. The result
            // against the trial base of 100 is dropped, and the option is built from the text
            // itself.
            if (!need(hasValue && (quillet::applyPercent(value, 100)))) {
                return false;
            }
            (arg == "--width" ? o.width : o.lineHeight) = quillet::SizeValue(value);
        } else if (arg == "--size" || arg == "--min-char-count" || arg == "--min-word-len" ||
                   arg == "--max-height") {
            // number() fills n as part of this test, before the assignment below picks the option
            // that receives it.
            if (!need(hasValue && number(value, n))) {
                return false;
            }
            (arg == "--size"             ? o.size
             : arg == "--min-char-count" ? o.minCharCount
             : arg == "--min-word-len"   ? o.minWordLen
                                         : o.maxHeight) = n;
        } else if (arg == "--color") {
            auto color = hasValue ? parseColor(value) : std::nullopt;
            if (!need(bool(color))) {
                return false;
            }
            o.color = color;
        } else if (arg == "--styles" || arg == "--default-style" || arg == "--font" ||
                   arg == "--align" || arg == "--png" || arg == "--caches" ||
                   arg == "--cache-dir") {
            if (!need(hasValue)) {
                return false;
            }
            if (arg == "--styles") {
                a.stylesFile = value;
            } else if (arg == "--default-style") {
                o.defaultStyle = value;
            } else if (arg == "--font") {
                o.font = value;
            } else if (arg == "--align") {
                o.textAlignment = value;
            } else if (arg == "--png") {
                a.png = platform::absolutePath(value);
            } else if (arg == "--caches") {
                a.caches = value;
            } else {
                o.cacheDir = value;
            }
        } else if (arg == "-" || arg[0] != '-') {
            // A lone "-" is let through to here although it starts with a dash, since it names
            // standard input. If several inputs are given, the last one counts.
            a.input = arg;
        } else {
            std::fprintf(stderr, "lentcal layout: unknown option %s\n%s", arg.c_str(), usageText);
            return false;
        }
    }
    return true;
}

bool renderPng(const quillet::Block& block, const std::string& path) {
    platform::Group root;
    // The white ground goes in first so that the block lies on top of it. Each side is at least 1,
    // so an empty block still gives a picture with a size.
    root.add<platform::Rect>(std::max(1.0, block.width), std::max(1.0, block.height),
                             platform::Color{1, 1, 1, 1});
    quillet::addBlockDisplay(root, block);
    return platform::saveObjectImage(&root, path, 2);
}

// Returns 2 for bad arguments and 1 when the input cannot be read or the picture cannot be
// written. The JSON is printed before the picture is tried, so it is there even if the picture
// fails.
int layout(int argc, char** argv) {
    Arguments a;
    if (!parseArguments(argc, argv, a)) {
        return 2;
    }
    std::string text;
    if (!cli::readInput(a.input, text)) {
        std::fprintf(stderr, "lentcal layout: cannot read %s: %s\n", a.input.c_str(),
                     std::strerror(errno));
        return 1;
    }
    if (!a.caches.empty()) {
        platform::makeDirectories(a.caches);
        // The caches root has to be in place before the engine runs below.
        platform::setBaseDirectory(platform::BaseDirectory::caches, a.caches);
    }
    // The options hold only a pointer to this sheet, so it is declared out here, where it outlives
    // the layout call.
    tovik::TextStyles styles;
    if (!a.stylesFile.empty()) {
        styles = loadStyleFile(a.stylesFile);
        a.options.textstyles = &styles;
    }
    a.options.text = text;
    a.options.cacheToDB = a.cacheDb;
    const quillet::Block block = quillet::Engine().autoWrappedText(a.options);
    // Comes after the layout and before the output, so the printing and rendering below must work
    // from the block alone.
    quillet::closeEngine();
    quillet::writeBlockJson(block, std::cout);
    std::cout << '\n';
    if (!a.png.empty() && !renderPng(block, a.png)) {
        std::fprintf(stderr, "lentcal layout: cannot write %s\n", a.png.c_str());
        return 1;
    }
    return 0;
}

} // namespace

LENTCAL_COMMAND(layoutCommand, "layout", "lay out a text (or -) and print the block as JSON",
                layout);
