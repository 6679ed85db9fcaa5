// Every screen follows the window's shape: opened at 1024 x 768, then the
// window goes to 21:9, 16:9 and 16:10; after each settle the screen fills the
// window with no bar and passes the layout check as if it had been opened at
// that shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/rules/GameMode.h"
#include "Classes/session/SessionHelper.h"
#include "engine/scene/Director.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/GameHarness.h"

namespace {

struct Screen {
    const char* name;
    std::function<void(GameHarness&)> open;
};

const Screen kScreens[] = {
    {"title", [](GameHarness& game) { game.open("CoverLayer"); }},
    {"season-chooser", [](GameHarness& game) { game.open("ChooseSeason"); }},
    {"mode-menu",
     [](GameHarness& game) {
         SessionHelper::sharedInstance()->seasonId = 1;
         game.open("MenuLayer");
     }},
    {"stage-chooser",
     [](GameHarness& game) {
         game.setSession({GameModeClassic, 1, 1, 1});
         game.open("ChooseGuanka");
     }},
    {"level-grid",
     [](GameHarness& game) {
         game.setSession({GameModeClassic, 1, 1, 1});
         game.open("LevelLayer");
     }},
    {"classic-clear",
     [](GameHarness& game) {
         game.setSession({GameModeClassic, 1, 1, 3});
         SessionHelper::sharedInstance()->levelResult = 163;
         game.open("ClassicClear");
     }},
    {"vs-time-out",
     [](GameHarness& game) {
         game.setSession({GameModeVs, 1, 1, 1});
         SessionHelper::sharedInstance()->vsLeftScore = 450;
         SessionHelper::sharedInstance()->vsRightScore = -50;
         game.open("VsTimeOut");
     }},
};

class ResizedScreen : public testing::TestWithParam<Screen> {};

TEST_P(ResizedScreen, FollowsEveryNewShapeAtOnce) {
    if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
    HarnessOptions options;
    options.windowSize = {1024, 768};
    GameHarness game(options);
    GetParam().open(game);
    game.stepSeconds(2);
    engine::Director& director = engine::Director::shared();
    for (engine::Size size : {engine::Size{2520, 1080}, engine::Size{1136, 640}, engine::Size{1280, 800}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        director.setFrameSize(size);
        game.step(1);
        EXPECT_NEAR(director.viewportPixels().size.width, size.width, 0.01f) << "no bars";
        EXPECT_NEAR(director.viewportPixels().size.height, size.height, 0.01f) << "no bars";
        for (const std::string& fault : screenLayoutFaults(*game.runningScene())) ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ResizedScreen, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
