#include "engine/core/ThreadPool.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"

namespace engine {

std::size_t ThreadPool::DefaultThreadCount() {
    const unsigned hardware = std::thread::hardware_concurrency();  // 0 when unknown
    return std::max<std::size_t>(2, hardware > 1 ? hardware - 1 : 0);
}

ThreadPool::ThreadPool(std::size_t threadCount) {
    threadCount = std::max<std::size_t>(1, threadCount);
    workers_.reserve(threadCount);
    try {
        for (std::size_t i = 0; i < threadCount; ++i) workers_.emplace_back([this] { WorkerLoop(); });
    } catch (...) {
        StopAndJoin();
        throw;
    }
}

ThreadPool::~ThreadPool() { StopAndJoin(); }

ThreadPool& ThreadPool::Shared() {
    // Never destroyed: work on other pools may still hand it jobs while the process exits, and a
    // pool gone before them would leave their waits without an end.
    static ThreadPool* pool = new ThreadPool;
    return *pool;
}

void ThreadPool::Enqueue(std::unique_ptr<JobBase> job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            job = nullptr;
        }
    }
    if (!job) {
        wakeup_.notify_one();
        return;
    }
    // A stopped pool's workers may be gone: the job runs here, so that whoever waits on it wakes.
    job->Execute();
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::unique_ptr<JobBase> job;
        {
            std::unique_lock lock(mutex_);
            wakeup_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to finish
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job->Execute();
        job.reset();
        // Work may bind a queue for its own use; the next job must still start without one.
        MainThreadQueue::UnbindCurrentThread();
    }
}

void ThreadPool::StopAndJoin() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeup_.notify_all();
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
}

}  // namespace engine
