// What the bot saw of one level, written as one JSON line, and the run's
// summary line.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/autoplay/Tour.h"

namespace autoplay {

struct LevelReport {
    int index = 0;       // 1, 2, ... in the run
    Target target;
    std::string result;  // the result screen that came ("ClassicClear", ...)
    int pairsCleared = 0;
    int finds = 0;       // differences found, by taps and by the magnifier
    int wrongTaps = 0;
    int toolsUsed = 0;
    int secondsLeft = 0;
    int stars = -1;      // Classic and Mirror once cleared; -1 where a level earns none
    int points = -1;     // Unless and Free: the run's points; Vs: left minus right
    int coinsAfter = 0;
    std::size_t liveObjects = 0;  // engine objects when the level became playable
    std::size_t storedKeys = 0;   // of which the values of saved progress, one per stored key
    long residentKb = 0;          // resident memory then (only with --autoplay-measure)
    std::vector<std::string> problems;  // how the level did not end as the rules say

    bool ok() const { return problems.empty(); }
};

struct RunSummary {
    unsigned levels = 0;
    unsigned failed = 0;
    unsigned frames = 0;
    unsigned long long seed = 0;
    // Engine objects other than saved values, when level 10 and the last level became playable.
    std::size_t objectsAtLevel10 = 0, objectsAtLast = 0;
    long residentKbAtLevel10 = 0, residentKbAtLast = 0;
    double wallSeconds = 0;
    bool measured = false;
    std::vector<std::string> problems;  // outside any level (a screen that did not come)
};

void writeLevelLine(std::FILE* out, const LevelReport& report, bool measured);
void writeSummaryLine(std::FILE* out, const RunSummary& summary);

// Resident memory of this process in KB (0 when it cannot be read).
long residentKilobytes();

}  // namespace autoplay
