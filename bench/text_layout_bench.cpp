// The rich-text engine on real articles: a fresh layout beside QTextDocument laying out the same
// HTML at the same width in the same font and size, and a replay from the layout cache beside
// the fresh layout. Prints the totals, the ratios and the measurements per laid-out line.
#include "app/content.h"
#include "app/helpers.h"
#include "peer_text.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/temporary_folder.h"
#include "quillet/block_items.h"
#include "quillet/quillet.h"
#include "shipped_articles.h"
#include "tovik/files.h"
#include "tovik/text_styles.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double blockWidth = 260;
// Only the peer's font and the printed heading take this size; the engine's own comes from the
// article options and styles, so a change here alone moves one side of the comparison.
constexpr double fontSize = 12;
constexpr size_t articleCount = 24;
constexpr size_t minBytes = 2048, maxBytes = 6144;

bool has(const std::string& text, const char* tag) {
    return text.find(tag) != std::string::npos;
}

// Articles of 2 to 6 KB with bold, italic, a link and a list: each joins a shipped article that
// has a list, one that has a link and then others, cut at a paragraph end within the limit.
std::vector<std::string> benchArticles() {
    std::vector<std::string> withList, withLink, all;
    for (const std::string& text : bench::shippedArticles()) {
        if (text.empty()) {
            continue;
        }
        all.push_back(text);
        if (has(text, "<ul") || has(text, "<ol")) {
            withList.push_back(text);
        }
        // The blank after the a keeps longer tag names, abbr for one, from counting as links.
        if (has(text, "<a ")) {
            withLink.push_back(text);
        }
    }
    std::vector<std::string> articles;
    // An empty list would make the modulo below divide by zero. The result is therefore either
    // articleCount articles or none, and with none main stops.
    if (withList.empty() || withLink.empty()) {
        return articles;
    }
    for (size_t i = 0; i < articleCount; ++i) {
        std::string text = withList[i % withList.size()] + withLink[i % withLink.size()];
        // Gathers at least 3072 bytes before any cut. The starting text moves on by 7 with i: of
        // 100 texts, i = 15 starts at 105 % 100 = 5, then takes 6, 7 and so on.
        for (size_t k = 0; text.size() < minBytes + 1024; ++k) {
            text += all[(i * 7 + k) % all.size()];
        }
        // Each turn drops everything from the last paragraph's opening tag on: 7000 bytes whose
        // last paragraph opens at 5900 become 5900. The limit holds for the raw text, before
        // fixUpContent.
        while (text.size() > maxBytes) {
            text.resize(text.rfind("<p>"));
        }
        articles.push_back(app::fixUpContent(text));
    }
    return articles;
}

struct Corpus {
    std::vector<std::string> articles;
    tovik::TextStyles styles;
    QFont font;
};

// Built at the first call and kept to the program's end, so the pointer to the styles that
// dayOptions hands out stays valid. main calls it before any benchmark runs, which keeps the
// loading out of the timings.
Corpus& corpus() {
    static Corpus c = [] {
        Corpus made;
        // Qt's fonts need the application object, so this comes before peerFont.
        platform::ensureApplication();
        made.articles = benchArticles();
        made.styles = tovik::loadTextStyles("platform/android/textstyles.txt",
                                            platform::BaseDirectory::resources);
        made.font = bench::peerFont(int(fontSize));
        return made;
    }();
    return c;
}

// The options the day screen passes, with the cache on or off.
quillet::Options dayOptions(const std::string& text, bool cache) {
    quillet::Options o = app::articleLayoutOptions(text, blockWidth, &corpus().styles);
    o.cacheToDB = cache;
    return o;
}

// Sums over one pass through the articles, not over a whole benchmark.
struct Totals {
    double lines = 0, measures = 0, replayed = 0;
};
// Filled by layOutArticles under "fresh" or "replay" and read by main after the runs. The library
// may call a benchmark several times while it settles the number of iterations; the last call's
// figures stay.
std::map<std::string, Totals> totals;

size_t lineCount(const quillet::Block& block) {
    std::set<int> lines;
    for (const auto& item : quillet::blockItems(block)) {
        if (item.kind == quillet::BlockItem::Kind::text) {
            lines.insert(item.line);
        }
    }
    return lines.size();
}

void layOutArticles(benchmark::State& state, bool cache) {
    const Corpus& c = corpus();
    quillet::Engine engine;
    if (cache) { // stores every layout once, so that the timed loop replays them
        for (const auto& text : c.articles) {
            engine.autoWrappedText(dayOptions(text, true));
        }
    }
    Totals t;
    for (auto _ : state) {
        // Starting again at zero keeps the figures those of a single pass, however many iterations
        // run.
        t = Totals();
        for (const auto& text : c.articles) {
            quillet::Block block = engine.autoWrappedText(dayOptions(text, cache));
            t.measures += block.measures;
            t.replayed += block.replayed;
            benchmark::DoNotOptimize(block.height);
            // Counting lines is the benchmark's own work, so the clock stops for it. It runs again
            // before the block goes out of scope, so freeing the block is timed, as freeing the
            // document is in layOutWithQTextDocument.
            state.PauseTiming();
            t.lines += double(lineCount(block));
            state.ResumeTiming();
        }
    }
    totals[cache ? "replay" : "fresh"] = t;
    state.counters["lines"] = t.lines;
    state.counters["measures/line"] = t.lines > 0 ? t.measures / t.lines : 0;
    state.counters["replayed"] = t.replayed;
}

void layOutWithQTextDocument(benchmark::State& state) {
    const Corpus& c = corpus();
    double lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const auto& text : c.articles) {
            QTextDocument doc;
            doc.setDefaultFont(c.font);
            doc.setHtml(QString::fromStdString(text));
            doc.setTextWidth(blockWidth);
            // Asking for the size needs the finished layout, so that work falls in the timed part
            // and not in the line count below.
            benchmark::DoNotOptimize(doc.size().height());
            state.PauseTiming();
            for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
                lines += b.layout() ? b.layout()->lineCount() : 0;
            }
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = lines;
}

// Keeps each benchmark's time for main's ratios. Single runs are stored too, but the library
// reports aggregates after them, so with repetitions the median replaces them.
class TimeReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // With repetitions only the median speaks for a benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            std::string name = run.benchmark_name();
            // UseRealTime adds a suffix to the name: "quillet/real_time" becomes "quillet", the
            // key main looks up. A name without a slash stays whole.
            name = name.substr(0, name.find("/"));
            ms[name] = run.GetAdjustedRealTime(); // milliseconds per pass over the articles
        }
    }
    std::map<std::string, double> ms;
};

} // namespace

int main(int argc, char** argv) {
    // Set before the corpus and the engines are made, so that the run has a caches folder of its
    // own; the object must live until main is done with the engine.
    const platform::TemporaryFolder caches("lentcal-bench-caches");
    platform::setBaseDirectory(platform::BaseDirectory::caches, caches.path());
    const Corpus& c = corpus();
    if (c.articles.size() < 20) {
        std::fprintf(stderr, "too few articles (%zu)\n", c.articles.size());
        return 1;
    }
    size_t bytes = 0;
    for (const auto& text : c.articles) {
        bytes += text.size();
    }
    // The names registered here are the keys read from the reporter below, so both must change
    // together.
    benchmark::RegisterBenchmark("quillet", [](benchmark::State& s) { layOutArticles(s, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("QTextDocument", layOutWithQTextDocument)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("quilletReplay",
                                 [](benchmark::State& s) { layOutArticles(s, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    quillet::closeEngine();

    // A benchmark left out by a command-line filter reads as 0 here, and the checks below then
    // skip a ratio that would divide by it.
    const double ours = reporter.ms["quillet"], peer = reporter.ms["QTextDocument"],
                 replay = reporter.ms["quilletReplay"];
    // The reference stays good when totals["replay"] below adds an entry, since a map's insertions
    // don't move its elements.
    const Totals& fresh = totals["fresh"];
    std::printf("\n%zu articles, %zu bytes in all, width %.0f, Roboto-Regular %.0f\n",
                c.articles.size(), bytes, blockWidth, fontSize);
    std::printf("autoWrappedText    %9.3f ms per pass\n", ours);
    std::printf("QTextDocument      %9.3f ms per pass\n", peer);
    std::printf("replay from cache  %9.3f ms per pass\n", replay);
    if (ours > 0 && peer > 0) {
        std::printf("autoWrappedText / QTextDocument = %.2f\n", ours / peer);
    }
    if (replay > 0) {
        std::printf("fresh layout / replay = %.2f\n", ours / replay);
    }
    if (fresh.lines > 0) {
        std::printf("measurements per laid-out line = %.2f (%.0f measurements, %.0f lines)\n",
                    fresh.measures / fresh.lines, fresh.measures, fresh.lines);
    }
    std::printf("replayed layouts per pass = %.0f of %zu\n", totals["replay"].replayed,
                c.articles.size());
    return 0;
}
