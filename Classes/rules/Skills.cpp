// The skill table: effects, prices, limits and the play arithmetic they drive.
#include "Classes/rules/Skills.h"

#include <algorithm>
#include <cmath>

namespace rules {

namespace {
// Turns stored skill levels into the numbers used by the panel and by play. skillEffect is the
// centre: it clamps the level and gives the skill's value, and the functions for finds, wrong taps
// and coin awards add their own base amounts to it. All of it is plain arithmetic on the
// arguments, with no state kept between calls.
constexpr int kFindBonusCapFrom = 229;  // a bonus that passes this second ends at 230
constexpr int kFindBonusCap = 230;
constexpr int kWrongTapBaseCost = 10;
constexpr int kBaseAwardChance = 20;
}  // namespace

int skillEffect(SkillId skill, int storedLevel) {
    // A stored 9 counts as 5, so TimeLimit gives 50 seconds.
    const int level = heldSkillLevel(storedLevel);
    switch (skill) {
    case SkillId::TimeLimit: return 10 * level;
    case SkillId::AwardChance: return 5 * level;
    case SkillId::ClearReward: return level + 1;
    case SkillId::FindBonus:
    case SkillId::WrongTapPenalty:
    case SkillId::CoinsPerAward: return level;
    }
    return level;
}

int skillPriceBase(SkillId skill) {
    switch (skill) {
    case SkillId::WrongTapPenalty: return 50;
    case SkillId::ClearReward: return 80;
    default: return 60;
    }
}

int skillUpgradePrice(SkillId skill, int level) {
    // WrongTapPenalty at level 3 costs 50 × 8 = 400. A price also comes back at the top level, so
    // skillCanUpgrade has to be asked separately.
    return skillPriceBase(skill) * static_cast<int>(std::pow(2.0, heldSkillLevel(level)));
}

bool skillCanUpgrade(int level) { return level < kMaxSkillLevel; }

int secondsAfterFind(int secondsLeft, int findBonusLevel) {
    const int bonus = skillEffect(SkillId::FindBonus, findBonusLevel);
    if (bonus <= 0) return secondsLeft;
    const int raised = secondsLeft + bonus;
    // 228 + 5 = 233 ends at 230, while 240 + 5 stays at 240 because of the max.
    return raised > kFindBonusCapFrom ? std::max(kFindBonusCap, secondsLeft) : raised;
}

int secondsAfterWrongTap(int secondsLeft, int wrongTapPenaltyLevel) {
    const int cost = kWrongTapBaseCost - skillEffect(SkillId::WrongTapPenalty, wrongTapPenaltyLevel);
    return std::max(0, secondsLeft - cost);
}

int rollFromLrand48(long draw, int sides) {
    // Dividing by 2^31 gives a fraction below 1, so the result cannot pass `sides`: half the range
    // with 6 sides gives 3 + 1 = 4.
    return static_cast<int>(static_cast<double>(draw) / 2147483648.0 * sides) + 1;
}

int coinAwardChance(int awardChanceLevel) {
    return kBaseAwardChance + skillEffect(SkillId::AwardChance, awardChanceLevel);
}

bool coinAwardWon(int roll, int awardChanceLevel) { return roll <= coinAwardChance(awardChanceLevel); }

int coinsPerAward(int coinsPerAwardLevel) { return skillEffect(SkillId::CoinsPerAward, coinsPerAwardLevel) + 1; }

}  // namespace rules
