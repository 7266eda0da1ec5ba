// Start-up: from the process's start to its first rendered frame of the home screen, headless
// (lentcal shot --first-frame), against a bare Qt program that opens an offscreen window and
// renders one frame, measured in the same run. Each prints a line once its frame is done.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Processor time (user and system, the whole run to exit) and runs per program.
std::map<std::string, double>& cpuSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}
std::map<std::string, int>& runs() {
    static std::map<std::string, int> count;
    return count;
}

// Runs a program and returns the seconds from its start to the line it prints once its first
// frame is rendered (what follows, its exit, is not counted); negative when it failed.
double secondsToFirstFrame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    cpuSeconds()[args[0]] += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                             usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    ++runs()[args[0]];
    const bool ok =
        line.rfind("first frame", 0) == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return ok ? spent.count() : -1;
}

void processToFirstFrame(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame(args);
        if (seconds < 0) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians; // milliseconds
};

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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.medians["lentcal_first_home_frame"];
    const double peer = reporter.medians["bare_qt_offscreen_frame"];
    if (ours > 0 && peer > 0) {
        std::printf("\nstart-up to the first home frame: lentcal %.1f ms, bare Qt %.1f ms, "
                    "ratio %.2f (goal 1.5 at most)\n",
                    ours, peer, ours / peer);
    }
    const double oursCpu = 1000 * cpuSeconds()[app[0]] / std::max(1, runs()[app[0]]);
    const double peerCpu = 1000 * cpuSeconds()[bare[0]] / std::max(1, runs()[bare[0]]);
    if (peerCpu > 0) {
        std::printf(
            "processor time per run (to exit): lentcal %.1f ms, bare Qt %.1f ms, ratio %.2f\n",
            oursCpu, peerCpu, oursCpu / peerCpu);
    }
    benchmark::Shutdown();
    return 0;
}
