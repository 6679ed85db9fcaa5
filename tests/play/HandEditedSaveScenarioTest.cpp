// Play on saves edited by hand: skill levels far outside 0 to 5 act as the
// nearest of them, and a balance at int's end stays there through awards.
#include <climits>

#include "Classes/rules/Skills.h"
#include "tests/play/PlayTestSupport.h"

namespace {

class HandEditedSavePlay : public PlayScenario {
protected:
    static void setStored(const char* key, int value) { engine::UserDefault::shared().setInteger(key, value); }
    static int storedCoins() { return engine::UserDefault::shared().getInteger("coinNumber"); }
};

// The countdown each hand-edited TimeLimit level starts from, and what it does.
TEST_F(HandEditedSavePlay, TheCountdownStartsAsForTheNearestSkillLevel) {
    const struct {
        int stored;
        int secondsAtGo;  // 180, plus 10 a level
    } cases[] = {{-100, 180}, {0, 180}, {5, 230}, {6, 230}, {300000000, 230}, {INT_MIN, 180}, {INT_MAX, 230}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        setSkill(1, c.stored);
        start({GameModeClassic, 1, 1, 1});
        EXPECT_EQ(round().remainingSeconds(), c.secondsAtGo);
        EXPECT_FALSE(round().ended());
    }
}

// A wrong tap in Unless costs 10 − level seconds: a stored 50 costs 5 (it once added 40).
TEST_F(HandEditedSavePlay, AWrongTapCostsAtLeastFiveSeconds) {
    for (const auto& [stored, cost] : {std::pair{50, 5}, std::pair{-50, 10}, std::pair{INT_MIN, 10}}) {
        SCOPED_TRACE(stored);
        setSkill(3, stored);
        start({GameModeUnless, 1, 0, 1});
        const int before = round().remainingSeconds();
        tapDesign(missOnRight());
        EXPECT_EQ(round().remainingSeconds(), before - cost);
    }
}

// FindBonus 1000 adds five seconds and flies the level-5 picture (there is no "tapright1000.png").
TEST_F(HandEditedSavePlay, AFindBonusBeyondFiveAddsFiveSeconds) {
    setSkill(2, 1000);
    start({GameModeClassic, 1, 1, 1});
    LogCapture log;
    const int before = round().remainingSeconds();
    tapDiff(0);
    EXPECT_EQ(round().remainingSeconds(), before + 5);
    EXPECT_FALSE(log.anyContains("cannot load picture"));
    EXPECT_GE(childrenTagged(FindDiffGameHelper::kFlyingTag), 1u);
}

// CoinsPerAward 10000 pays six coins an award (it once flew 10001 coin sprites),
// and a balance at INT_MAX stays there; the level ends within its game time.
TEST_F(HandEditedSavePlay, CoinAwardsPayAtMostSixAndNeverWrapTheBalance) {
    setSkill(4, 10000);
    setSkill(5, 5);
    for (const int balance : {0, INT_MAX - 3, INT_MAX}) {
        SCOPED_TRACE(balance);
        setStored("coinNumber", balance);
        start({GameModeClassic, 1, 1, 1});
        int previous = storedCoins(), awards = 0;
        for (int pair = 0; pair < 3; ++pair) {
            for (std::size_t i = 0; i < diffCount(); ++i) {
                if (diff(i)->found) continue;
                const std::size_t flying = childrenTagged(FindDiffGameHelper::kFlyingTag);
                tapDiff(i);
                const int now = storedCoins();
                EXPECT_LE(childrenTagged(FindDiffGameHelper::kFlyingTag), flying + 6) << "a sprite a coin, six at most";
                EXPECT_GE(now, previous) << "an award shrank the balance";
                EXPECT_LE(now - previous, 6);
                awards += now != previous;
                previous = now;
            }
            game->step(kNextPairFrames);
        }
        if (balance == 0) {
            EXPECT_GE(awards, 2);
        } else if (balance == INT_MAX) {
            EXPECT_EQ(storedCoins(), INT_MAX);
        }
        game->settle();
        EXPECT_EQ(game->screenClass(), "ClassicClear");
    }
}

}  // namespace
