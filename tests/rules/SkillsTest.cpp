// The skills: effects, prices, the maximum level and what the levels do in play.
#include <gtest/gtest.h>

#include <climits>

#include "Classes/rules/Skills.h"

namespace {

using rules::SkillId;

TEST(Skills, EffectShownPerLevel) {
    // {skill, effect at level 0, effect at level 3, effect at level 5}
    const struct {
        SkillId skill;
        int at0, at3, at5;
    } rows[] = {
        {SkillId::TimeLimit, 0, 30, 50},     {SkillId::FindBonus, 0, 3, 5},   {SkillId::WrongTapPenalty, 0, 3, 5},
        {SkillId::CoinsPerAward, 0, 3, 5}, {SkillId::AwardChance, 0, 15, 25}, {SkillId::ClearReward, 1, 4, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(rules::skillNumber(row.skill));
        EXPECT_EQ(rules::skillEffect(row.skill, 0), row.at0);
        EXPECT_EQ(rules::skillEffect(row.skill, 3), row.at3);
        EXPECT_EQ(rules::skillEffect(row.skill, 5), row.at5);
        // Levels a hand-edited save holds act as the nearest of 0 to 5 (and never overflow).
        for (int stored : {-1, -1000, INT_MIN}) EXPECT_EQ(rules::skillEffect(row.skill, stored), row.at0) << stored;
        for (int stored : {6, 300000000, INT_MAX}) EXPECT_EQ(rules::skillEffect(row.skill, stored), row.at5) << stored;
    }
}

TEST(Skills, PricesDoubleWithEveryLevel) {
    const int base60[] = {60, 120, 240, 480, 960, 1920};
    const int wrongTap[] = {50, 100, 200, 400, 800, 1600};
    const int clearReward[] = {80, 160, 320, 640, 1280, 2560};
    for (int level = 0; level <= rules::kMaxSkillLevel; ++level) {
        for (SkillId skill : {SkillId::TimeLimit, SkillId::FindBonus, SkillId::CoinsPerAward, SkillId::AwardChance})
            EXPECT_EQ(rules::skillUpgradePrice(skill, level), base60[level]);
        EXPECT_EQ(rules::skillUpgradePrice(SkillId::WrongTapPenalty, level), wrongTap[level]);
        EXPECT_EQ(rules::skillUpgradePrice(SkillId::ClearReward, level), clearReward[level]);
    }
    int fiveUpgrades = 0;
    for (int level = 0; level < rules::kMaxSkillLevel; ++level) fiveUpgrades += rules::skillUpgradePrice(SkillId::FindBonus, level);
    EXPECT_EQ(fiveUpgrades, 1860);
}

TEST(Skills, UpgradesStopAtLevelFive) {
    EXPECT_TRUE(rules::skillCanUpgrade(0));
    EXPECT_TRUE(rules::skillCanUpgrade(4));
    EXPECT_FALSE(rules::skillCanUpgrade(5));
    EXPECT_FALSE(rules::skillCanUpgrade(6));
}

// A find adds the FindBonus level up to 230 seconds; a wrong tap takes 10 less the
// WrongTapPenalty level, never below 0.
TEST(Skills, SecondsAfterAFindAndAfterAWrongTap) {
    const struct {
        int (*rule)(int, int);
        int secondsLeft, level, expected;
    } cases[] = {
        {rules::secondsAfterFind, 100, 0, 100},     {rules::secondsAfterFind, 100, 2, 102},
        {rules::secondsAfterFind, 227, 2, 229},     {rules::secondsAfterFind, 228, 3, 230},
        {rules::secondsAfterFind, 999, 1, 999},     // Free's countdown is never cut down to the cap
        {rules::secondsAfterFind, 235, 1, 235},     {rules::secondsAfterWrongTap, 60, 0, 50},
        {rules::secondsAfterWrongTap, 60, 4, 54},   {rules::secondsAfterWrongTap, 60, 5, 55},
        {rules::secondsAfterWrongTap, 4, 0, 0},     {rules::secondsAfterWrongTap, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rule(c.secondsLeft, c.level), c.expected)
            << (c.rule == rules::secondsAfterFind ? "find" : "wrong tap") << " at " << c.secondsLeft << " s, level " << c.level;
}

TEST(Skills, CoinAwards) {
    EXPECT_EQ(rules::coinAwardChance(0), 20);
    EXPECT_EQ(rules::coinAwardChance(2), 30);
    EXPECT_TRUE(rules::coinAwardWon(30, 2));
    EXPECT_FALSE(rules::coinAwardWon(31, 2));
    EXPECT_EQ(rules::coinsPerAward(0), 1);
    EXPECT_EQ(rules::coinsPerAward(2), 3);
}

TEST(Skills, RollsFromLrand48CoverOneToSides) {
    EXPECT_EQ(rules::rollFromLrand48(0, 100), 1);
    EXPECT_EQ(rules::rollFromLrand48(2147483647L, 100), 100);
    EXPECT_EQ(rules::rollFromLrand48(1073741824L, 100), 51);  // exactly half way
    EXPECT_EQ(rules::rollFromLrand48(2147483647L, 3), 3);
    EXPECT_EQ(rules::rollFromLrand48(715827882L, 3), 1);  // just below a third
    EXPECT_EQ(rules::rollFromLrand48(715827883L, 3), 2);
}

}  // namespace
