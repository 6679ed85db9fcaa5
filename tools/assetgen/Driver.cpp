// The job runner: skips jobs whose stamp matches, runs the rest stage by stage
// on a pool of threads and reports progress on stderr.
#include "tools/assetgen/Driver.h"

#include "tools/assetgen/Output.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace assetgen {
namespace {

// Mirrors the first output's path, so no two jobs share a stamp.
std::filesystem::path stampFile(const std::filesystem::path& outputFolder, const Job& job) {
    return stampFolder(outputFolder) / (job.outputs.front() + ".stamp");
}

// The output names are part of the stamp, so a job that gains, loses or renames an output is made
// again even when its recipe string stays the same.
std::string stampContent(const Job& job) {
    std::string content = job.recipe + "\n";
    for (const auto& output : job.outputs) content += output + "\n";
    return content;
}

// Outputs are only tested for existence, not for content: a deleted picture brings its job back,
// but a picture edited by hand does not.
bool isUpToDate(const std::filesystem::path& outputFolder, const Job& job) {
    std::string stamp;
    if (!readTextFile(stampFile(outputFolder, job), stamp) || stamp != stampContent(job)) return false;
    return std::all_of(job.outputs.begin(), job.outputs.end(),
                       [&](const std::string& output) { return std::filesystem::exists(outputFolder / output); });
}

class Progress {
public:
    Progress(size_t total, bool quiet) : total_(total), quiet_(quiet), terminal_(isatty(STDERR_FILENO) != 0) {}

    // Worker threads call this as they finish, so the mutex guards both the count and the
    // printing. Failed jobs count too, which lets the total be reached.
    void step(const std::string& what) {
        std::lock_guard lock(mutex_);
        ++done_;
        if (quiet_) return;
        // A terminal gets one line, rewritten in place by the return and clear codes. Otherwise a
        // line appears only when the finished tenth changes: of 25 jobs, the second gives 20 / 25
        // = 0 and stays silent, the third gives 30 / 25 = 1 and prints 12%.
        if (terminal_) {
            std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", done_, total_, what.c_str());
            if (done_ == total_) std::fputc('\n', stderr);
        } else if (done_ * 10 / total_ != (done_ - 1) * 10 / total_) {
            std::fprintf(stderr, "assetgen: %zu of %zu made (%zu%%)\n", done_, total_, done_ * 100 / total_);
        }
    }

private:
    std::mutex mutex_;
    size_t done_ = 0;
    size_t total_;
    bool quiet_;
    bool terminal_;
};

}  // namespace

std::filesystem::path stampFolder(const std::filesystem::path& outputFolder) {
    return outputFolder / ".assetgen" / "stamps";
}

std::vector<std::string> validateJobs(const std::vector<Job>& jobs) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const auto& job : jobs) {
        if (job.outputs.empty() || !job.make) problems.push_back("a job without outputs or make function");
        for (const auto& output : job.outputs)
            if (!seen.insert(output).second) problems.push_back("two jobs make " + output);
    }
    return problems;
}

void parallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& work) {
    std::atomic<size_t> nextIndex{0};
    auto worker = [&] {
        for (size_t i = nextIndex++; i < count; i = nextIndex++) work(i);
    };
    // The calling thread works as well, so it is taken off the number to start: 8 threads for 3
    // items give 2 extra ones. With no items nothing is subtracted and none start.
    const unsigned extra = static_cast<unsigned>(std::min<size_t>(threads, count)) - (count > 0 ? 1 : 0);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < extra; ++t) pool.emplace_back(worker);
    worker();
    for (auto& thread : pool) thread.join();
}

RunSummary runJobs(const std::vector<Job>& jobs, const std::filesystem::path& outputFolder, const RunOptions& options) {
    RunSummary summary;
    std::map<int, std::vector<const Job*>> stages;
    for (const auto& job : jobs) {
        // Jobs are sorted out before the first one runs, and the map then yields the stages in
        // ascending order. The pointers refer into `jobs`, which must stay unchanged until the run
        // ends.
        if (isUpToDate(outputFolder, job)) ++summary.upToDate;
        else stages[job.stage].push_back(&job);
    }
    const size_t pending = jobs.size() - summary.upToDate;
    if (pending == 0) return summary;

    Progress progress(pending, options.quiet);
    std::mutex failuresMutex;
    for (const auto& [stage, stageJobs] : stages) {
        if (!summary.failures.empty()) break;   // later stages read what earlier ones wrote
        parallelFor(stageJobs.size(), std::max(1u, options.threads), [&](size_t i) {
            const Job& job = *stageJobs[i];
            const auto stamp = stampFile(outputFolder, job);
            std::error_code ignored;
            // The old stamp goes first, so a job interrupted halfway has none and is made again
            // next time. The new one is written only after make succeeds.
            std::filesystem::remove(stamp, ignored);
            std::string error;
            bool made = false;
            // An exception leaving a thread's function would end the whole program, so it becomes
            // this job's failure message instead.
            try {
                made = job.make(outputFolder, error) && writeTextFile(stamp, stampContent(job), error);
            } catch (const std::exception& exception) {
                error = exception.what();
            }
            progress.step(job.outputs.front());
            std::lock_guard lock(failuresMutex);
            if (made) ++summary.made;
            else summary.failures.push_back(job.outputs.front() + ": " + (error.empty() ? "failed" : error));
        });
    }
    // Threads finish in varying order; sorting keeps the report stable.
    std::sort(summary.failures.begin(), summary.failures.end());
    return summary;
}

}  // namespace assetgen
