// assetgen: builds the game's asset set, checks a built set, or writes review sheets.
#include "tools/assetgen/Check.h"
#include "tools/assetgen/Curve.h"
#include "tools/assetgen/Driver.h"
#include "tools/assetgen/Job.h"
#include "tools/assetgen/Review.h"
#include "tools/assetgen/levels/ColourVision.h"
#include "tools/assetgen/levels/LevelJobs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Turns the command line into one of four runs: a build, a check, review sheets or this usage
// text. parseArguments fills a single Arguments value and refuses options that do not go together,
// so the code after it can index the paths without testing their number. A build gathers jobs and
// hands them to the runner, while a check gathers problems and prints them at the end. The exit
// code is 0 for success, 1 for a failed run and 2 for arguments that were refused.
constexpr const char* kUsage =
    "usage: assetgen [--jobs N] OUTDIR          build every asset into OUTDIR (incremental)\n"
    "           [--pseudo]                      ... and the pictures with words in the test language,\n"
    "                                           into OUTDIR/lang/qps/ (texts that do not fit are listed)\n"
    "       assetgen [--jobs N] --pseudo-only OUTDIR  those pictures alone: an overlay on a built set\n"
    "       assetgen [--jobs N] --check DIR     validate a built set and its difficulty curve; lists every problem\n"
    "           [--lossy]                       ... whose level pictures went through lossy compression:\n"
    "                                           changes outside the rectangles may stay below a clear one\n"
    "       assetgen --review DIR OUT           write per-season contact sheets and the difficulty plot into OUT\n"
    "           [--vision V]                    ... as V sees them: normal, protanopia, deuteranopia,\n"
    "                                           tritanopia, or all (one set of sheets each)\n"
    "           [--pair S,L,V]                  ... or one sheet: season S, level L, variant V in every vision\n";

enum class Mode { Build, Check, Review, Help };

struct Arguments {
    Mode mode = Mode::Build;
    // Stays 0 until --jobs gives a number; parseArguments then replaces it with the machine's
    // thread count.
    unsigned threads = 0;
    bool lossy = false;  // --check: the level pictures went through lossy compression
    bool pseudo = false;  // build: the test language's pictures too
    bool pseudoOnly = false;  // build: the test language's pictures alone
    std::vector<std::string> paths;
    assetgen::ReviewOptions review;
};

// The value of an option given as "--name value" or "--name=value"; empty when missing.
std::string optionValue(const std::string& arg, const std::string& name, int argc, char** argv, int& i) {
    // Taking the next argument advances the caller's loop index, so the value is not read again as
    // a folder. In the other form the name and its equals sign are cut off: "--jobs=8" loses seven
    // characters and leaves "8".
    if (arg == name) return i + 1 < argc ? argv[++i] : "";
    return arg.substr(name.size() + 1);
}

// Requiring the equals sign after the name keeps a longer word such as "--pairs" from passing as
// "--pair".
bool isOption(const std::string& arg, const std::string& name) { return arg == name || arg.rfind(name + "=", 0) == 0; }

bool parseVisions(const std::string& value, std::vector<assetgen::Vision>& visions) {
    if (value == "all") return visions.assign(assetgen::kVisions.begin(), assetgen::kVisions.end()), true;
    assetgen::Vision vision;
    if (!assetgen::visionNamed(value, vision)) return false;
    visions = {vision};
    return true;
}

bool parsePair(const std::string& value, assetgen::ReviewPair& pair) {
    int season = 0, level = 0, variant = 0;
    char end = 0;
    // The trailing %c catches leftovers: "1,22,3" converts three fields and is accepted, while
    // "1,22,3x" converts four and is refused, as is "1,22" with two.
    if (std::sscanf(value.c_str(), "%d,%d,%d%c", &season, &level, &variant, &end) != 3) return false;
    if (season < 1 || season > assetgen::kSeasons || level < 1 || level > assetgen::kLevelsPerSeason || variant < 1 ||
        variant > assetgen::kVariants)
        return false;
    pair = {season, level, variant};
    return true;
}

// Options may come in any order, so the loop only records them. Whether they fit the mode is
// tested after the loop, when the mode is settled; if several mode options are given, the last one
// wins.
bool parseArguments(int argc, char** argv, Arguments& args, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            args.mode = Mode::Help;
        } else if (arg == "--check") {
            args.mode = Mode::Check;
        } else if (arg == "--pseudo") {
            args.pseudo = true;
        } else if (arg == "--pseudo-only") {
            // Setting both flags lets build add the test language's jobs by looking at `pseudo`
            // alone, and lets the one mode test below cover both options.
            args.pseudo = args.pseudoOnly = true;
        } else if (arg == "--lossy") {
            args.lossy = true;
        } else if (arg == "--review") {
            args.mode = Mode::Review;
        } else if (isOption(arg, "--vision")) {
            if (!parseVisions(optionValue(arg, "--vision", argc, argv, i), args.review.visions))
                return error = "--vision needs normal, protanopia, deuteranopia, tritanopia or all", false;
        } else if (isOption(arg, "--pair")) {
            assetgen::ReviewPair pair;
            if (!parsePair(optionValue(arg, "--pair", argc, argv, i), pair))
                return error = "--pair needs season,level,variant (for example 1,22,3)", false;
            args.review.pair = pair;
        } else if (isOption(arg, "--jobs")) {
            const std::string value = optionValue(arg, "--jobs", argc, argv, i);
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // An empty value needs its own test, because strtol then stops at the terminator just
            // as it does after a complete number. A number too large for long comes back as the
            // largest long and fails the upper limit.
            if (value.empty() || *end != '\0' || n < 1 || n > 256) return error = "--jobs needs a number from 1 to 256", false;
            args.threads = static_cast<unsigned>(n);
        } else if (arg.rfind("--", 0) == 0) {
            return error = "unknown option " + arg, false;
        } else {
            args.paths.push_back(arg);
        }
    }
    // Help needs no folders, so it leaves before the tests that would refuse a bare --help.
    if (args.mode == Mode::Help) return true;
    // The size is compared first, so front() is not called on an empty list. An explicit "--vision
    // normal" passes in the other modes too, because it leaves the very state this test accepts.
    if (args.mode != Mode::Review && (args.review.pair || args.review.visions.size() != 1 ||
                                      args.review.visions.front() != assetgen::Vision::Normal))
        return error = "--vision and --pair go with --review", false;
    if (args.lossy && args.mode != Mode::Check) return error = "--lossy goes with --check", false;
    if (args.pseudo && args.mode != Mode::Build) return error = "--pseudo goes with a build", false;
    const size_t wanted = args.mode == Mode::Review ? 2 : 1;
    if (args.paths.size() != wanted) return error = "expected " + std::to_string(wanted) + " folder(s)", false;
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of one.
    if (args.threads == 0) args.threads = std::max(1u, std::thread::hardware_concurrency());
    return true;
}

int build(const Arguments& args) {
    using namespace assetgen;
    const std::string& folder = args.paths[0];
    const unsigned threads = args.threads;
    const auto start = std::chrono::steady_clock::now();
    std::vector<Job> jobs;
    if (!args.pseudoOnly) {
        addLevelJobs(jobs);
        addUiJobs(jobs);
        addAudioJobs(jobs);
    }
    if (args.pseudo) addPseudoLanguageJobs(jobs);
    // This has to come before runJobs, which names each job's stamp after its first output and so
    // relies on there being one. Duplicates are refused here because two jobs could otherwise
    // write the same file at the same time.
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
    // Failures have already returned, so nothing made here means that nothing was pending.
    if (summary.made == 0) std::fprintf(stderr, "assetgen: all %zu jobs up to date, nothing to do\n", jobs.size());
    else
        std::fprintf(stderr, "assetgen: made %zu jobs, %zu up to date, in %.1f s on %u threads\n", summary.made,
                     summary.upToDate, seconds, threads);
    return 0;
}

int check(const std::string& folder, unsigned threads, bool lossy) {
    assetgen::FairnessRules rules;
    // The limit for changes outside the rectangles rises to one below the clear difference, so
    // compression noise passes while a change as strong as a clear one is still reported.
    if (lossy) rules.strayDelta = rules.clearDelta - 1;
    auto problems = assetgen::checkAssetSet(folder, threads, rules);
    // The curve is measured on the pictures as generated; a lossy copy only needs to stay fair.
    for (int season = 1; season <= assetgen::kSeasons && !lossy; ++season) {
        assetgen::SeasonCurve curve;
        std::string error;
        if (!assetgen::measureSeasonCurve(folder, season, threads, curve, error)) {
            // An unreadable season becomes a problem of its own and the loop goes on, so a single
            // run reports on the remaining seasons as well.
            problems.push_back("difficulty curve of season " + std::to_string(season) + ": " + error);
            continue;
        }
        for (const auto& line : assetgen::describeCurve(curve)) std::fprintf(stdout, "%s\n", line.c_str());
        const auto missed = assetgen::curveProblems(curve);
        problems.insert(problems.end(), missed.begin(), missed.end());
    }
    // The curve lines go to stdout and the problems to stderr; flushing in between keeps them in
    // this order when both end up in the same place.
    std::fflush(stdout);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "assetgen: %zu problems in %s\n", problems.size(), folder.c_str());
        return 1;
    }
    std::fprintf(stderr, "assetgen: %s is complete, every picture pair is fair%s\n", folder.c_str(),
                 lossy ? "" : " and the difficulty curve reaches its goals");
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
        case Mode::Check: return check(args.paths[0], args.threads, args.lossy);
        case Mode::Review:
            args.review.threads = args.threads;
            if (!assetgen::writeReviewSheets(args.paths[0], args.paths[1], args.review, error)) {
                std::fprintf(stderr, "assetgen: %s\n", error.c_str());
                return 1;
            }
            std::fprintf(stderr, "assetgen: review sheets written to %s\n", args.paths[1].c_str());
            return 0;
        case Mode::Build: return build(args);
    }
    // Each mode returns from its own case, so this is reached only by a value outside the
    // enumeration.
    return 1;
}
