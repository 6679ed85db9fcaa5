// Stars for the seconds left and the coins a cleared level pays.
#include <gtest/gtest.h>

#include <climits>

#include "Classes/rules/Stars.h"

namespace {

// Checks the stars given for a score and the coins paid for them, with scores on both sides of the
// limits 30, 100 and 150.
TEST(Stars, ThresholdsOnTheScore) {
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {29, 0}, {30, 1}, {99, 1}, {100, 2},
                                         {149, 2}, {150, 3}, {230, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(rules::starsForScore(score), stars) << "score " << score;
}

// Stars times one more than the skill level: 3 * (2 + 1) = 9.
TEST(Stars, CoinsForAClearedLevel) {
    EXPECT_EQ(rules::coinsForClear(0, 5), 0);
    EXPECT_EQ(rules::coinsForClear(3, 0), 3);
    EXPECT_EQ(rules::coinsForClear(3, 2), 9);
    EXPECT_EQ(rules::coinsForClear(2, 5), 12);
}

// Levels are held to 0 to 5 first, so 3 stars pay 3 * 6 = 18 at most.
TEST(Stars, ABrokenSkillLevelPaysAsTheNearestLevel) {
    EXPECT_EQ(rules::coinsForClear(3, 1'000'000'000), 18);
    EXPECT_EQ(rules::coinsForClear(3, -1000), 3);
    EXPECT_EQ(rules::coinsForClear(0, 1'000'000'000), 0);
}

}  // namespace
