// A small fixed set of threads that run tasks, the weightiest waiting first and those of equal
// weight in the order given, for work started ahead of its use (decoding pictures); with no thread
// to run them, tasks run at once on the calling thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class WorkerPool {
  public:
    // Starts up to `threads` threads; those the system refuses are done without (a log line
    // says so), down to none.
    explicit WorkerPool(int threads);
    // Drops the tasks not started and waits for the running ones.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a task, or runs it before returning when the pool has no thread. A task of more
    // `weight` (its expected cost) starts before the lighter ones waiting.
    void post(std::function<void()> task, double weight = 0);
    // Drops the tasks not started yet and waits until none is running.
    void dropQueued();
    int threadCount() const { return int(threads_.size()); }

  private:
    void work();

    std::vector<std::thread> threads_;
    struct Queued {
        double weight;
        std::function<void()> task;
    };
    std::deque<Queued> queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int running_ = 0;
    bool stopping_ = false;
};

// The threads a pool of decoders gets on this machine: 2 to 4.
int decodingThreads();

} // namespace platform
