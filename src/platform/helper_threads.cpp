#include "platform/helper_threads.h"

#include <algorithm>
#include <mutex>
#include <sched.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

struct Placement {
    std::mutex lock;
    bool starting = false; // between noteInterfaceThread and releaseHelperThreads
    int processor = -1;
    cpu_set_t allowed;       // the process's own processors when noted
    std::vector<pid_t> kept; // running helpers kept off the interface thread's processor
};

Placement& placement() {
    static auto* p = new Placement(); // helpers may end after the statics have gone
    return *p;
}

} // namespace

void noteInterfaceThread() {
    Placement& p = placement();
    std::lock_guard<std::mutex> guard(p.lock);
    CPU_ZERO(&p.allowed);
    p.processor = sched_getcpu();
    p.starting = p.processor >= 0 && sched_getaffinity(0, sizeof p.allowed, &p.allowed) == 0 &&
                 CPU_ISSET(p.processor, &p.allowed) && CPU_COUNT(&p.allowed) > 1;
}

HelperThread::HelperThread() {
    Placement& p = placement();
    std::lock_guard<std::mutex> guard(p.lock);
    if (!p.starting) {
        return;
    }
    cpu_set_t others = p.allowed;
    CPU_CLR(p.processor, &others);
    if (sched_setaffinity(0, sizeof others, &others) == 0) {
        p.kept.push_back(gettid());
    }
}

HelperThread::~HelperThread() {
    // Its number may be another thread's once it has ended.
    Placement& p = placement();
    std::lock_guard<std::mutex> guard(p.lock);
    p.kept.erase(std::remove(p.kept.begin(), p.kept.end(), gettid()), p.kept.end());
}

void releaseHelperThreads() {
    Placement& p = placement();
    std::lock_guard<std::mutex> guard(p.lock);
    p.starting = false;
    for (const pid_t thread : p.kept) {
        sched_setaffinity(thread, sizeof p.allowed, &p.allowed);
    }
    p.kept.clear();
}

} // namespace platform
