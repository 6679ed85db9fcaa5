// The arrow buttons beside the swipe hint of the season and stage choosers and
// the level grid, pressed as a player would: one page a press, stored and
// flushed at once like a swipe's, nothing past either end.
#include <gtest/gtest.h>

#include <string>

#include "Classes/menus/PagedLayer.h"
#include "Classes/progress/ProgressKeys.h"
#include "Classes/rules/GameMode.h"
#include "Classes/session/SessionHelper.h"
#include "addon/PointForms.h"
#include "tests/support/GameHarness.h"

namespace {

PagedLayer* paged(const GameHarness& game) { return dynamic_cast<PagedLayer*>(game.screen()); }
float pageX(int page) { return -longSide() * float(page - 1); }

struct PagedScreen {
    const char* screen;
    std::string pageKey;  // where the screen keeps its page
    int pages;
};

TEST(PageArrows, EachPressTurnsOnePageAsASwipeDoesAndTheEndsRefuse) {
    const PagedScreen screens[] = {
        {"ChooseSeason", ProgressKeys::seasonPage(), 4},
        {"ChooseGuanka", ProgressKeys::stagePage(GameModeClassic, 2), 3},
        {"LevelLayer", ProgressKeys::levelPage(GameModeClassic, 2, 1), 2},
    };
    for (const PagedScreen& s : screens) {
        SCOPED_TRACE(s.screen);
        GameHarness game;
        game.setSession({GameModeClassic, 2, 1, 0});
        game.open(s.screen);
        game.settle();
        PagedLayer* screen = paged(game);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->arrows().left, nullptr);
        ASSERT_NE(screen->arrows().right, nullptr);
        EXPECT_LT(screen->arrows().left->position().x, screen->arrows().right->position().x);
        auto press = [&](engine::MenuItem* arrow) {
            game.tap(game.windowPixelsOf(*arrow));
            game.step(32);  // the half-second slide
        };
        press(screen->arrows().left);  // page 1 refuses to go back
        EXPECT_EQ(screen->pageContainer()->position().x, pageX(1));
        for (int page = 2; page <= s.pages; ++page) {
            press(screen->arrows().right);
            EXPECT_EQ(screen->pageContainer()->position().x, pageX(page));
        }
        press(screen->arrows().right);  // the last page refuses to go on
        EXPECT_EQ(screen->pageContainer()->position().x, pageX(s.pages));
        press(screen->arrows().left);
        EXPECT_EQ(screen->pageContainer()->position().x, pageX(s.pages - 1));
        EXPECT_EQ(screen->currentPage(), s.pages - 1);
        EXPECT_EQ(game.savedInt(s.pageKey), s.pages - 1) << "stored and flushed";
    }
}

}  // namespace
