// The way into play as a player takes it: real taps and swipes at window
// pixels from the title screen to a level, in Classic and, once the season's
// stars open it, in Mirror; and back from play to the grid, refreshed and
// with the menu music again.
#include <gtest/gtest.h>

#include <string>

#include "Classes/common/GameHelper.h"
#include "Classes/menus/Level.h"
#include "Classes/menus/LevelLayer.h"
#include "Classes/rules/GameMode.h"
#include "Classes/session/SessionHelper.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/scene/Director.h"
#include "tests/menus/MenuTestSupport.h"
#include "tests/support/GameHarness.h"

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

// Level 1 into play, then Back from play: the grid again, refreshed from saved progress.
void playLevelOneAndComeBack(GameHarness& game, int mode) {
    Level* first = levelButton(game, 1);
    ASSERT_NE(first, nullptr);
    engine::Audio& audio = engine::Audio::shared();
    EXPECT_EQ(audio.currentMusic(), "sound/cover.mp3") << "the menu music plays into the grid";
    game.tap(game.windowPixelsOf(*first));
    EXPECT_EQ(SessionHelper::sharedInstance()->mode, mode);
    EXPECT_EQ(SessionHelper::sharedInstance()->levelId, 1);
    game.settle();
    ASSERT_EQ(game.screenClass(), "FindDiffGameHelper");
    EXPECT_NE(audio.currentMusic(), "sound/cover.mp3") << "play has music of its own";

    GameHelper::unlockLevel(1, mode, kSeason, kStage);  // as if level 1 had been cleared before
    GameHelper::setLevelStar(2, mode, kSeason, 1, kStage);
    game.pressBack();
    game.settle();
    ASSERT_EQ(game.screenClass(), "LevelLayer");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying() && audio.currentMusic() == "sound/cover.mp3")
        << "play stopped its music on the way out; the grid starts the menu music again";
    ASSERT_TRUE(levelButton(game, 1) && levelButton(game, 2) && levelButton(game, 3));
    EXPECT_TRUE(levelButton(game, 2)->isEnabled());
    EXPECT_FALSE(levelButton(game, 3)->isEnabled());
    EXPECT_EQ(game.node<engine::LabelAtlas>("4")->string(), "2");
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
