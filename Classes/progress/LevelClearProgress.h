// LevelClearProgress: what clearing a Classic or Mirror level earns and keeps.
// The result is built first (levelClearResult: the stars its score earns and
// the coins they pay, node-free), then handed to LevelClearProgress::store,
// which keeps it in saved progress (the reward onto the balance, the level's
// best stars, the passed level) and says which mode announcement is due; the
// level-cleared screen only shows what comes back.
#pragma once

namespace rules {
struct Mode;
}

struct LevelClearResult {
    int mode = 0;
    int season = 0;
    int stage = 0;
    int level = 0;
    int stars = 0;
    int coinsEarned = 0;
};

// The result of clearing `level` with `score` (its seconds left) and the ClearReward skill at `clearRewardLevel`.
LevelClearResult levelClearResult(int score, int clearRewardLevel, int mode, int season, int level, int stage);

struct LevelClearOutcome {
    int stars = 0;
    int coinsEarned = 0;
    int balance = 0;  // the coin balance with the reward
    // The mode whose opening to announce now, already flagged as shown; null when none is due.
    const rules::Mode* announcement = nullptr;
};

class LevelClearProgress {
public:
    // Pays the reward (unflushed, like every coin change), raises the level's
    // best stars and the passed level, then flags the highest unlock the
    // season total has reached, unless it was announced before (flushed).
    static LevelClearOutcome store(const LevelClearResult& result);
};
