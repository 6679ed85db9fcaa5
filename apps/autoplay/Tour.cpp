/*
 * Builds the list of targets the bot works through, and compares and names them. What matters
 * throughout is whether a mode picks its pictures by level or draws them: the first kind gets a
 * run of consecutive levels, the second the same target repeated. The bot's copy of the list may
 * grow later, so a tour is only the starting plan.
 */
#include "apps/autoplay/Tour.h"

#include "Classes/rules/Levels.h"
#include "Classes/rules/Modes.h"

namespace autoplay {

namespace {

constexpr int kMirrorLevelsPerSeason = 8;
constexpr int kRunsPerEndlessMode = 2;
constexpr int kSecondStageLevels = 6;
// Runs of a --play tour in a mode whose pictures are drawn, when no count is given.
constexpr unsigned kDefaultRuns = 10;

// Both ends are included; nothing is added when `first` is above `last`.
void addLevels(std::vector<Target>& tour, GameMode mode, int season, int stage, int first, int last) {
    for (int level = first; level <= last; ++level) tour.push_back({mode, season, stage, level});
}

}  // namespace

bool pickedByLevel(GameMode mode) { return !rules::modeFor(mode).play.randomPictures; }

// In a mode that draws its pictures, stage and level say nothing, so two vs targets of season 1
// are the same whatever their levels.
bool sameLevel(const Target& a, const Target& b) {
    if (a.mode != b.mode || a.season != b.season) return false;
    return !pickedByLevel(a.mode) || (a.stage == b.stage && a.level == b.level);
}

bool isTourName(std::string_view name) { return name == "all-modes" || name == "classic"; }
const char* tourNames() { return "all-modes or classic"; }

// Any name other than "classic" gives the all-modes tour, so names are to be checked with
// isTourName first.
std::vector<Target> namedTour(std::string_view name) {
    std::vector<Target> tour;
    for (int season = 1; season <= rules::kSeasonCount; ++season) {
        if (name == "classic") {
            for (int stage = 1; stage <= rules::kStagesPerSeason; ++stage)
                addLevels(tour, GameModeClassic, season, stage, 1, rules::kLevelsPerStage);
            continue;
        }
        addLevels(tour, GameModeClassic, season, 1, 1, rules::kLevelsPerStage);
        addLevels(tour, GameModeMirror, season, 1, 1, kMirrorLevelsPerSeason);
        for (GameMode mode : {GameModeUnless, GameModeFree, GameModeVs})
            for (int run = 0; run < kRunsPerEndlessMode; ++run) tour.push_back({mode, season, 1, 1});
        addLevels(tour, GameModeClassic, season, 2, 1, kSecondStageLevels);
    }
    return tour;
}

std::vector<Target> tourFrom(const Target& start, unsigned count) {
    std::vector<Target> tour;
    if (!pickedByLevel(start.mode)) {
        // A count of 0 means none was given.
        tour.assign(count ? count : kDefaultRuns, start);
        return tour;
    }
    Target next = start;
    // Only the first stage starts in the middle: from 2:3:7 come levels 7 to 30 of that stage,
    // then the steps reset level and stage, and season 3 starts at 1:1. `count` plays no part
    // here.
    for (; next.season <= rules::kSeasonCount; next.season++, next.stage = 1) {
        for (; next.stage <= rules::kStagesPerSeason; next.stage++, next.level = 1)
            addLevels(tour, next.mode, next.season, next.stage, next.level, rules::kLevelsPerStage);
    }
    return tour;
}

std::string describe(const Target& t) {
    std::string text = std::string(modeName(t.mode)) + " " + std::to_string(t.season);
    if (pickedByLevel(t.mode)) text += ":" + std::to_string(t.stage) + ":" + std::to_string(t.level);
    return text;
}

const char* modeName(GameMode mode) { return rules::modeFor(mode).name; }

}  // namespace autoplay
