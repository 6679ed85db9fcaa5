// A few threads kept for work split into independent pieces: the pieces of
// one call run at once, on the calling thread and the workers, and the call
// returns when every piece is done. Each piece must touch only its own part
// of the output, so the result does not depend on how the pieces were shared
// out.
//
// As many threads as the process may use cores (its affinity), at most
// kMaxThreads; none where the platform has no threads (the browser build), and
// a call made from inside a piece runs its pieces on its own thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    static constexpr int kMaxThreads = 8;

    static WorkerPool& shared();
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Threads that share a call's pieces, the caller's included (1 = the caller alone).
    int threads() const { return threads_; }
    // Runs piece(0) ... piece(count - 1) and returns once all have run.
    void run(int count, const std::function<void(int)>& piece);

private:
    void startWorkers();
    void workerLoop();
    void runPieces();

    const int threads_;
    std::vector<std::thread> workers_;
    std::mutex runMutex_;  // one call at a time
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(int)>* piece_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0}, pending_{0};
    int busyWorkers_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
