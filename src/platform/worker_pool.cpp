/*
 * Runs posted tasks on threads that sleep until there is work, then take the weightiest task and
 * run it without the lock. One mutex guards the queue, the running count and the stop flag; a
 * stopping pool starts nothing more, even if tasks wait.
 */
#include "platform/worker_pool.h"

#include "platform/helper_threads.h"
#include "platform/log.h"

#include <algorithm>
#include <system_error>

namespace platform {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this] {
                const HelperThread helper;
                work();
            });
        } catch (const std::system_error& e) {
            log("WARNING: WorkerPool: cannot start a thread (" + std::string(e.what()) +
                "): " + std::to_string(threads_.size()) + " of " + std::to_string(threads) +
                " running" + (threads_.empty() ? ", tasks run on the calling thread" : ""));
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerPool::post(std::function<void()> task, double weight) {
    // The thread list changes only in the constructor, so it is read without the lock.
    if (threads_.empty()) {
        task();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({weight, std::move(task)});
    }
    wake_.notify_one();
}

void WorkerPool::dropQueued() {
    std::deque<Queued> dropped;
    std::unique_lock<std::mutex> lock(mutex_);
    dropped.swap(queue_);
    // Must not be called from a task of this pool: that task counts as running, so the wait would
    // never end.
    idle_.wait(lock, [this] { return running_ == 0; });
    lock.unlock();
    // Destroyed outside the lock: a task's captures may do work of their own as they go.
    dropped.clear();
}

void WorkerPool::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        // The first of the weightiest: the queue is short (a screen's pictures).
        const auto next =
            std::max_element(queue_.begin(), queue_.end(),
                             [](const Queued& a, const Queued& b) { return a.weight < b.weight; });
        std::function<void()> task = std::move(next->task);
        queue_.erase(next);
        ++running_;
        lock.unlock();
        task();
        // Frees the captures outside the lock and before the count drops, so dropQueued returns
        // only after they are gone.
        task = nullptr;
        lock.lock();
        --running_;
        if (running_ == 0) {
            idle_.notify_all();
        }
    }
}

int decodingThreads() {
    const int cores = int(std::thread::hardware_concurrency());
    // An unknown core count is reported as 0 and gives 2; 6 cores give 3 and 16 give 4.
    return std::clamp(cores / 2, 2, 4);
}

} // namespace platform
