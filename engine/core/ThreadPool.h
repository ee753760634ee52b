#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

// A fixed set of worker threads running queued work in FIFO order. Workers never have a
// MainThreadQueue bound, so a continuation registered from inside a job runs on the worker
// that finishes the task it waits for.
class ThreadPool {
public:
    // max(2, hardware threads - 1): leaves a core for the main thread without going serial.
    static std::size_t DefaultThreadCount();

    // A count of 0 is taken as 1: a pool without workers would never finish anything.
    explicit ThreadPool(std::size_t threadCount = DefaultThreadCount());
    // Finishes every queued job (including jobs queued by running jobs), then joins the workers.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool, created on first use and never destroyed (it ends with the process).
    static ThreadPool& Shared();

    std::size_t ThreadCount() const { return workers_.size(); }

    // Queues `f` and returns a task for its result. An exception thrown by `f` faults the task.
    template <class F>
    auto Run(F&& f) -> Task<std::invoke_result_t<std::decay_t<F>&>> {
        using Fn = std::decay_t<F>;
        using R = std::invoke_result_t<Fn&>;
        Task<R> task = Task<R>::Pending();
        Enqueue(std::make_unique<Job<Fn, R>>(std::forward<F>(f), task));
        return task;
    }

private:
    struct JobBase {
        virtual ~JobBase() = default;
        virtual void Execute() noexcept = 0;
    };

    template <class Fn, class R>
    struct Job final : JobBase {
        template <class G>
        Job(G&& g, Task<R> t) : fn(std::forward<G>(g)), task(std::move(t)) {}
        void Execute() noexcept override { ThreadPool::Complete(fn, task); }
        Fn fn;
        Task<R> task;
    };

    template <class Fn, class R>
    static void Complete(Fn& fn, Task<R>& task) noexcept {
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                task.TrySetResult();
            } else {
                task.TrySetResult(fn());
            }
        } catch (...) {
            // No-op if the task already finished and something later (a continuation) threw.
            task.TrySetException(std::current_exception());
        }
    }

    void Enqueue(std::unique_ptr<JobBase> job);
    void WorkerLoop();
    void StopAndJoin();

    std::mutex mutex_;
    std::condition_variable wakeup_;
    std::deque<std::unique_ptr<JobBase>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
