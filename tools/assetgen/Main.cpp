// assetgen: builds the game's asset set, checks a built set, or writes review sheets.
#include "tools/assetgen/Check.h"
#include "tools/assetgen/Driver.h"
#include "tools/assetgen/Job.h"
#include "tools/assetgen/Review.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr const char* kUsage =
    "usage: assetgen [--jobs N] OUTDIR          build every asset into OUTDIR (incremental)\n"
    "       assetgen [--jobs N] --check DIR     validate a built set; lists every problem\n"
    "       assetgen --review DIR OUT           write per-season contact sheets into OUT\n";

enum class Mode { Build, Check, Review, Help };

struct Arguments {
    Mode mode = Mode::Build;
    unsigned threads = 0;
    std::vector<std::string> paths;
};

bool parseArguments(int argc, char** argv, Arguments& args, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            args.mode = Mode::Help;
        } else if (arg == "--check") {
            args.mode = Mode::Check;
        } else if (arg == "--review") {
            args.mode = Mode::Review;
        } else if (arg == "--jobs" || arg.rfind("--jobs=", 0) == 0) {
            const std::string value = arg == "--jobs" ? (i + 1 < argc ? argv[++i] : "") : arg.substr(7);
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || n < 1 || n > 256) return error = "--jobs needs a number from 1 to 256", false;
            args.threads = static_cast<unsigned>(n);
        } else if (arg.rfind("--", 0) == 0) {
            return error = "unknown option " + arg, false;
        } else {
            args.paths.push_back(arg);
        }
    }
    if (args.mode == Mode::Help) return true;
    const size_t wanted = args.mode == Mode::Review ? 2 : 1;
    if (args.paths.size() != wanted) return error = "expected " + std::to_string(wanted) + " folder(s)", false;
    if (args.threads == 0) args.threads = std::max(1u, std::thread::hardware_concurrency());
    return true;
}

int build(const std::string& folder, unsigned threads) {
    using namespace assetgen;
    const auto start = std::chrono::steady_clock::now();
    std::vector<Job> jobs;
    addLevelJobs(jobs);
    addUiJobs(jobs);
    addAudioJobs(jobs);
    if (const auto problems = validateJobs(jobs); !problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "assetgen: %s\n", p.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "assetgen: cannot create the output folder %s%s%s\n", folder.c_str(), ec ? ": " : "",
                     ec ? ec.message().c_str() : "");
        return 1;
    }
    const RunSummary summary = runJobs(jobs, folder, {.threads = threads});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& failure : summary.failures) std::fprintf(stderr, "assetgen: failed: %s\n", failure.c_str());
    if (!summary.failures.empty()) return 1;
    if (summary.made == 0) std::fprintf(stderr, "assetgen: all %zu jobs up to date, nothing to do\n", jobs.size());
    else
        std::fprintf(stderr, "assetgen: made %zu jobs, %zu up to date, in %.1f s on %u threads\n", summary.made,
                     summary.upToDate, seconds, threads);
    return 0;
}

int check(const std::string& folder, unsigned threads) {
    const auto problems = assetgen::checkAssetSet(folder, threads);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "assetgen: %zu problems in %s\n", problems.size(), folder.c_str());
        return 1;
    }
    std::fprintf(stderr, "assetgen: %s is complete and every picture pair is fair\n", folder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!parseArguments(argc, argv, args, error)) {
        std::fprintf(stderr, "assetgen: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    switch (args.mode) {
        case Mode::Help: std::fputs(kUsage, stdout); return 0;
        case Mode::Check: return check(args.paths[0], args.threads);
        case Mode::Review:
            if (!assetgen::writeReviewSheets(args.paths[0], args.paths[1], error)) {
                std::fprintf(stderr, "assetgen: %s\n", error.c_str());
                return 1;
            }
            std::fprintf(stderr, "assetgen: review sheets written to %s\n", args.paths[1].c_str());
            return 0;
        case Mode::Build: return build(args.paths[0], args.threads);
    }
    return 1;
}
