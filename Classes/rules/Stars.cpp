// Star thresholds and the coin reward of a cleared level.
#include "Classes/rules/Stars.h"

#include "Classes/rules/Skills.h"

namespace rules {

int starsForScore(int score) {
    if (score >= 150) return 3;
    if (score >= 100) return 2;
    if (score >= 30) return 1;
    return 0;
}

int coinsForClear(int stars, int clearRewardLevel) {
    return stars * skillEffect(SkillId::ClearReward, clearRewardLevel);
}

}  // namespace rules
