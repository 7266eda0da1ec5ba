// Start-up: from the process's start to its first rendered frame of the home screen, headless
// (lentcal shot --first-frame), against a bare Qt program that opens an offscreen window and
// renders one frame, measured in the same run. Each prints a line once its frame is done.
#include "process_timing.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

void processToFirstFrame(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const double seconds = bench::secondsToLine(args, "first frame");
        if (seconds < 0) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> app = {LENTCAL_BINARY, "shot", "--first-frame", "--now",
                                          "2018-02-20T09:00"};
    const std::vector<std::string> bare = {BARE_QT_FRAME_BINARY};
    for (const auto& [name, args] :
         {std::pair{"lentcal_first_home_frame", app}, std::pair{"bare_qt_offscreen_frame", bare}}) {
        const std::vector<std::string> command = args;
        benchmark::RegisterBenchmark(
            name, [command](benchmark::State& s) { processToFirstFrame(s, command); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.medians["lentcal_first_home_frame"];
    const double peer = reporter.medians["bare_qt_offscreen_frame"];
    if (ours > 0 && peer > 0) {
        std::printf("\nstart-up to the first home frame: lentcal %.1f ms, bare Qt %.1f ms, "
                    "ratio %.2f (goal 1.5 at most)\n",
                    ours, peer, ours / peer);
    }
    const double oursCpu = 1000 * bench::cpuSeconds()[app[0]] / std::max(1, bench::runs()[app[0]]);
    const double peerCpu =
        1000 * bench::cpuSeconds()[bare[0]] / std::max(1, bench::runs()[bare[0]]);
    if (peerCpu > 0) {
        std::printf(
            "processor time per run (to exit): lentcal %.1f ms, bare Qt %.1f ms, ratio %.2f\n",
            oursCpu, peerCpu, oursCpu / peerCpu);
    }
    // The same two programs started in turn, one of each a round, so that a change of the machine's
    // load during the run moves both alike.
    constexpr int kRounds = 30;
    std::vector<double> appTimes, bareTimes, roundRatios;
    for (int round = 0; round < kRounds; ++round) {
        const double a = bench::secondsToLine(app, "first frame");
        const double b = bench::secondsToLine(bare, "first frame");
        if (a > 0 && b > 0) {
            appTimes.push_back(a);
            bareTimes.push_back(b);
            roundRatios.push_back(a / b);
        }
    }
    if (!roundRatios.empty()) {
        std::printf(
            "in turn, %zu rounds: lentcal %.1f ms, bare Qt %.1f ms, ratio %.2f; median of the "
            "rounds' own ratios %.2f\n",
            roundRatios.size(), 1000 * bench::median(appTimes), 1000 * bench::median(bareTimes),
            bench::median(appTimes) / bench::median(bareTimes), bench::median(roundRatios));
    }
    benchmark::Shutdown();
    return 0;
}
