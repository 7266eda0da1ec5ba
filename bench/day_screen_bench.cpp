// The day screen's costs against a 60 Hz frame: building the three tab areas of every day in
// both languages, the frames of a slide from one day to the next rendered at 2x, and the
// resident memory after visiting every day.
#include "app/app_context.h"
#include "app/global.h"
#include "app/headless_session.h"
#include "app/navigation.h"
#include "app/scene_calendar_single_handler.h"
#include "platform/runtime.h"
#include "platform/snapshot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double frameMs = 1000.0 / 60; // 16.7 ms
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, std::size_t(p * double(values.size())));
    return values[index];
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

app::SceneCalendarSingleHandler* dayScreen(app::HeadlessSession& session) {
    return dynamic_cast<app::SceneCalendarSingleHandler*>(app::currentDayScreen(session.context()));
}

// The three tab areas of each day, built on a screen made for it the way the scene makes it.
std::vector<double> delayedContentTimes(const std::string& language) {
    app::HeadlessSessionOptions options;
    options.language = language;
    app::HeadlessSession session(options);
    std::vector<double> times;
    platform::Group& stage = platform::stage();
    for (int round = 0; round < 3; ++round) {
        for (int day = 1; day <= session.context().settings.calendar.days; ++day) {
            auto* view = stage.add<platform::Group>();
            {
                app::SceneCalendarSingleHandler handler(app::sceneCalendarSingle, session.context(),
                                                        view, {{"dayNo", day}});
                handler.createContent();
                const auto start = Clock::now();
                handler.createDelayedContent();
                const double ms = msSince(start);
                if (round > 0) { // the first round warms the font and picture caches
                    times.push_back(ms);
                }
            }
            view->removeSelf();
        }
    }
    return times;
}

struct SlideFrames {
    std::vector<double> sliding; // frames of the 500 ms slide
    std::vector<double> all;     // and those after it: building the tab areas, the 250 ms fade
};

// Frames of swipes from day to day: the clock moved one frame and the stage rendered at 2x.
SlideFrames slideFrameTimes() {
    app::HeadlessSession session(app::HeadlessSessionOptions{});
    session.open(app::sceneCalendarSingle, "slideLeft", 500, {{"dayNo", 1}});
    platform::Runtime& runtime = platform::runtime();
    platform::RenderOptions render;
    render.scale = 2;
    SlideFrames frames;
    for (int day = 1; day < 30; ++day) {
        dayScreen(session)->goToNextDay();
        while (runtime.scenes().inTransition() || runtime.motion().pendingTweens() > 0) {
            const bool sliding = runtime.scenes().inTransition();
            const auto start = Clock::now();
            runtime.advance(frameMs);
            const platform::Frame frame = platform::renderFrame(runtime, render);
            const double ms = msSince(start);
            if (frame.width == 0) {
                return {};
            }
            // The frame that ends the slide also builds the new day's tab areas.
            if (sliding && runtime.scenes().inTransition()) {
                frames.sliding.push_back(ms);
            }
            frames.all.push_back(ms);
        }
    }
    return frames;
}

// Bytes the allocator has handed out and not had back (what the objects alive hold).
long heapInUseKb() {
#if defined(__GLIBC__)
    return long(mallinfo2().uordblks / 1024);
#else
    return 0;
#endif
}

struct MemoryFigures {
    long afterFirstDay = 0;
    long afterAllDays = 0;
    long heapAfterFirstDay = 0;
    long heapAfterAllDays = 0;
};

MemoryFigures memoryAfterVisits() {
    app::HeadlessSession session(app::HeadlessSessionOptions{});
    platform::Runtime& runtime = platform::runtime();
    session.open(app::sceneCalendarSingle, "slideLeft", 500, {{"dayNo", 1}});
    platform::renderFrame(runtime);
    MemoryFigures figures;
    figures.afterFirstDay = residentKb();
    figures.heapAfterFirstDay = heapInUseKb();
    for (int day = 1; day < session.context().settings.calendar.days; ++day) {
        dayScreen(session)->goToNextDay();
        session.host().settle();
        platform::renderFrame(runtime);
    }
    for (int day = session.context().settings.calendar.days; day > 1; --day) {
        dayScreen(session)->goToPreviousDay();
        session.host().settle();
        platform::renderFrame(runtime);
    }
    figures.afterAllDays = residentKb();
    figures.heapAfterAllDays = heapInUseKb();
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    // "slide" alone measures only the slides (for a profiler).
    const bool slideOnly = argc > 1 && std::string(argv[1]) == "slide";
    if (!slideOnly) {
        // First, while nothing else has grown the process yet.
        const MemoryFigures memory = memoryAfterVisits();
        const double growth =
            double(memory.afterAllDays - memory.afterFirstDay) / double(memory.afterFirstDay);
        std::printf(
            "resident memory: %ld kB after day 1, %ld kB after days 1..50..1: growth %.1f%% "
            "(goal < 10%%)\n",
            memory.afterFirstDay, memory.afterAllDays, growth * 100);
        std::printf("  heap in use: %ld kB after day 1, %ld kB after days 1..50..1\n",
                    memory.heapAfterFirstDay, memory.heapAfterAllDays);
        std::vector<double> build = delayedContentTimes("fr");
        const std::vector<double> english = delayedContentTimes("en");
        build.insert(build.end(), english.begin(), english.end());
        const double median = percentile(build, 0.5);
        std::printf("delayed content of a day (3 tab areas), 50 days x 2 languages, %zu builds:\n",
                    build.size());
        std::printf("  median %.2f ms = %.2f of a 16.7 ms frame (goal < 1); p95 %.2f ms\n", median,
                    median / frameMs, percentile(build, 0.95));
    }
    const SlideFrames frames = slideFrameTimes();
    if (frames.sliding.empty()) {
        std::printf("slide: no frames rendered\n");
        return 1;
    }
    const double p95 = percentile(frames.sliding, 0.95);
    std::printf("slide to the next day at 2x, %zu frames of 29 slides:\n", frames.sliding.size());
    std::printf("  p95 %.2f ms = %.2f of a 16.7 ms frame (goal < 0.5); median %.2f ms\n", p95,
                p95 / frameMs, percentile(frames.sliding, 0.5));
    const double p95All = percentile(frames.all, 0.95);
    std::printf("  with the frames after each slide (tab areas built, 250 ms fade), %zu frames: "
                "p95 %.2f ms = %.2f of a frame, max %.2f ms\n",
                frames.all.size(), p95All, p95All / frameMs, percentile(frames.all, 1.0));

    return 0;
}
