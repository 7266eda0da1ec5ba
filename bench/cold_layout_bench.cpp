// Cold layout: a fresh process laying out the 100 shipped articles once each (as the day screen
// does, one article a page) at width 260 with the Android sheet, beside a fresh process doing
// the same with QTextDocument in the sheet's body font; a process that only starts is timed too
// and taken off both. The engine runs twice: at a first start (an empty caches folder) and at a
// later one (the caches folder a first start left). Each child prints a line once it has laid
// the articles out, before it exits (and the engine saves what it learned, as at the app's exit).
// The children run in rounds, each once a round, and each figure is the median of its runs.
#include "app/content.h"
#include "app/helpers.h"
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
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double blockWidth = 260;

std::vector<std::string> shippedArticles() {
    std::vector<std::string> articles = bench::shippedArticles();
    for (std::string& text : articles) {
        text = app::fixUpContent(text);
    }
    return articles;
}

// What a child process does: start, lay the articles out one way, say so and exit.
int runChild(const std::string& mode, const std::string& caches) {
    platform::ensureApplication();
    double height = 0;
    if (mode == "quillet") {
        platform::setBaseDirectory(platform::BaseDirectory::caches, caches);
        const tovik::TextStyles styles = tovik::loadTextStyles("platform/android/textstyles.txt",
                                                               platform::BaseDirectory::resources);
        quillet::Engine engine;
        for (const std::string& text : shippedArticles()) {
            height +=
                engine.autoWrappedText(app::articleLayoutOptions(text, blockWidth, &styles)).height;
        }
    } else if (mode == "QTextDocument") {
        const QFont font = bench::peerFont();
        for (const std::string& text : shippedArticles()) {
            QTextDocument doc;
            doc.setDefaultFont(font);
            doc.setHtml(QString::fromStdString(text));
            doc.setTextWidth(blockWidth);
            height += doc.size().height();
        }
    }
    std::printf("done %.0f\n", height);
    std::fflush(stdout);
    // What the app does at its exit, after the clock has stopped: the learned widths are saved.
    quillet::closeEngine();
    return 0;
}

struct Child {
    const char* name;
    const char* mode;
    bool fresh; // an empty caches folder for each run, else the later start's folder
};
constexpr Child children[] = {{"process_start", "start", true},
                              {"quillet_first_start", "quillet", true},
                              {"quillet_later_start", "quillet", false},
                              {"QTextDocument", "QTextDocument", true}};
constexpr size_t childCount = sizeof children / sizeof children[0];

// Milliseconds of each child's runs, and each round's ratios to the peer's run in that round.
std::map<std::string, std::vector<double>> samples;

double runChildOnce(const Child& c, const std::string& later) {
    std::unique_ptr<platform::TemporaryFolder> fresh;
    if (c.fresh) {
        fresh = std::make_unique<platform::TemporaryFolder>("lentcal-cold");
    }
    const std::string folder = fresh ? fresh->path() : later;
    return bench::secondsToLine({bench::self(), "--child", c.mode, folder}, "done");
}

// Every child once a round (see bench::inRounds), and the round's ratios to its peer's run.
void rounds(benchmark::State& state, const std::string& later) {
    bench::inRounds(
        state, childCount, [&](size_t i) { return runChildOnce(children[i], later); },
        [](size_t i) { return children[i].mode; },
        [](const std::vector<double>& seconds) {
            std::map<std::string, double> ms;
            for (size_t i = 0; i < childCount; ++i) {
                ms[children[i].name] = seconds[i] * 1000;
            }
            for (const auto& [name, value] : ms) {
                samples[name].push_back(value);
            }
            const double start = ms["process_start"], peer = ms["QTextDocument"] - start;
            if (peer > 0) {
                samples["first/peer"].push_back((ms["quillet_first_start"] - start) / peer);
                samples["later/peer"].push_back((ms["quillet_later_start"] - start) / peer);
            }
        });
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child") {
        return runChild(argv[2], argv[3]);
    }
    // The caches folder of a later start: what one first start left.
    const platform::TemporaryFolder laterFolder{"lentcal-cold"};
    const std::string later = laterFolder.path();
    if (bench::secondsToLine({bench::self(), "--child", "quillet", later}, "done") < 0) {
        std::fprintf(stderr, "the engine's child failed\n");
        return 1;
    }
    benchmark::RegisterBenchmark("rounds", [later](benchmark::State& s) { rounds(s, later); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double start = bench::median(samples["process_start"]);
    const double peer = bench::median(samples["QTextDocument"]) - start;
    const double first = bench::median(samples["quillet_first_start"]) - start;
    const double warm = bench::median(samples["quillet_later_start"]) - start;
    std::printf("\n100 articles once each, width %.0f, Android sheet; %zu rounds of every child "
                "in turn, medians; process start %.1f ms taken off\n",
                blockWidth, samples["process_start"].size(), start);
    std::printf("QTextDocument                 %8.1f ms\n", peer);
    std::printf("autoWrappedText, first start  %8.1f ms\n", first);
    std::printf("autoWrappedText, later start  %8.1f ms\n", warm);
    if (peer > 0) {
        std::printf("cold layout, first start / QTextDocument = %.2f (goal 1.0 at most); "
                    "median of the rounds' own ratios %.2f\n",
                    first / peer, bench::median(samples["first/peer"]));
        std::printf("cold layout, later start / QTextDocument = %.2f; median of the rounds' own "
                    "ratios %.2f\n",
                    warm / peer, bench::median(samples["later/peer"]));
    }
    return 0;
}
