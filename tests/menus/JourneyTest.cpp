// The way into play as a player takes it: real taps and swipes at window
// pixels from the title screen to a level, in Classic and, once the season's
// stars open it, in Mirror; and back from play to the grid, refreshed.
#include <gtest/gtest.h>

#include <string>

#include "Classes/common/GameHelper.h"
#include "Classes/common/GameMode.h"
#include "Classes/menus/LevelLayer.h"
#include "Classes/menus/Level.h"
#include "Classes/session/SessionHelper.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "tests/menus/MenuTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#if __has_include("Classes/play/FindDiffGameHelper.h")
#define FINDIFF_HAVE_PLAY_SCENE 1
#endif

namespace {

using namespace menutest;

constexpr int kSeason = 2;
constexpr int kStage = 3;

void tapCentre(GameHarness& game) {
    game.tap(centre(game));
    game.settle();
}

// From the title screen to the level grid of season 2, stage 3 in `modeButton`'s mode.
void walkToTheGrid(GameHarness& game, const char* modeButton) {
    ASSERT_EQ(game.screenClass(), "CoverLayer");
    game.tap("4-1");
    game.settle();
    ASSERT_EQ(game.screenClass(), "ChooseSeason");
    swipeLeft(game);
    tapCentre(game);
    ASSERT_EQ(game.screenClass(), "MenuLayer");
    EXPECT_EQ(SessionHelper::sharedInstance()->seasonId, kSeason);
    game.tap(modeButton);
    game.settle();
    ASSERT_EQ(game.screenClass(), "ChooseGuanka");
    swipeLeft(game);
    swipeLeft(game);
    tapCentre(game);
    ASSERT_EQ(game.screenClass(), "LevelLayer");
    EXPECT_EQ(SessionHelper::sharedInstance()->stageId, kStage);
}

// Level 1 into play; with the play scene built, Back from play lands on the grid, refreshed.
void playLevelOneAndComeBack(GameHarness& game, int mode) {
    Level* first = levelButton(game, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(engine::Audio::shared().isBackgroundMusicPlaying()) << "the menu music plays into the grid";
    LogCapture log;
    game.tap(game.windowPixelsOf(*first));
    EXPECT_EQ(SessionHelper::sharedInstance()->mode, mode);
    EXPECT_EQ(SessionHelper::sharedInstance()->levelId, 1);
    game.settle();
#ifdef FINDIFF_HAVE_PLAY_SCENE
    ASSERT_EQ(game.screenClass(), "FindDiffGameHelper");
    GameHelper::unlockLevel(1, mode, kSeason, kStage);  // as if level 1 had been cleared before
    game.pressBack();
    game.settle();
    ASSERT_EQ(game.screenClass(), "LevelLayer");
    ASSERT_NE(levelButton(game, 2), nullptr);
    EXPECT_TRUE(levelButton(game, 2)->isEnabled());
#else
    EXPECT_TRUE(log.anyContains("the play scene is not part of this build yet"));
    EXPECT_FALSE(engine::Audio::shared().isBackgroundMusicPlaying());
#endif
}

TEST(Journey, FromTheTitleToLevelOneInClassicAtEveryWindowShape) {
    for (engine::Size window : {engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        HarnessOptions options;
        options.windowSize = window;
        GameHarness game(options);
        walkToTheGrid(game, "5-2");
        EXPECT_EQ(SessionHelper::sharedInstance()->mode, GameModeClassic);
        playLevelOneAndComeBack(game, GameModeClassic);
    }
}

TEST(Journey, MirrorOnceTheSeasonHasThirtyStars) {
    GameHarness game;
    GameHelper::setGuanKaTotalStar(30, GameModeClassic, kSeason, 1);
    walkToTheGrid(game, "5-3");
    EXPECT_EQ(SessionHelper::sharedInstance()->mode, GameModeMirror);
    playLevelOneAndComeBack(game, GameModeMirror);
}

}  // namespace
