// LevelClearProgress: what clearing a Classic or Mirror level stores. The
// stars its score earns, the coins they pay onto the balance, the level's
// best stars, the passed level, and which mode announcement (if any) is due.
// Node-free: the level-cleared screen shows what it returns.
#pragma once

namespace rules {
struct Mode;
}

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
    static LevelClearOutcome store(int score, int clearRewardLevel, int mode, int season, int level, int stage);
};
