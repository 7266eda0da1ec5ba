#include "platform/helper_threads.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <sched.h>
#include <thread>

namespace {

cpu_set_t processorsOfThisThread() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

} // namespace

// A helper started while the app starts keeps off the interface thread's processor, and may use
// it again once the first frame is shown; one started after that is left where it is.
TEST(HelperThreads, KeepOffTheInterfaceProcessorUntilTheFirstFrame) {
    const cpu_set_t all = processorsOfThisThread();
    if (CPU_COUNT(&all) < 2) {
        GTEST_SKIP() << "one processor: nothing to keep off";
    }
    platform::noteInterfaceThread();
    cpu_set_t during;
    cpu_set_t after;
    cpu_set_t later;
    bool noted = false;
    bool released = false;
    std::mutex lock;
    std::condition_variable changed;
    std::thread helper([&] {
        const platform::HelperThread placed;
        std::unique_lock<std::mutex> hold(lock);
        during = processorsOfThisThread();
        noted = true;
        changed.notify_all();
        changed.wait(hold, [&] { return released; });
        after = processorsOfThisThread();
    });
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return noted; });
        platform::releaseHelperThreads();
        released = true;
        changed.notify_all();
    }
    helper.join();
    std::thread([&] {
        const platform::HelperThread placed;
        later = processorsOfThisThread();
    }).join();
    EXPECT_EQ(CPU_COUNT(&during), CPU_COUNT(&all) - 1);
    EXPECT_TRUE(CPU_EQUAL(&after, &all));
    EXPECT_TRUE(CPU_EQUAL(&later, &all));
}
