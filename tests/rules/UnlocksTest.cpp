// The modes a season's stars open and their messages.
#include <gtest/gtest.h>

#include <string>

#include "Classes/rules/Unlocks.h"

namespace {

// Checks the star thresholds that guard Unless, Mirror and Free. The first test reads each guard's
// entry with its two messages, the second asks whether a mode is open at a given number of stars,
// and the third asks which guarded mode is the highest one reached.
TEST(Unlocks, EachGuardedModeWithItsThresholdAndMessages) {
    const rules::ModeUnlock* unless = rules::unlockFor(GameModeUnless);
    const rules::ModeUnlock* mirror = rules::unlockFor(GameModeMirror);
    const rules::ModeUnlock* free = rules::unlockFor(GameModeFree);
    // Stops the test here if an entry is null, since the lines below read through all three
    // pointers.
    ASSERT_TRUE(unless && mirror && free);
    EXPECT_EQ(unless->stars, 10);
    EXPECT_EQ(mirror->stars, 30);
    EXPECT_EQ(free->stars, 60);
    EXPECT_EQ(std::string(unless->refusedMessage), "获得10颗星,挑战模式才能开启！");
    EXPECT_EQ(std::string(mirror->refusedMessage), "获得30颗星,镜面模式才能开启！");
    EXPECT_EQ(std::string(free->refusedMessage), "获得60颗星!休闲模式才能开启！");
    EXPECT_EQ(std::string(unless->unlockedMessage), "恭喜您获得10颗星！挑战模式已经开启了有木有！");
    EXPECT_EQ(std::string(mirror->unlockedMessage), "恭喜您获得30颗星！镜面模式已经开启了有木有！");
    EXPECT_EQ(std::string(free->unlockedMessage), "恭喜您获得60颗星！休闲模式已经开启了有木有！");
    // Classic and Vs have no entry, which fits with their being open at 0 stars in the next test.
    EXPECT_EQ(rules::unlockFor(GameModeClassic), nullptr);
    EXPECT_EQ(rules::unlockFor(GameModeVs), nullptr);
}

TEST(Unlocks, ThresholdsAreInclusive) {
    EXPECT_FALSE(rules::modeOpen(GameModeMirror, 29));
    EXPECT_TRUE(rules::modeOpen(GameModeMirror, 30));
    EXPECT_FALSE(rules::modeOpen(GameModeUnless, 9));
    EXPECT_TRUE(rules::modeOpen(GameModeUnless, 10));
    EXPECT_FALSE(rules::modeOpen(GameModeFree, 59));
    EXPECT_TRUE(rules::modeOpen(GameModeFree, 60));
    EXPECT_TRUE(rules::modeOpen(GameModeClassic, 0));
    EXPECT_TRUE(rules::modeOpen(GameModeVs, 0));
}

// 31 stars satisfy both the 10 of Unless and the 30 of Mirror, and Mirror is returned. Below 10
// there is no mode to return, so the result is null.
TEST(Unlocks, OnlyTheHighestReachedThresholdIsAnnounced) {
    EXPECT_EQ(rules::highestUnlockReached(9), nullptr);
    const std::pair<int, GameMode> cases[] = {{10, GameModeUnless}, {29, GameModeUnless}, {31, GameModeMirror},
                                              {59, GameModeMirror}, {60, GameModeFree},   {540, GameModeFree}};
    for (auto [stars, mode] : cases) {
        const rules::Mode* reached = rules::highestUnlockReached(stars);
        ASSERT_NE(reached, nullptr) << stars;
        EXPECT_EQ(reached->number, mode) << stars;
    }
}

}  // namespace
