// A Vs match through real taps: each player scores on their own picture,
// counts can go below 0 with a minus sign, time-outs move on, the fifth pair
// ends the match; points as long as an int share the top bar at every shape.
#include "Classes/play/DrawRect.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/scene/Director.h"
#include "tests/play/PlayTestSupport.h"
#include "tests/support/LayoutCheck.h"

#include <climits>

namespace {

using VsPlay = PlayScenario;

TEST_F(VsPlay, BothPlayersScoreAndAWrongTapCostsTheTapper) {
    SessionHelper* session = SessionHelper::sharedInstance();
    session->vsLeftScore = session->vsRightScore = 999;
    FindDiffGameHelper* layer = start({GameModeVs, 1, 1, 1});
    EXPECT_EQ(session->vsLeftScore, 0);
    EXPECT_EQ(session->vsRightScore, 0);
    EXPECT_EQ(layer->timeLabel, nullptr);
    EXPECT_EQ(layer->tools.magnifierLabel, nullptr);
    EXPECT_FALSE(layer->coinLabel->isVisible());
    EXPECT_TRUE(layer->markLayer->versusColours);
    EXPECT_EQ(layer->vsCounters.pictureLabel->string(), "1");

    tapDiff(0);        // the right-hand player
    tapDiff(1, true);  // the left-hand player
    EXPECT_EQ(session->vsRightScore, 150);
    EXPECT_EQ(session->vsLeftScore, 150);
    EXPECT_TRUE(diff(0)->foundOnRight);
    EXPECT_FALSE(diff(0)->foundOnLeft);
    EXPECT_TRUE(diff(1)->foundOnLeft);
    auto* first = dynamic_cast<engine::Sprite*>(layer->getChildByTag(FindDiffGameHelper::kLightTagBase));
    auto* second = dynamic_cast<engine::Sprite*>(layer->getChildByTag(FindDiffGameHelper::kLightTagBase + 1));
    EXPECT_EQ(first->texture(), engine::TextureCache::shared().addImage("rightTap.png"));
    EXPECT_EQ(second->texture(), engine::TextureCache::shared().addImage("leftTap.png"));
    EXPECT_EQ(layer->vsCounters.rightScoreLabel->string(), "150");

    const int seconds = layer->round().remainingSeconds();
    for (int miss = 0; miss < 4; ++miss) tapDesign(missOnLeft());
    EXPECT_EQ(session->vsLeftScore, -50);
    EXPECT_EQ(session->vsRightScore, 150);
    EXPECT_EQ(layer->round().remainingSeconds(), std::max(0, seconds - 40));
    EXPECT_EQ(layer->vsCounters.leftScoreLabel->string(), "50");
    EXPECT_TRUE(layer->vsCounters.leftMinusSign->isVisible());
    EXPECT_FLOAT_EQ(layer->vsCounters.leftScoreLabel->position().x, designPoint(270, 695).x);
    EXPECT_FALSE(layer->vsCounters.rightMinusSign->isVisible());
    tapDesign(missOnRight());
    EXPECT_EQ(session->vsRightScore, 100);
}

// Pairs 1 to 4 time out; the fifth ends the match, cleared or timed out.
TEST_F(VsPlay, TimeOutsMoveOnAndTheFifthPairEndsTheMatch) {
    for (bool clearFifth : {true, false}) {
        SCOPED_TRACE(clearFifth ? "fifth cleared" : "fifth timed out");
        SessionHelper* session = SessionHelper::sharedInstance();
        FindDiffGameHelper* layer = start({GameModeVs, 2, 1, 1});
        LogCapture log;
        for (int pair = 1; pair <= 4; ++pair) {
            SCOPED_TRACE(pair);
            EXPECT_EQ(layer->round().pictureCounter(), pair);
            layer->round().setRemainingSeconds(1);
            game->step(121 + kRevealFrames);  // 1 → 0, the tick at 0, what was missed, then the next pair
            EXPECT_EQ(layer->round().pictureCounter(), pair + 1);
            EXPECT_GE(layer->round().remainingSeconds(), 59);  // a fresh minute
            EXPECT_EQ(layer->vsCounters.pictureLabel->string(), std::to_string(pair + 1));
            game->step(1);
        }
        EXPECT_TRUE(screensOpened(log).empty());
        if (clearFifth) {
            clearPair();
            EXPECT_EQ(session->vsRightScore, 750);
            game->step(40);
        } else {
            EXPECT_EQ(layer->round().pictureCounter(), 5);
            layer->round().setRemainingSeconds(0);
            game->step(61 + kRevealFrames);  // the match ends and its scene goes: the layer is no more
        }
        game->settle();
        EXPECT_EQ(screensOpened(log), std::vector<std::string>{"VsTimeOut"});
    }
}

TEST_F(VsPlay, APairClearedAsItsTimeRunsOutMovesOnOnce) {
    FindDiffGameHelper* layer = start({GameModeVs, 1, 1, 1});
    clearPair();
    layer->round().setRemainingSeconds(0);
    game->step(kNextPairFrames);
    EXPECT_EQ(layer->round().pictureCounter(), 2);
    game->step(kNextPairFrames);
    EXPECT_EQ(layer->round().pictureCounter(), 2);
}

// The whole points show, the row of sides and lights still fits between the
// corners (shrunk where even the bottom bar's room for the pair's number is
// not enough), and nothing covers anything.
TEST_F(VsPlay, PointsAsLongAsAnIntShowWholeInTheTopBarAtEveryShape) {
    FindDiffGameHelper* layer = start({GameModeVs, 1, 1, 1});
    layer->setLeftNum(INT_MAX);
    layer->setRightNum(-INT_MAX);
    for (engine::Size size : {engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{2520, 1080}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        engine::Director::shared().setFrameSize(size);
        game->step(1);
        EXPECT_EQ(layer->vsCounters.leftScoreLabel->string(), "2147483647");
        EXPECT_EQ(layer->vsCounters.rightScoreLabel->string(), "2147483647");
        EXPECT_TRUE(layer->vsCounters.rightMinusSign->isVisible());
        for (const std::string& fault : screenLayoutFaults(*game->runningScene())) ADD_FAILURE() << fault;
    }
}

}  // namespace
