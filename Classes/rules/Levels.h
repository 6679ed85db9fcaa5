// How the levels are counted: thirty levels to a stage, three stages to a
// season, four seasons, and which level follows a cleared one. Node-free.
#pragma once

namespace rules {

constexpr int kLevelsPerStage = 30;
constexpr int kStagesPerSeason = 3;
constexpr int kSeasonCount = 4;

// True when a stage has a level after `level` (levels 1 to 29 have one).
constexpr bool hasNextLevel(int level) { return level < kLevelsPerStage; }

}  // namespace rules
