// The level grid on the real game: which levels are open, the stars they
// show, the saved page, the play button, and session values it was never
// opened with.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/common/GameHelper.h"
#include "Classes/menus/Level.h"
#include "Classes/menus/LevelLayer.h"
#include "Classes/progress/ProgressKeys.h"
#include "Classes/rules/GameMode.h"
#include "Classes/session/SessionHelper.h"
#include "addon/PointForms.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/AssetPackages.h"
#include "engine/storage/UserDefault.h"
#include "tests/menus/MenuTestSupport.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace menutest;

// Drives LevelLayer through a real GameHarness and reads back what the player would see. The tests
// write progress first, through GameHelper or straight into UserDefault under a ProgressKeys key,
// and open the grid afterwards, so its buttons, star sum and page come from what was saved by
// then. looks() turns one Level button into a short word to compare, and containerX() tells which
// page is showing. Taps are then checked through the shared SessionHelper, the screen's class and
// the shared Audio.
constexpr int kSeason = 2;
constexpr int kStage = 3;

// looks() compares texture pointers, which works because the shared cache hands back the same
// texture for the same file.
engine::Texture* picture(const char* file) { return engine::TextureCache::shared().addImage(file); }

// What a button shows: "open" with its lit stars ("open ★★☆" as "open 2") or "locked".
std::string looks(const Level& button) {
    // A failed cast gives null, so a button without its number label counts as neither open nor
    // locked.
    auto* number = dynamic_cast<engine::LabelAtlas*>(button.getChildByTag(Level::kNumberLabelTag));
    auto* image = dynamic_cast<engine::Sprite*>(button.normalImage());
    // Open needs every sign to agree: enabled, the open picture, and a visible number equal to the
    // button's tag.
    const bool open = button.isEnabled() && number && number->isVisible() &&
                      image->texture() == picture("levelShow.png") && number->string() == std::to_string(button.tag());
    // The number label must still exist on a locked button; it is only hidden.
    const bool locked = !button.isEnabled() && number && !number->isVisible() && image->texture() == picture("levelLock.png");
    // lit counts stars with the lit picture, shown counts visible stars whichever picture they
    // have.
    int lit = 0, shown = 0;
    for (int i = 0; i < Level::kStarCount; ++i) {
        auto* star = dynamic_cast<engine::Sprite*>(button.getChildByTag(Level::kFirstStarTag + i));
        if (!star) return "no star " + std::to_string(i);
        shown += star->isVisible();
        if (star->texture() == picture("levelStar.png")) {
            // Star i may be lit only when all i stars before it are. With lit, unlit, lit the loop
            // reaches i = 2 with lit = 1 and reports the gap.
            if (lit != i) return "lit stars not from the left";
            ++lit;
        } else if (star->texture() != picture("levelStar0.png")) {
            return "a star without a star picture";
        }
    }
    // An open button shows its whole row of stars, lit or not, so a hidden star makes it
    // inconsistent; a locked one must show none.
    if (open && shown == Level::kStarCount) return "open " + std::to_string(lit);
    if (locked && shown == 0) return "locked";
    return "inconsistent";
}

// The session's level starts at 0, so a levelId of 0 later means that no tap chose a level. Saved
// progress has to be in place before this call.
void openGrid(GameHarness& game, int mode, int season = kSeason, int stage = kStage) {
    game.setSession({mode, season, stage, 0});
    game.open("LevelLayer");
}

// 0 on page one and -longSide() on page two, since the container moves left as pages advance. The
// current screen must be a LevelLayer, because grid() returns null for anything else.
float containerX(const GameHarness& game) { return grid(game)->pageContainer()->position().x; }

TEST(LevelGrid, AFreshStageOpensLevelOneAloneWithNoStarsOnPageOne) {
    GameHarness game;
    openGrid(game, GameModeClassic);
    ASSERT_NE(grid(game), nullptr);
    ASSERT_EQ(grid(game)->pages().size(), 2u);
    EXPECT_EQ(grid(game)->pages()[0]->levels().size(), 18u);
    // 18 + 12 makes 30 levels, so page two begins with level 19.
    EXPECT_EQ(grid(game)->pages()[1]->levels().size(), 12u);
    EXPECT_EQ(grid(game)->pages()[1]->levels().front()->tag(), 19);
    EXPECT_EQ(containerX(game), 0);
    EXPECT_EQ(game.node<engine::LabelAtlas>("4")->string(), "0");
    EXPECT_EQ(looks(*levelButton(game, 1)), "open 0");
    for (int level = 2; level <= 30; ++level) EXPECT_EQ(looks(*levelButton(game, level)), "locked") << level;

    // A tap on a locked level must change neither the screen nor the 0 that openGrid put in the
    // session.
    game.tap(game.windowPixelsOf(*levelButton(game, 2)));
    game.settle();
    EXPECT_EQ(game.screenClass(), "LevelLayer");
    EXPECT_EQ(SessionHelper::sharedInstance()->levelId, 0);
}

// The top row (back, title, star box with its sum) keeps 6 points clear at
// every shape, the title in the middle; the star box gives way on narrow windows
// and stands where described where there is room.
TEST(LevelGrid, TheTopRowKeepsClearWithTheTitleInTheMiddleAtEveryShape) {
    HarnessOptions options;
    options.windowSize = {1024, 768};
    GameHarness game(options);
    openGrid(game, GameModeClassic);
    // One grid lives through all the resizes, and the first shape comes round again at the end to
    // check that the row also returns from wide to narrow.
    for (engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}, engine::Size{2520, 1080},
                              engine::Size{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        engine::Director::shared().setFrameSize(size);
        game.step(1);
        const engine::Rect back = game.node<engine::Node>("5-1")->boundingBox();
        const engine::Rect title = game.node<engine::Node>("6")->boundingBox();
        const engine::Rect starBox = game.node<engine::Node>("7")->boundingBox();
        const engine::Rect starSum = game.node<engine::Node>("4")->boundingBox();
        // Read after the resize, because the width in points follows the window's shape.
        const float width = engine::Director::shared().winSize().width;
        EXPECT_FLOAT_EQ(title.midX(), width / 2);
        EXPECT_GE(title.minX() - back.maxX(), 6);
        // The 0.01 allows for float rounding where the box sits exactly at the 6 point limit.
        EXPECT_GE(starBox.minX() - title.maxX(), 6 - 0.01f);
        EXPECT_LE(starBox.maxX(), width - 6 + 0.01f);
        EXPECT_TRUE(starSum.minX() >= starBox.minX() && starSum.maxX() <= starBox.maxX()) << "the sum on its box";
        // Only the two wider shapes are held to the described place, 0.84 x 1024 = 860.16 across
        // the design; at 1024 x 768 the box may move.
        if (size.width > 1024) {
            EXPECT_FLOAT_EQ(starBox.midX(), designPoint(0.84f * 1024, 0).x) << "room: as described";
        }
    }
}

TEST(LevelGrid, AfterLevel18TheNineteenthOpensOnPageTwoWhereASwipeTakesThePlayer) {
    GameHarness game;
    GameHelper::unlockLevel(18, GameModeClassic, kSeason, kStage);
    GameHelper::setLevelStar(3, GameModeClassic, kSeason, 5, kStage);
    GameHelper::setLevelStar(2, GameModeClassic, kSeason, 3, kStage);
    // Written straight under the key, a star count above the three a button can show.
    engine::UserDefault::shared().setInteger(ProgressKeys::levelStar(GameModeClassic, kSeason, kStage, 2), 7);
    openGrid(game, GameModeClassic);

    // 3 for level 5 plus 2 for level 3. The 7 stored for level 2 lights three stars on its button
    // but adds nothing here.
    EXPECT_EQ(game.node<engine::LabelAtlas>("4")->string(), "5");
    const std::pair<int, std::string> expected[] = {{1, "open 0"}, {2, "open 3"},  {3, "open 2"},   {5, "open 3"},
                                                    {7, "open 0"}, {18, "open 0"}, {19, "open 0"}, {20, "locked"},
                                                    {30, "locked"}};
    for (const auto& [level, look] : expected) EXPECT_EQ(looks(*levelButton(game, level)), look) << level;
    EXPECT_EQ(containerX(game), 0);  // the saved page stays page 1
    // Opening the grid writes no page; the swipe below is what first saves one.
    EXPECT_FALSE(game.savedValue(ProgressKeys::levelPage(GameModeClassic, kSeason, kStage)));

    // A bare swipe, not swipeLeft(), which would also run the slide and hide whether the page is
    // saved before it ends.
    game.swipe(bottomRight(game), bottomLeft(game));
    EXPECT_EQ(game.savedInt(ProgressKeys::levelPage(GameModeClassic, kSeason, kStage)), 2);  // at once
    game.step(40);
    EXPECT_EQ(containerX(game), -longSide());
    swipeLeft(game);  // the last page refuses
    EXPECT_EQ(containerX(game), -longSide());

    // Emptied so that the last effect checked below can only come from this tap.
    engine::Audio::shared().clearHistory();
    ASSERT_TRUE(engine::Audio::shared().isBackgroundMusicPlaying());
    game.tap(game.windowPixelsOf(*levelButton(game, 19)));
    EXPECT_EQ(SessionHelper::sharedInstance()->levelId, 19);
    // The menu music stops; the play scene starts its own.
    EXPECT_NE(engine::Audio::shared().currentMusic(), "sound/cover.mp3");
    // back() on an empty history would be undefined, so the test stops here if no effect was
    // played.
    ASSERT_FALSE(engine::Audio::shared().effectHistory().empty());
    EXPECT_EQ(engine::Audio::shared().effectHistory().back(), "sound/button.wav");
}

TEST(LevelGrid, PassedLevelsOfThirtyOrMoreOpenEveryLevelAndNoMore) {
    // 30 is the last level, so there is no 31st to open; 45 lies past the end of the grid.
    for (int passed : {30, 45}) {
        GameHarness game;
        GameHelper::unlockLevel(passed, GameModeMirror, kSeason, kStage);
        openGrid(game, GameModeMirror);
        for (int level = 1; level <= 30; ++level) EXPECT_EQ(looks(*levelButton(game, level)), "open 0") << level;
    }
}

// A hand-edited passed level below 0 leaves level 1 open and the others locked.
TEST(LevelGrid, APassedLevelBelowZeroStillOpensLevelOne) {
    // Adding one to -5 gives -4, which by itself would open nothing, so level 1 has to be open
    // regardless; INT_MIN tries the far end of the range.
    for (int passed : {-1, -5, INT_MIN}) {
        SCOPED_TRACE(passed);
        GameHarness game;
        engine::UserDefault::shared().setInteger(ProgressKeys::passedLevel(GameModeClassic, kSeason, kStage), passed);
        openGrid(game, GameModeClassic);
        EXPECT_EQ(looks(*levelButton(game, 1)), "open 0");
        for (int level = 2; level <= 30; ++level) EXPECT_EQ(looks(*levelButton(game, level)), "locked") << level;
    }
}

TEST(LevelGrid, ClassicAndMirrorKeepGridsOfTheirOwn) {
    GameHarness game;
    GameHelper::unlockLevel(10, GameModeClassic, kSeason, kStage);
    GameHelper::setLevelStar(3, GameModeClassic, kSeason, 4, kStage);
    // The page, 2, comes before the stage in this call.
    GameHelper::setPageNo(GameModeClassic, kSeason, 2, kStage);
    // Mirror opens while only Classic has progress, so a star, open level or page carried over
    // would show here.
    openGrid(game, GameModeMirror);
    EXPECT_EQ(game.node<engine::LabelAtlas>("4")->string(), "0");
    EXPECT_EQ(looks(*levelButton(game, 1)), "open 0");
    EXPECT_EQ(looks(*levelButton(game, 2)), "locked");
    EXPECT_EQ(containerX(game), 0);
    openGrid(game, GameModeClassic);
    EXPECT_EQ(game.node<engine::LabelAtlas>("4")->string(), "3");
    EXPECT_EQ(looks(*levelButton(game, 4)), "open 3");
    // Level 10 is passed, so 11 is open although it has no stars.
    EXPECT_EQ(looks(*levelButton(game, 11)), "open 0");
    EXPECT_EQ(containerX(game), -longSide());
}

// Unless, Free and Vs never choose a stage, yet the Back key in play leads here.
TEST(LevelGrid, BuildsAndPlaysWithSessionValuesItWasNeverOpenedWith) {
    // Mode, season, stage and level, in that order. The last two rows hold nothing but zeros and
    // values outside every range.
    const PlaySession sessions[] = {
        {GameModeUnless, 1, 0, 0}, {GameModeVs, 4, 0, 12}, {GameModeFree, 3, 0, 30}, {0, 0, 0, 0}, {5, -1, 99, -4}};
    for (const PlaySession& session : sessions) {
        SCOPED_TRACE("mode " + std::to_string(session.mode) + " stage " + std::to_string(session.stage));
        GameHarness game;
        game.setSession(session);
        // Opened directly, since openGrid() would reset the session's level to 0.
        game.open("LevelLayer");
        ASSERT_EQ(game.screenClass(), "LevelLayer");
        EXPECT_EQ(looks(*levelButton(game, 1)), "open 0");
        // There and back again, so that level 1 is in view for the tap.
        swipeLeft(game);
        swipeRight(game);
        EXPECT_EQ(containerX(game), 0);
        game.tap(game.windowPixelsOf(*levelButton(game, 1)));
        // None of the sessions starts with level 1, so the value proves that the tap was taken.
        EXPECT_EQ(SessionHelper::sharedInstance()->levelId, 1);
    }
}

TEST(LevelGrid, ABrokenSavedPageShowsPageOne) {
    // The grid has pages 1 and 2, and each of these falls outside them.
    for (int saved : {0, 3, -1, 7}) {
        GameHarness game;
        GameHelper::setPageNo(GameModeClassic, kSeason, saved, kStage);
        openGrid(game, GameModeClassic);
        EXPECT_EQ(containerX(game), 0) << saved;
        // Opening the grid also replaces the bad number in the save, not just on screen.
        EXPECT_EQ(game.savedInt(ProgressKeys::levelPage(GameModeClassic, kSeason, kStage)), 1) << saved;
    }
}

}  // namespace

// A browser fetches a level's pictures when it is opened: the grid stays (its
// music too) until they are at hand, a download the player leaves never opens
// play, and the next level's pictures are asked for once play opens.
TEST(LevelGrid, PlayOpensOnceTheLevelsPicturesAreAtHandAndAsksForTheNextLevels) {
    GameHarness game;
    GameHelper::unlockLevel(4, GameModeClassic, kSeason, kStage);
    std::vector<std::vector<std::string>> asked;
    std::vector<engine::AssetPackages::Ready> waiting;
    // This fetcher records each request and keeps its callback without calling it, so a download
    // stays unfinished until the test runs the callback itself.
    engine::AssetPackages::shared().setFetcher(
        [&](const std::vector<std::string>& packages, engine::AssetPackages::Ready ready) {
            asked.push_back(packages);
            // A request may come with no callback; it is then counted in asked but not in waiting.
            if (ready) waiting.push_back(std::move(ready));
        });
    openGrid(game, GameModeClassic);
    engine::Audio::shared().playBackgroundMusic("sound/cover.mp3", true);

    // The second tap is possible because the grid is still there, and it asks for the same
    // packages again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        game.tap(game.windowPixelsOf(*levelButton(game, 4)));
        game.settle();
        EXPECT_EQ(game.screenClass(), "LevelLayer");  // downloading
        EXPECT_TRUE(engine::Audio::shared().isBackgroundMusicPlaying());
    }
    const std::vector<std::string> level4{"season2", "season2-64"};  // (stage 3 - 1) x 30 + 4
    ASSERT_EQ(asked, (std::vector<std::vector<std::string>>{level4, level4}));
    waiting.front() = nullptr;  // the first download was left with Back: its waiter is dropped

    // Running the second attempt's callback ends its download, and that alone opens play.
    waiting.back()();
    game.settle();
    EXPECT_EQ(game.screenClass(), "FindDiffGameHelper");
    EXPECT_EQ(SessionHelper::sharedInstance()->levelId, 4);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.back(), (std::vector<std::string>{"season2", "season2-65"}));
    EXPECT_EQ(waiting.size(), 2u);  // the next level's are a hint: nothing waits for them
    // The fetcher refers to this test's local vectors while AssetPackages is shared, so it has to
    // go before they do.
    engine::AssetPackages::shared().setFetcher(nullptr);
}
