// The arrow buttons beside the swipe hint of the season and stage choosers and
// the level grid: a tap turns one page as a swipe does, stored at once, and
// the ends refuse; a swipe that starts on a card still presses the card.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Classes/menus/PagedLayer.h"
#include "Classes/progress/ProgressKeys.h"
#include "Classes/rules/GameMode.h"
#include "Classes/session/SessionHelper.h"
#include "addon/PointForms.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/storage/UserDefault.h"
#include "tests/menus/MenuTestSupport.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace menutest;

struct PagedScreen {
    const char* name;
    const char* leftArrow;
    const char* rightArrow;
    int pageCount;
    std::function<std::string()> pageKey;
};

const PagedScreen kScreens[] = {
    {"ChooseSeason", "3-2", "3-3", 4, [] { return ProgressKeys::seasonPage(); }},
    {"ChooseGuanka", "3-2", "3-3", 3, [] { return ProgressKeys::stagePage(GameModeClassic, 2); }},
    {"LevelLayer", "5-2", "5-3", 2, [] { return ProgressKeys::levelPage(GameModeClassic, 2, 1); }},
};

PagedLayer* paged(const GameHarness& game) { return dynamic_cast<PagedLayer*>(game.screen()); }

float containerX(const GameHarness& game) { return paged(game)->pageContainer()->position().x; }

float pageX(int page) { return -longSide() * float(page - 1); }

void open(GameHarness& game, const PagedScreen& screen) {
    game.setSession({GameModeClassic, 2, 1, 0});
    game.open(screen.name);
}

TEST(PageArrows, EachTapTurnsOnePageStoredAtOnceAndTheEndsRefuse) {
    for (const PagedScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        GameHarness game;
        open(game, screen);
        ASSERT_NE(game.node(screen.leftArrow), nullptr);
        ASSERT_NE(game.node(screen.rightArrow), nullptr);
        const std::string key = screen.pageKey();

        game.tap(screen.leftArrow);  // nothing before page 1
        game.step(40);
        EXPECT_EQ(containerX(game), pageX(1));
        EXPECT_EQ(game.screenClass(), screen.name);
        for (int page = 2; page <= screen.pageCount + 1; ++page) {
            game.tap(screen.rightArrow);
            const int shown = std::min(page, screen.pageCount);
            EXPECT_EQ(game.savedInt(key), shown);  // flushed before the slide ends
            game.step(40);
            EXPECT_EQ(containerX(game), pageX(shown));
        }
        game.tap(screen.leftArrow);
        game.step(40);
        EXPECT_EQ(game.savedInt(key), screen.pageCount - 1);
        EXPECT_EQ(containerX(game), pageX(screen.pageCount - 1));
        EXPECT_EQ(game.screenClass(), screen.name);  // no card or level was pressed on the way
    }
}

TEST(PageArrows, AnArrowWithNoPageToTurnToIsDimmedAndSwipesKeepThemInStep) {
    for (const PagedScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        GameHarness game;
        open(game, screen);
        auto* left = game.node<engine::MenuItem>(screen.leftArrow);
        auto* right = game.node<engine::MenuItem>(screen.rightArrow);
        ASSERT_TRUE(left && right);
        EXPECT_LT(left->opacity(), 255);
        EXPECT_EQ(right->opacity(), 255);
        swipeLeft(game);
        EXPECT_EQ(left->opacity(), 255);
        for (int page = 2; page < screen.pageCount; ++page) swipeLeft(game);
        EXPECT_LT(right->opacity(), 255);
        EXPECT_EQ(left->opacity(), 255);
    }
}

TEST(PageArrows, TheArrowsReadTheSavedPageAndASwipeFromACardStillPressesIt) {
    GameHarness game;
    engine::UserDefault::shared().setInteger(ProgressKeys::seasonPage(), 3);
    game.open("ChooseSeason");
    game.tap("3-3");
    game.step(40);
    EXPECT_EQ(game.savedInt(ProgressKeys::seasonPage()), 4);
    game.swipe(centre(game), bottomRight(game));  // begins on the card: no page turns
    game.step(40);
    EXPECT_EQ(containerX(game), pageX(4));
    game.tap(centre(game));
    game.settle();
    EXPECT_EQ(game.screenClass(), "MenuLayer");
    EXPECT_EQ(SessionHelper::sharedInstance()->seasonId, 4);
}

}  // namespace
