// Large texts: 100 KB, 1 MB and 4 MB of article-like HTML (the shipped articles one after the
// other) laid out at width 260 with the Android sheet by fresh processes, each run to its exit:
// the `layout` command (JSON of every piece to standard output, thrown away), the engine alone in
// a process of its own, and QTextDocument laying out the same HTML at the same width in the
// sheet's body font. Prints each one's wall time and peak resident memory (medians of the
// rounds) and their ratios to QTextDocument's.
#include "peer_text.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"
#include "process_timing.h"
#include "quillet/quillet.h"
#include "shipped_articles.h"
#include "tovik/text_styles.h"

#include <QTextDocument>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double blockWidth = 260;
constexpr const char* sheet = "platform/android/textstyles.txt";

// The shipped articles, day by day and language by language, again from the first until the
// text holds `bytes`, one article a line.
std::string articleLikeHtml(size_t bytes) {
    std::vector<std::string> articles = bench::shippedArticles();
    articles.erase(std::remove(articles.begin(), articles.end(), std::string()), articles.end());
    std::string html;
    for (size_t i = 0; html.size() < bytes && !articles.empty(); ++i) {
        html += articles[i % articles.size()];
        html += '\n';
    }
    return html;
}

// What a child process does: lay the file out one way, say how high it is and exit.
int runChild(const std::string& mode, const std::string& file) {
    platform::ensureApplication();
    const std::string html = bench::readFile(file);
    double height = 0;
    if (mode == "engine") {
        const tovik::TextStyles styles =
            tovik::loadTextStyles(sheet, platform::BaseDirectory::resources);
        quillet::Options o;
        o.text = html;
        o.width = blockWidth;
        o.isHTML = true;
        o.useHTMLSpacing = true;
        o.textstyles = &styles;
        o.noCache = true;
        height = quillet::Engine().autoWrappedText(o).height;
    } else if (mode == "QTextDocument") {
        const QFont font = bench::peerFont();
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setHtml(QString::fromStdString(html));
        doc.setTextWidth(blockWidth);
        height = doc.size().height();
    } else if (mode != "start") {
        return 2;
    }
    std::printf("done %.0f\n", height);
    return 0;
}

struct Size {
    const char* name;
    size_t bytes;
};
constexpr Size sizes[] = {{"100 KB", 100 * 1024}, {"1 MB", 1024 * 1024}, {"4 MB", 4 * 1024 * 1024}};

struct Child {
    const char* name;
    std::vector<std::string> args; // the file's path follows
};

std::vector<Child> children() {
    const auto styles = platform::pathForFile(sheet, platform::BaseDirectory::resources);
    return {
        {"process start", {bench::self(), "--child", "start"}},
        {"layout command",
         {LENTCAL_BINARY, "layout", "--html", "--spacing", "--no-cache", "--width", "260",
          "--styles", styles.value_or("")}},
        {"engine alone", {bench::self(), "--child", "engine"}},
        {"QTextDocument", {bench::self(), "--child", "QTextDocument"}},
    };
}

struct Samples {
    std::vector<double> ms, megabytes;
};
// By size, then by child.
std::map<std::string, std::map<std::string, Samples>> samples;

// Every child once a round on the file (see bench::inRounds).
void rounds(benchmark::State& state, const Size& size, const std::string& file) {
    const std::vector<Child> all = children();
    bench::inRounds(
        state, all.size(),
        [&](size_t i) {
            std::vector<std::string> args = all[i].args;
            args.push_back(file);
            const bench::ExitRun run = bench::runToExit(args);
            if (!run.ok) {
                return -1.0;
            }
            samples[size.name][all[i].name].ms.push_back(run.seconds * 1000);
            samples[size.name][all[i].name].megabytes.push_back(run.peakMegabytes);
            return run.seconds;
        },
        [&](size_t i) { return all[i].name; }, [](const std::vector<double>&) {});
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child") {
        return runChild(argv[2], argv[3]);
    }
    platform::ensureApplication();
    const platform::TemporaryFolder folder("lentcal-large-layout");
    if (!folder.ok()) {
        std::fprintf(stderr, "%s\n", folder.error().c_str());
        return 1;
    }
    std::map<std::string, size_t> bytes;
    for (const Size& size : sizes) {
        const std::string file = folder.path() + "/" + std::to_string(size.bytes) + ".html";
        const std::string html = articleLikeHtml(size.bytes);
        std::ofstream(file, std::ios::binary) << html;
        bytes[size.name] = html.size();
        benchmark::RegisterBenchmark(size.name,
                                     [size, file](benchmark::State& s) { rounds(s, size, file); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nArticle-like HTML at width %.0f, Android sheet; each child a fresh process run "
                "to its exit, medians of the rounds\n",
                blockWidth);
    for (const Size& size : sizes) {
        auto& bySize = samples[size.name];
        const double peerMs = bench::median(bySize["QTextDocument"].ms);
        const double peerMb = bench::median(bySize["QTextDocument"].megabytes);
        std::printf("%s (%zu bytes)\n", size.name, bytes[size.name]);
        for (const Child& c : children()) {
            const double ms = bench::median(bySize[c.name].ms),
                         mb = bench::median(bySize[c.name].megabytes);
            std::printf("  %-16s %9.1f ms %8.1f MB", c.name, ms, mb);
            if (peerMs > 0 && peerMb > 0 && std::string(c.name) != "QTextDocument" &&
                std::string(c.name) != "process start") {
                std::printf("   time / QTextDocument = %.2f, peak memory / QTextDocument = %.2f",
                            ms / peerMs, mb / peerMb);
            }
            std::printf("\n");
        }
    }
    return 0;
}
