// The display layer's costs: one frame of a busy screen (300 single-line texts, 20 images and a
// textured polygon frame) at 2x, with and without item caching, as a share of the 16.7 ms frame
// budget; and text measuring per call beside QFontMetricsF measuring the same strings.
#include "platform/headless_host.h"
#include "platform/image.h"
#include "platform/qt_internal.h"
#include "platform/shapes.h"
#include "platform/snapshot.h"
#include "platform/temporary_folder.h"
#include "platform/text.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

const std::vector<std::string>& sampleWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        const char* pool[] = {"Mercredi des Cendres",   "Jésus fut conduit au désert",
                              "Today's Daily Readings", "prière, jeûne et partage",
                              "Photo : Frère Antoine",  "Lent is a time of renewal"};
        for (int i = 0; i < 300; ++i) {
            // The pool repeats every six entries, so the index makes each string distinct: entry 7
            // is "Jésus fut conduit au désert 7".
            w.push_back(std::string(pool[i % 6]) + " " + std::to_string(i));
        }
        return w;
    }();
    return words;
}

// A screen like a day page: a polygon frame with a texture, 20 pictures and 300 lines of text.
struct Screen {
    // Declared before host, so it is destroyed after it: the folder object outlives the stage
    // whose pictures were written there.
    const TemporaryFolder dir{"lentcal-display-bench"};
    HeadlessHost host{displayMetricsFor(640, 1136)};
    // Set by the constructor. The benchmarks switch caching on this group alone; the pictures and
    // the polygon keep their own setting.
    Group* texts = nullptr;

    Screen() {
        Stage& stage = host.runtime().stage();
        const std::string texture = picture("texture.png", 64, QColor(200, 180, 150));
        // One outline draws a border 10 units wide: round the outer rectangle, up the left side to
        // (0, 10), then along the inner edge and back to (0, 10). The middle, 300 by 548, stays
        // open.
        auto* frame = stage.add<Polygon>(std::vector<Point>{{0, 0},
                                                            {320, 0},
                                                            {320, 568},
                                                            {0, 568},
                                                            {0, 10},
                                                            {10, 10},
                                                            {10, 558},
                                                            {310, 558},
                                                            {310, 10},
                                                            {0, 10}});
        frame->setFillImage(texture);
        for (int i = 0; i < 20; ++i) {
            // Each picture gets a file and a hue of its own, so the screen has 20 different images
            // to draw, not one repeated.
            const std::string file =
                picture("p" + std::to_string(i) + ".png", 120, QColor::fromHsv(i * 18, 160, 200));
            auto* img = stage.add<Image>(file, 60, 40);
            // Four columns and five rows by integer division: picture 19 lands at (236, 212),
            // above the first text at 260.
            img->setPosition(20 + (i % 4) * 72, 20 + (i / 4) * 48);
        }
        texts = stage.add<Group>();
        int i = 0;
        for (const std::string& w : sampleWords()) {
            auto* t = texts->add<Text>(w, i % 2 ? "Roboto-Medium.ttf" : "Roboto-Bold.ttf",
                                       8 + i % 8, Color{0.2, 0.2, 0.2, 1});
            t->setPosition(15 + (i % 3) * 100, 260 + (i / 3) * 3);
            ++i;
        }
    }
    std::string picture(const std::string& name, int size, QColor color) {
        QImage img(size, size, QImage::Format_ARGB32);
        img.fill(color);
        QPainter p(&img);
        p.setPen(Qt::black);
        p.drawLine(0, 0, size, size);
        // Painting has to be finished before the image is saved; save takes the PNG format from
        // the file name's suffix.
        p.end();
        const std::string path = dir.path() + "/" + name;
        img.save(qt::str(path));
        return path;
    }
};

// Frames as the window paints them: the content area at 2x into a picture kept between frames.
void paintFrames(benchmark::State& state, Runtime& runtime, bool caching) {
    // Made once before the loop, so allocating it is not timed. It is not cleared between frames;
    // each one is painted over the last.
    QImage device(640, 1136, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is opened and ended in each iteration, so its set-up and closing count as
        // part of the frame.
        QPainter p(&device);
        qt::paintStage(p, runtime, 2, caching);
        p.end();
        benchmark::DoNotOptimize(device.constBits());
    }
}

void frame(benchmark::State& state, bool caching) {
    Screen screen;
    // The same flag goes to the group and to the paint call, so the two cannot disagree. Building
    // the screen, with its picture files, happens before the timed loop.
    screen.texts->setCacheAsImage(caching);
    paintFrames(state, screen.host.runtime(), caching);
}

void frameWithoutCaching(benchmark::State& state) {
    frame(state, false);
}
void frameWithCaching(benchmark::State& state) {
    frame(state, true);
}

// The floor: the background alone.
void emptyFrame(benchmark::State& state) {
    Screen screen;
    // The full screen is built and then emptied, so the host is set up as in the other frame
    // benchmarks. screen.texts must not be used after this.
    screen.host.runtime().stage().removeChildren();
    paintFrames(state, screen.host.runtime(), true);
}

// The headless host's frame: the same drawing on a fresh picture, copied out as RGBA bytes.
void headlessRenderFrame(benchmark::State& state) {
    Screen screen;
    // Same content, caching and scale as frameWithCaching, so the two times differ by what
    // renderFrame does beyond painting into a kept picture.
    screen.texts->setCacheAsImage(true);
    RenderOptions options;
    options.scale = 2;
    for (auto _ : state) {
        Frame f = renderFrame(screen.host.runtime(), options);
        benchmark::DoNotOptimize(f.rgba.data());
    }
}

void measureWithLayer(benchmark::State& state) {
    HeadlessHost host(displayMetricsFor(640, 960));
    const auto& words = sampleWords();
    size_t i = 0;
    for (auto _ : state) {
        // The index walks all 300 strings before one comes round again, so consecutive calls
        // measure different text. measureWithQt uses the same order.
        benchmark::DoNotOptimize(textWidth("Roboto-Medium.ttf", 12, words[i++ % words.size()]));
    }
}

void measureTextObject(benchmark::State& state) {
    HeadlessHost host(displayMetricsFor(640, 960));
    Group& stage = host.runtime().stage();
    const auto& words = sampleWords();
    size_t i = 0;
    for (auto _ : state) {
        auto* t = stage.add<Text>(words[i++ % words.size()], "Roboto-Medium.ttf", 12);
        benchmark::DoNotOptimize(t->width());
        // Removing the text is timed too, and it keeps the stage from growing, so later iterations
        // do the same work as the first.
        t->removeSelf();
    }
}

// The peer: the same face from the same file, measured by QFontMetricsF on the same UTF-8 text.
QFont peerFont() {
    HeadlessHost host(displayMetricsFor(640, 960));
    textWidth("Roboto-Medium.ttf", 12, "x"); // loads the face into the font database
    // The raw font is read from the file just for its family and style names; the QFont below
    // finds the face in the database by them.
    QRawFont raw(
        QString::fromStdString(std::string(LENTCAL_RESOURCES_DIR) + "/fonts/Roboto-Medium.ttf"),
        12);
    QFont f(raw.familyName());
    f.setStyleName(raw.styleName());
    // A point size turns into pixels through the resolution of the paint device, which is why the
    // callers give QFontMetricsF a QImage: at 96 dpi, 12 points are 16 pixels.
    f.setPointSizeF(12);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void measureWithQt(benchmark::State& state) {
    HeadlessHost host(displayMetricsFor(640, 960));
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(peerFont(), &device);
    const auto& words = sampleWords();
    size_t i = 0;
    for (auto _ : state) {
        const std::string& w = words[i++ % words.size()];
        // The conversion from UTF-8 is timed on purpose: textWidth is handed UTF-8 as well, so
        // this is the like-for-like comparison.
        benchmark::DoNotOptimize(
            metrics.horizontalAdvance(QString::fromUtf8(w.data(), int(w.size()))));
    }
}

void measureWithQtPreconverted(benchmark::State& state) {
    HeadlessHost host(displayMetricsFor(640, 960));
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(peerFont(), &device);
    std::vector<QString> words;
    for (const auto& w : sampleWords()) {
        // Converting before the loop leaves horizontalAdvance alone in the timing; the gap to
        // measureWithQt is the price of the conversion.
        words.push_back(QString::fromStdString(w));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(metrics.horizontalAdvance(words[i++ % words.size()]));
    }
}

// Keeps each benchmark's fastest repetition: the least disturbed by other work on the machine.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Nanoseconds per iteration, keyed by the benchmark's function name.
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // Repetitions also produce aggregate runs such as the mean and the standard deviation.
            // A small deviation would pass for the fastest time, so they are skipped, as are
            // failed runs.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            // The adjusted time comes in the benchmark's own unit: the frames use milliseconds, so
            // 4 becomes 4e6, and the text measurements use the default nanoseconds.
            const double t =
                run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond   ? 1e6
                                             : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                                                        : 1);
            // The function name lacks the "/repeats:5" suffix of the full name, so the five
            // repetitions meet under one key that main can look up.
            const std::string& name = run.run_name.function_name;
            if (!ns.count(name) || t < ns[name]) {
                ns[name] = t;
            }
        }
    }
};

} // namespace

// The heading printed in main says "fastest of 5 runs", so it must change with these counts.
BENCHMARK(frameWithoutCaching)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(frameWithCaching)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(emptyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(headlessRenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(measureWithLayer)->Repetitions(5);
BENCHMARK(measureWithQt)->Repetitions(5);
BENCHMARK(measureWithQtPreconverted)->Repetitions(5);
BENCHMARK(measureTextObject)->Repetitions(5);

int main(int argc, char** argv) {
    // Repetitions of all benchmarks are shuffled together, so a peer and the layer's call meet
    // the same load on the machine.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // The flag goes right after the program's name, so the same flag given by the user is parsed
    // later and wins. The string must stay alive while args points into it.
    args.insert(args.begin() + 1, interleave.data());
    // Initialize takes out the flags it knows and lowers the count, so it gets a copy and the
    // vector's own array.
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& ns = reporter.ns;
    const double budget = 1e9 / 60;
    auto share = [&](const char* name, const char* what) {
        // Checked first because operator[] would add a zero entry; a benchmark left out by a
        // filter prints no line. A frame of 4 ms prints as 24.0%.
        if (ns.count(name)) {
            std::printf("%-44s %6.2f ms  %5.1f%% of the 16.7 ms frame\n", what, ns[name] / 1e6,
                        100 * ns[name] / budget);
        }
    };
    std::printf("\nFrame at 2x (640 x 1136 pixels): 300 texts, 20 images, a textured frame "
                "(fastest of 5 runs)\n");
    share("frameWithoutCaching", "window frame, item caching off");
    share("frameWithCaching", "window frame, item caching on");
    share("emptyFrame", "window frame, background only");
    share("headlessRenderFrame", "headless frame copied out as RGBA, caching on");
    if (ns.count("frameWithoutCaching") && ns.count("frameWithCaching")) {
        // Above 1 means caching pays: 6 ms without and 3 ms with it print as 2.00.
        std::printf("caching off / on: %.2f\n", ns["frameWithoutCaching"] / ns["frameWithCaching"]);
    }
    if (ns.count("measureWithLayer") && ns.count("measureWithQt")) {
        std::printf("\nText measuring per call: layer %.0f ns, QFontMetricsF %.0f ns (from UTF-8), "
                    "%.0f ns (QString ready)\n",
                    ns["measureWithLayer"], ns["measureWithQt"], ns["measureWithQtPreconverted"]);
        // The goal lets the layer cost at most a tenth more than Qt when both start from UTF-8.
        // The next ratio is harder on the layer, since Qt's strings are already converted there.
        std::printf("layer / QFontMetricsF from UTF-8: %.3f (goal <= 1.10)\n",
                    ns["measureWithLayer"] / ns["measureWithQt"]);
        std::printf("layer / QFontMetricsF, QString ready: %.3f\n",
                    ns["measureWithLayer"] / ns["measureWithQtPreconverted"]);
        std::printf("Text object made, measured and removed: %.0f ns\n", ns["measureTextObject"]);
    }
    return 0;
}
