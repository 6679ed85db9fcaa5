// Star thresholds and the coin reward of a cleared level.
#include "Classes/rules/Stars.h"

#include <algorithm>
#include <climits>

#include "Classes/rules/Skills.h"

namespace rules {

int starsForScore(int score) {
    if (score >= 150) return 3;
    if (score >= 100) return 2;
    if (score >= 30) return 1;
    return 0;
}

// Held within int: a broken save with an absurd skill level must not overflow.
int coinsForClear(int stars, int clearRewardLevel) {
    const long long coins = static_cast<long long>(stars) * skillEffect(SkillId::ClearReward, clearRewardLevel);
    return static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX));
}

}  // namespace rules
