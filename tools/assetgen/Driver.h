// Runs the generator jobs: incremental through recipe stamps, parallel, with progress.
#pragma once

#include "tools/assetgen/Job.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct RunOptions {
    unsigned threads = 1;
    bool quiet = false;   // no progress line (tests)
};

struct RunSummary {
    size_t made = 0;
    size_t upToDate = 0;
    std::vector<std::string> failures;   // one message per failed job
};

// Stamps live here, one per job, holding the job's recipe.
std::filesystem::path stampFolder(const std::filesystem::path& outputFolder);

// Checks the jobs for empty or duplicate outputs; returns the problems found.
std::vector<std::string> validateJobs(const std::vector<Job>& jobs);

RunSummary runJobs(const std::vector<Job>& jobs, const std::filesystem::path& outputFolder, const RunOptions& options);

// Runs `work(i)` for i in [0, count) on `threads` threads.
void parallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& work);

}  // namespace assetgen
