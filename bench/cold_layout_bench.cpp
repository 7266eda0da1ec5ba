// Cold layout: a fresh process laying out the 100 shipped articles once each (as the day screen
// does, one article a page) at width 260 with the Android sheet, beside a fresh process doing
// the same with QTextDocument in the sheet's body font; a process that only starts is timed too
// and taken off both. The engine runs twice: at a first start (an empty caches folder) and at a
// later one (the caches folder a first start left). Each child prints a line once it has laid
// the articles out, before it exits (and the engine saves what it learned, as at the app's exit).
#include "app/content.h"
#include "app/helpers.h"
#include "platform/application.h"
#include "platform/files.h"
#include "process_timing.h"
#include "quillet/quillet.h"
#include "tovik/text_styles.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double blockWidth = 260;

std::vector<std::string> shippedArticles() {
    std::vector<std::string> articles;
    for (int day = 1; day <= 50; ++day) {
        for (int language = 0; language < 2; ++language) {
            const auto path = platform::pathForFile("content/text/" + std::to_string(day) + "-" +
                                                        std::to_string(language) + ".txt",
                                                    platform::BaseDirectory::resources);
            std::ifstream in(path.value_or(""), std::ios::binary);
            articles.push_back(app::fixUpContent(
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
        }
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
        for (const std::string& text : shippedArticles()) {
            height += quillet::autoWrappedText(app::articleLayoutOptions(text, blockWidth, &styles))
                          .height;
        }
    } else if (mode == "QTextDocument") {
        const auto path =
            platform::pathForFile("fonts/Roboto-Regular.ttf", platform::BaseDirectory::resources);
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path.value_or("")));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        QFont font(families.isEmpty() ? QString("Roboto") : families.first());
        font.setPixelSize(12);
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

std::string self() {
    return fs::read_symlink("/proc/self/exe").string();
}

std::string freshFolder() {
    char pattern[] = "/tmp/lentcal-cold-XXXXXX";
    return mkdtemp(pattern);
}

// Times the child `mode`; with `fresh` each run gets an empty caches folder, otherwise `caches`.
void child(benchmark::State& state, const std::string& mode, bool fresh,
           const std::string& caches) {
    for (auto _ : state) {
        const std::string folder = fresh ? freshFolder() : caches;
        const double seconds = bench::secondsToLine({self(), "--child", mode, folder}, "done");
        if (fresh) {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
        if (seconds < 0) {
            state.SkipWithError(("failed: " + mode).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child") {
        return runChild(argv[2], argv[3]);
    }
    // The caches folder of a later start: what one first start left.
    const std::string later = freshFolder();
    if (bench::secondsToLine({self(), "--child", "quillet", later}, "done") < 0) {
        std::fprintf(stderr, "the engine's child failed\n");
        return 1;
    }
    struct Child {
        const char* name;
        const char* mode;
        bool fresh;
    } children[] = {{"process_start", "start", true},
                    {"quillet_first_start", "quillet", true},
                    {"quillet_later_start", "quillet", false},
                    {"QTextDocument", "QTextDocument", true}};
    for (const Child& c : children) {
        const std::string mode = c.mode;
        const bool fresh = c.fresh;
        benchmark::RegisterBenchmark(
            c.name, [mode, fresh, later](benchmark::State& s) { child(s, mode, fresh, later); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(later, ec);

    const double start = reporter.medians["process_start"];
    const double peer = reporter.medians["QTextDocument"] - start;
    const double first = reporter.medians["quillet_first_start"] - start;
    const double warm = reporter.medians["quillet_later_start"] - start;
    std::printf("\n100 articles once each, width %.0f, Android sheet; process start %.1f ms "
                "taken off\n",
                blockWidth, start);
    std::printf("QTextDocument                 %8.1f ms\n", peer);
    std::printf("autoWrappedText, first start  %8.1f ms\n", first);
    std::printf("autoWrappedText, later start  %8.1f ms\n", warm);
    if (peer > 0) {
        std::printf("cold layout, first start / QTextDocument = %.2f (goal 1.0 at most)\n",
                    first / peer);
        std::printf("cold layout, later start / QTextDocument = %.2f\n", warm / peer);
    }
    return 0;
}
