// The keys and return buttons of the menu screens, and the paged screens'
// touch registration.
#include <gtest/gtest.h>

#include "Classes/menus/PagedLayer.h"
#include "Classes/rules/GameMode.h"
#include "engine/scene/Director.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

// Takes the listed menu screens through the Menu key, the Back key and their own return button,
// and checks that the last two lead to the same place. Each row of the table gives a screen's
// class name, the node path of its return button and the class expected after leaving. A second
// test looks at how the paged screens register for touches while shown and after Back.
struct Screen {
    const char* name;
    const char* returnButton;
    const char* backLeadsTo;
};

const Screen kScreens[] = {
    {"MenuLayer", "5-1", "ChooseSeason"},
    {"ChooseSeason", "3-1", "CoverLayer"},
    {"ChooseGuanka", "3-1", "MenuLayer"},
    {"LevelLayer", "5-1", "ChooseGuanka"},
};

TEST(MenuKeys, BackAndTheReturnButtonLeadBackTheMenuKeyOnlyLogs) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        LogCapture log;
        GameHarness game;
        game.setSession({GameModeClassic, 2, 3, 0});
        game.open(screen.name);
        game.pressMenu();
        game.settle();
        EXPECT_TRUE(log.contains("Android- keyMenuClicked!"));
        EXPECT_EQ(game.screenClass(), screen.name);
        game.pressBack();
        game.settle();
        EXPECT_TRUE(log.contains("Android- KeyBackClicked!"));
        EXPECT_EQ(game.screenClass(), screen.backLeadsTo);

        // Back has already left the screen, so it is opened afresh for its return button.
        game.open(screen.name);
        game.tap(screen.returnButton);
        game.settle();
        EXPECT_EQ(game.screenClass(), screen.backLeadsTo);
    }
}

TEST(MenuKeys, PagedScreensTakeTouchesAtPriority1000OnlyWhileTheyAreShown) {
    for (const char* name : {"ChooseSeason", "ChooseGuanka", "LevelLayer"}) {
        SCOPED_TRACE(name);
        GameHarness game;
        game.open(name);
        // The reference keeps the layer alive after Back replaces it, so the dispatcher can still
        // be asked about it at the end.
        engine::RefPtr<PagedLayer> screen(dynamic_cast<PagedLayer*>(game.screen()));
        ASSERT_TRUE(screen);
        EXPECT_TRUE(engine::Director::shared().touchDispatcher().hasHandler(screen.get()));
        EXPECT_EQ(screen->touchPriority(), 1000);
        EXPECT_TRUE(screen->swallowsTouches());
        game.pressBack();
        game.settle();
        EXPECT_FALSE(engine::Director::shared().touchDispatcher().hasHandler(screen.get()));
    }
}

}  // namespace
