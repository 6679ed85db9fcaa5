// The six permanent skills: what a level of each does, what the next level
// costs and how far they go. The skills panel shows these numbers; the play
// scene and the level-cleared screen apply them. Node-free.
#pragma once

#include <array>

namespace rules {

// Skill ids as stored under "Skill%d" (1 to 6).
enum class SkillId : int {
    TimeLimit = 1,        // Classic and Mirror: a longer countdown
    FindBonus = 2,        // seconds added on each correct tap
    WrongTapPenalty = 3,  // fewer seconds lost on a wrong tap
    CoinsPerAward = 4,    // more coins per coin award in play
    AwardChance = 5,      // a higher chance of a coin award on a correct tap
    ClearReward = 6,      // the level-cleared screen's coin multiplier
};

constexpr int kSkillCount = 6;
constexpr int kMaxSkillLevel = 5;
constexpr std::array<SkillId, kSkillCount> kAllSkills = {SkillId::TimeLimit,     SkillId::FindBonus,
                                                         SkillId::WrongTapPenalty, SkillId::CoinsPerAward,
                                                         SkillId::AwardChance,   SkillId::ClearReward};

constexpr int skillNumber(SkillId skill) { return static_cast<int>(skill); }

// A stored skill level brought within 0 to kMaxSkillLevel: every reader of a
// saved level goes through this, so a hand-edited save cannot reach past the table.
constexpr int heldSkillLevel(int level) { return level < 0 ? 0 : level > kMaxSkillLevel ? kMaxSkillLevel : level; }

// ----- the skills panel
// The value a level gives, as the panel shows it: 10 × level seconds (TimeLimit),
// level + 1 (ClearReward's multiplier), 5 × level percent (AwardChance), else level;
// of the level held within 0 to kMaxSkillLevel.
int skillEffect(SkillId skill, int level);
// The price base: 50 for WrongTapPenalty, 80 for ClearReward, 60 for the others.
int skillPriceBase(SkillId skill);
// The price of the level after `level`: base × 2^level (the level held as skillEffect holds it).
int skillUpgradePrice(SkillId skill, int level);
// True while a skill at `level` may still be raised (levels 0 to 4).
bool skillCanUpgrade(int level);

// ----- what the levels do in play
// Seconds left after a correct tap: plus the FindBonus level; a result above 229 becomes
// 230, but the bonus never takes away time the countdown already had.
int secondsAfterFind(int secondsLeft, int findBonusLevel);
// Seconds left after a wrong tap: minus (10 − the WrongTapPenalty level), never below 0.
int secondsAfterWrongTap(int secondsLeft, int wrongTapPenaltyLevel);
// A die of `sides` faces (1 to sides) from one draw of lrand48 (0 to 2^31 − 1).
int rollFromLrand48(long draw, int sides);
// The chance of a coin award on a correct tap, in percent: 20 + 5 × AwardChance level.
int coinAwardChance(int awardChanceLevel);
// True when a roll of 1 to 100 wins a coin award.
bool coinAwardWon(int roll, int awardChanceLevel);
// Coins one award brings: CoinsPerAward level + 1.
int coinsPerAward(int coinsPerAwardLevel);

}  // namespace rules
