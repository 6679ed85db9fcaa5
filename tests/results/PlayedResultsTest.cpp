// The result screens reached by playing: real taps on the live differences,
// the countdown left to run out, and the buttons that lead back into play.
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/rules/Stars.h"
#include "addon/PointForms.h"
#include "tests/play/PlayTestSupport.h"
#include "tests/results/ResultChecks.h"
#include "tests/support/ScratchDir.h"

namespace {

class PlayedResults : public PlayScenario {
protected:
    // From the last find: 35 frames to the result, half a second more, then the fade.
    static constexpr unsigned kLevelEndFrames = 35 + 31;

    // Finds every difference of a Classic or Mirror level and waits for its result screen.
    void playLevelToItsEnd() {
        for (int pair = 1; pair <= 3; ++pair) {
            clearPair();
            if (pair < 3) game->step(kNextPairFrames);
        }
        game->step(kLevelEndFrames);
        game->settle();
    }
    // Lets the countdown of the running play scene run out, the missed differences
    // show, and waits for the result screen.
    void letTheTimeRunOut() {
        game->stepSeconds(static_cast<float>(play()->round().remainingSeconds()) + 1.5f + 1.5f);
        game->settle();
    }
    SavedKeys saved() const { return savedKeys(*game); }
    // `expected` with the coins that finds happened to win, which the play scene's teardown flushed,
    // and the mark of the player's first find.
    static SavedKeys withCoinsWon(SavedKeys expected) {
        if (engine::UserDefault::shared().has("coinNumber"))
            expected["coinNumber"] = std::to_string(engine::UserDefault::shared().getInteger("coinNumber"));
        if (engine::UserDefault::shared().has("FirstFindDone")) expected["FirstFindDone"] = "true";
        return expected;
    }
    std::string label(int tag) const { return labelText(game->screen(), tag); }
};

TEST_F(PlayedResults, AClassicJourneyFromAClearToATimeOutAndBack) {
    SessionHelper& session = *SessionHelper::sharedInstance();
    start({GameModeClassic, 1, 1, 5});
    playLevelToItsEnd();
    ASSERT_EQ(game->screenClass(), "ClassicClear");
    EXPECT_GE(session.levelResult, 150);  // found at once: three stars
    EXPECT_EQ(label(6), std::to_string(session.levelResult));
    EXPECT_EQ(label(7), "3");

    // The stars wait for the fade: once the screen is fully shown the first has yet to land.
    const auto litStars = spritesShowing(game->screen(), "star1.png");
    ASSERT_EQ(litStars.size(), 3u);
    EXPECT_LT(litStars[0]->scale(), 1.0f);
    EXPECT_NE(litStars[0]->position(), designPoint(410, 500));

    // The star animation: every star falls in and bursts.
    const std::filesystem::path shots = scratchDir("journey");
    unsigned shown = 0;
    for (unsigned frame : {1u, 8u, 16u, 30u, 44u, 90u}) {
        game->step(frame - shown);
        shown = frame;
        game->screenshot(shots / ("ClassicClear-" + std::to_string(frame) + ".png"));
    }
    EXPECT_EQ(spritesShowing(game->screen(), "star1.png").size(), 3u);

    // The play scene has gone, and its teardown flushed the coins with the rest.
    const std::string balance = label(8);
    const SavedKeys afterClear = with(firstLaunchKeys(), {{"coinNumber", balance},
                                                          {"star_5_1_1_5", "3"},
                                                          {"STAR_season1_MODE5_Guanka1", "3"},
                                                          {"PASSED_LEVEL_MODE1_season5_GuanKa1", "5"},
                                                          {"FirstFindDone", "true"}});
    EXPECT_EQ(saved(), afterClear);

    game->tap("4-3");
    game->settle();
    ASSERT_EQ(game->screenClass(), "FindDiffGameHelper");
    EXPECT_EQ(session.levelId, 6);
    EXPECT_EQ(play()->round().levelNumber(), 6);
    game->step(kGoFrames);
    letTheTimeRunOut();
    ASSERT_EQ(game->screenClass(), "ClassicTimeOut");
    EXPECT_EQ(saved(), afterClear);  // a time-out earns nothing and passes nothing

    game->tap("4-1");
    game->settle();
    ASSERT_EQ(game->screenClass(), "FindDiffGameHelper");
    EXPECT_EQ(play()->round().levelNumber(), 6);
    EXPECT_EQ(play()->round().remainingSeconds(), play()->round().timeLimit());
}

// A first clear with two stars counts two on the mode menu and on the grid alike.
TEST_F(PlayedResults, TwoStarsOfAFirstClearShowOnTheModeMenuAndTheGrid) {
    start({GameModeClassic, 1, 1, 1});
    game->stepSeconds(55);  // 125 seconds left at the last find
    playLevelToItsEnd();
    ASSERT_EQ(game->screenClass(), "ClassicClear");
    ASSERT_EQ(rules::starsForScore(SessionHelper::sharedInstance()->levelResult), 2);

    game->tap("4-2");
    game->settle();
    ASSERT_EQ(game->screenClass(), "MenuLayer");
    EXPECT_EQ(label(4), "2") << "the season's stars";
    game->tap("5-2");
    game->settle();
    game->tap(game->windowPixelsOf(designPoint(512, 384)));  // stage 1
    game->settle();
    ASSERT_EQ(game->screenClass(), "LevelLayer");
    EXPECT_EQ(SessionHelper::sharedInstance()->stageId, 1);
    EXPECT_EQ(label(4), "2") << "the stage's stars";
}

TEST_F(PlayedResults, ALowerUnlessRunKeepsTheHigherBest) {
    start({GameModeUnless, 2, 0, 1});
    tapDiff(0);
    tapDiff(1);
    letTheTimeRunOut();
    ASSERT_EQ(game->screenClass(), "UnlessTimeOut");
    EXPECT_EQ(label(6), "200");
    EXPECT_EQ(label(7), "200");

    game->tap("4-1");
    game->settle();
    ASSERT_EQ(game->screenClass(), "FindDiffGameHelper");
    game->step(kGoFrames);
    tapDiff(2);
    letTheTimeRunOut();
    ASSERT_EQ(game->screenClass(), "UnlessTimeOut");
    EXPECT_EQ(label(6), "100");
    EXPECT_EQ(label(7), "200");
    EXPECT_EQ(saved(), withCoinsWon(with(firstLaunchKeys(), {{"score_2_2_0_1", "200"}, {"SCORE_THEME2_MODE2", "200"}})));
}

TEST_F(PlayedResults, AVsMatchShowsTheWinnerAndTheMinusOfTheLoser) {
    start({GameModeVs, 1, 1, 1});
    tapDesign(missOnRight());  // the right-hand player taps wrong twice
    tapDesign(missOnRight());
    for (int pair = 1; pair <= 5; ++pair) {
        for (std::size_t i = 0; i < diffCount(); ++i) tapDiff(i, true);  // the left-hand player finds them all
        game->step(pair < 5 ? kNextPairFrames : 40);
    }
    game->settle();
    ASSERT_EQ(game->screenClass(), "VsTimeOut");
    EXPECT_EQ(label(6), "3750");
    EXPECT_EQ(label(8), "-100");
    EXPECT_EQ(game->node("3")->position(), designPoint(240, 480));
    EXPECT_EQ(game->node("4")->position(), designPoint(780, 480));
    EXPECT_FALSE(game->node("7")->isVisible());
    EXPECT_TRUE(game->node("9")->isVisible());
    EXPECT_EQ(saved(), withCoinsWon(firstLaunchKeys()));  // the result stores nothing

    game->tap("5-2");
    game->settle();
    EXPECT_EQ(game->screenClass(), "MenuLayer");
}

}  // namespace
