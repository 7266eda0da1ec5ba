// Timing whole programs: the seconds from a process's start to the first line it prints, the
// processor time each program took to its exit, a run to the exit with its peak memory, and
// rounds of children run in turn, for benchmarks of fresh processes.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// Processor time (user and system, the whole run to exit) and runs per program.
inline std::map<std::string, double>& cpuSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}
inline std::map<std::string, int>& runs() {
    static std::map<std::string, int> count;
    return count;
}

// Runs a program and returns the seconds from its start to the first line it prints, when that
// line begins with `prefix` (what follows, its exit, is not counted); negative when it failed.
inline double secondsToLine(const std::vector<std::string>& args, const std::string& prefix) {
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
    const bool ok = line.rfind(prefix, 0) == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return ok ? spent.count() : -1;
}

// A program's run to its exit: wall seconds, peak resident memory and whether it exited with 0.
struct ExitRun {
    double seconds = -1;
    double peakMegabytes = 0;
    bool ok = false;
};

// Runs a program with its output thrown away and waits for its exit.
inline ExitRun runToExit(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ExitRun run;
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    run.seconds = spent.count();
    run.peakMegabytes = double(usage.ru_maxrss) / 1024; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The median of the values; 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs `count` children once a round, in an order that turns from round to round, so that a
// machine busy with other work weighs on every child alike; a round's time is its children's
// total. `run(i)` runs child i and returns its seconds, negative when it failed, which ends the
// rounds with child i's `name(i)`; `roundDone(seconds)` has each whole round's seconds by child.
template <typename Run, typename Name, typename RoundDone>
void inRounds(benchmark::State& state, size_t count, Run run, Name name, RoundDone roundDone) {
    size_t round = 0;
    for (auto _ : state) {
        std::vector<double> seconds(count);
        double total = 0;
        for (size_t k = 0; k < count; ++k) {
            const size_t i = (k + round) % count;
            seconds[i] = run(i);
            if (seconds[i] < 0) {
                state.SkipWithError((std::string("failed: ") + name(i)).c_str());
                return;
            }
            total += seconds[i];
        }
        roundDone(seconds);
        state.SetIterationTime(total);
        ++round;
    }
}

// This program's own file, to run it again as a child.
inline std::string self() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// Keeps each benchmark's median (of its repetitions) in milliseconds.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

} // namespace bench
