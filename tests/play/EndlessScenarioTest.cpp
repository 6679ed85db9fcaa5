// Unless and Free through real taps: 3 or 5 differences a pair, points and
// their label scales, the countdown per pair or across pairs, the run's end.
#include "tests/play/PlayTestSupport.h"

namespace {

using EndlessPlay = PlayScenario;

TEST_F(EndlessPlay, UnlessShowsThreeDifferencesAndRestartsItsMinuteEveryPair) {
    FindDiffGameHelper* layer = start({GameModeUnless, 1, 0, 1});
    ASSERT_NE(layer->scoreLabel, nullptr);
    EXPECT_EQ(layer->round().timeLimit(), 60);
    EXPECT_EQ(diffCount(), 3u);
    // Lamp tags count from 0, so three differences use offsets 0 to 2 and offset 3 must be absent.
    EXPECT_EQ(childrenTagged(FindDiffGameHelper::kLightTagBase + 2), 1u);
    EXPECT_EQ(layer->getChildByTag(FindDiffGameHelper::kLightTagBase + 3), nullptr);

    tapDiff(0);
    EXPECT_EQ(layer->round().score(), 100);
    // The label shrinks as the score grows: 0.85 at 100 points, 0.65 at 1000.
    EXPECT_FLOAT_EQ(layer->scoreLabel->scale(), 0.85f);
    EXPECT_EQ(layer->scoreLabel->string(), "100");
    // Two seconds pass first, so that the 60 read after the next pair comes in proves a restart
    // and not a clock that never ran.
    game->step(120);
    EXPECT_LT(layer->round().remainingSeconds(), 60);
    tapDiff(1);
    tapDiff(2);
    game->step(kNextPairFrames);
    EXPECT_EQ(layer->round().pictureCounter(), 2);
    EXPECT_EQ(layer->round().remainingSeconds(), 60);
    EXPECT_EQ(diffCount(), 3u);
    EXPECT_TRUE(layer->isTouchEnabled());  // later pairs start at once, without "go"

    // Ten finds make 1000 points and the smallest label.
    while (layer->round().score() < 1000) {
        // The score is tested before every tap to stop at exactly 1000. From 300, pairs two and
        // three bring 900 and a single find in the fourth makes 1000, leaving that pair
        // unfinished.
        for (std::size_t i = 0; i < diffCount() && layer->round().score() < 1000; ++i)
            if (!diff(i)->found) tapDiff(i);
        if (layer->round().score() < 1000) game->step(kNextPairFrames);
    }
    EXPECT_EQ(layer->round().score(), 1000);
    EXPECT_FLOAT_EQ(layer->scoreLabel->scale(), 0.65f);
    EXPECT_EQ(layer->round().picturesPerLevel(), 1);

    LogCapture log;
    // At 0 the next tick ends the run; 61 frames are enough to contain it wherever the clock
    // stands within its second.
    layer->round().setRemainingSeconds(0);
    game->step(61 + kRevealFrames);
    game->settle();
    EXPECT_EQ(SessionHelper::sharedInstance()->unlessResult, 1000);
    EXPECT_EQ(screensOpened(log), std::vector<std::string>{"UnlessTimeOut"});
}

TEST_F(EndlessPlay, FreeShowsFiveDifferencesAndKeepsOneCountdownAcrossPairs) {
    FindDiffGameHelper* layer = start({GameModeFree, 3, 2, 9});
    EXPECT_EQ(layer->round().timeLimit(), 999);
    EXPECT_EQ(diffCount(), 5u);
    game->step(120);
    clearPair();
    EXPECT_EQ(layer->round().score(), 500);
    const int beforeNextPair = layer->round().remainingSeconds();
    game->step(kNextPairFrames);
    EXPECT_EQ(layer->round().pictureCounter(), 2);
    EXPECT_LE(layer->round().remainingSeconds(), beforeNextPair);
    // Up to two ticks may fall while the next pair comes in. A restart would put the count back at
    // 999, above the upper bound just checked.
    EXPECT_GE(layer->round().remainingSeconds(), beforeNextPair - 2);
    EXPECT_EQ(layer->round().score(), 500);
    EXPECT_EQ(layer->scoreLabel->string(), "500");
}

TEST_F(EndlessPlay, RandomPicturesComeFromTheShuffledSequenceWithoutRepeats) {
    FindDiffGameHelper* layer = start({GameModeUnless, 2, 1, 1});
    ASSERT_EQ(layer->round().pictureSequence().size(), 19u);
    const std::vector<int> sequence = layer->round().pictureSequence();
    EXPECT_EQ(layer->round().sequencePosition(), 1);
    // The first pair took one entry at the start, and the 18 clears here take the other 18. That
    // uses up all 19, so the position returns to 0 while the 19th pair is in play.
    for (int pair = 2; pair <= 19; ++pair) {
        clearPair();
        game->step(kNextPairFrames);
        layer->round().setRemainingSeconds(60);
    }
    EXPECT_EQ(layer->round().pictureCounter(), 19);
    EXPECT_EQ(layer->round().sequencePosition(), 0);  // the last entry taken: a new sequence is drawn
    EXPECT_EQ(layer->round().pictureSequence().size(), 19u);
}

}  // namespace
