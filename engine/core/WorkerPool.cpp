/*
 * Spreads numbered pieces of work over the calling thread and workers started on first need. A
 * call publishes its job under mutex_, bumps generation_ and wakes the workers; all of them then
 * draw indices from the atomic next_ until count_ is reached. The call returns once no piece is
 * pending and no worker is still inside the job.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

// Lets a nested run stay on its own thread instead of waiting for runMutex_, which the outer call
// holds until that very piece ends.
thread_local bool insidePiece = false;

// The cores this process may run on (taskset limits them), not the machine's.
int usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(kHasThreads ? std::min(usableCores(), kMaxThreads) : 1);
    return pool;
}

WorkerPool::WorkerPool(int threads) : threads_(kHasThreads ? std::max(1, threads) : 1) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::run(int count, const std::function<void(int)>& piece) {
    if (count <= 0) return;
    if (threads_ == 1 || count == 1 || insidePiece) {
        for (int i = 0; i < count; ++i) piece(i);
        return;
    }
    std::lock_guard<std::mutex> one(runMutex_);
    if (workers_.empty()) startWorkers();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        piece_ = &piece;
        count_ = count;
        next_ = 0;
        pending_ = count;
        ++generation_;
    }
    wake_.notify_all();
    runPieces();
    std::unique_lock<std::mutex> lock(mutex_);
    // Workers still inside this call would read its piece after it is gone.
    finished_.wait(lock, [&] { return pending_ == 0 && busyWorkers_ == 0; });
    piece_ = nullptr;
}

void WorkerPool::startWorkers() {
    // Starts at 1 because the caller is one of the threads_.
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this] { workerLoop(); });
}

void WorkerPool::workerLoop() {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The generation tells a new job from one this worker already served, and the piece_
            // test keeps a late waker out of a job that run has closed.
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && piece_); });
            if (stopping_) return;
            seen = generation_;
            ++busyWorkers_;
        }
        runPieces();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busyWorkers_;
        }
        finished_.notify_all();
    }
}

void WorkerPool::runPieces() {
    insidePiece = true;
    for (int i = next_++; i < count_; i = next_++) {
        (*piece_)(i);
        if (--pending_ == 0) {
            // With mutex_ taken, run has either not yet tested its condition or is already
            // waiting, so this wake-up cannot fall between the two.
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_all();
        }
    }
    insidePiece = false;
}

}  // namespace engine
