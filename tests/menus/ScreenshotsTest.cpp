// Every menu screen at three window shapes (4:3, the 16:9 default, 21:9),
// with progress to show: each finds all its pictures, and the screenshots are
// left in the build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/common/GameHelper.h"
#include "Classes/rules/GameMode.h"
#include "engine/scene/Director.h"
#include "tests/menus/MenuTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace menutest;

// Levels 1 to 20 get 1, 2, 3, 0 stars in turn, so the grid shows every star count from none to
// three.
void earnProgress() {
    GameHelper::unlockLevel(20, GameModeClassic, 2, 1);
    for (int level = 1; level <= 20; ++level) GameHelper::setLevelStar(level % 4, GameModeClassic, 2, level, 1);
}

TEST(MenuScreenshots, EveryScreenAtThreeWindowShapesFindsAllItsPictures) {
    const std::filesystem::path folder = FINDIFF_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    for (engine::Size window : {engine::Size{1024, 768}, engine::Size{1136, 640}, engine::Size{2520, 1080}}) {
        const std::string size = std::to_string(int(window.width)) + "x" + std::to_string(int(window.height));
        SCOPED_TRACE(size);
        // Declared before the harness, so that pictures loaded while the game starts are logged
        // here too.
        LogCapture log;
        HarnessOptions options;
        options.windowSize = window;
        GameHarness game(options);
        earnProgress();
        auto shoot = [&](const std::string& name) {
            // The size in the name keeps one shape's pictures from overwriting another's, as in
            // LevelLayer-1024x768.png. A failed shot is reported without stopping the rest.
            EXPECT_TRUE(game.screenshot(folder / (name + "-" + size + ".png")));
        };
        // The same mode, season and stage that earnProgress filled; with others the level grid
        // would not show those stars.
        game.setSession({GameModeClassic, 2, 1, 0});
        shoot("CoverLayer");
        for (const char* screen : {"ChooseSeason", "MenuLayer", "ChooseGuanka", "LevelLayer"}) {
            game.open(screen);
            shoot(screen);
        }
        // Relies on LevelLayer being the last screen the loop opened.
        swipeLeft(game);
        shoot("LevelLayer-page2");
        game.open("ChooseSeason");
        swipeLeft(game);
        shoot("ChooseSeason-page2");
        game.open("MenuLayer");
        game.tap("5-6");
        shoot("MenuLayer-refused");
        // Checked after the last shot, so a picture missing from any screen fails this window
        // shape.
        EXPECT_TRUE(log.startingWith("TextureCache: cannot load").empty());
    }
}

}  // namespace
