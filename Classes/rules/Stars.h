// What a cleared Classic or Mirror level is worth: stars by the seconds left
// when it was cleared, and the coins they pay. Node-free.
#pragma once

namespace rules {

constexpr int kMaxStarsPerLevel = 3;

// Stars for a level's score (its seconds left): 150 or more 3, 100 to 149 2, 30 to 99 1, else 0.
int starsForScore(int score);
// Coins a cleared level pays: stars × (ClearReward skill level + 1).
int coinsForClear(int stars, int clearRewardLevel);

}  // namespace rules
