// The play screen's notes and reveal at the two common window shapes, left in
// the build folder (screenshots/notes/) to be looked at.
#include <filesystem>

#include "engine/nodes/menu/MenuItem.h"
#include "tests/play/PlayTestSupport.h"

namespace {

// Each window size gets a harness of its own, and the size goes into the file name so that the
// pictures do not overwrite one another.
class NoteScreenshots : public PlayScenario {
protected:
    void openAt(engine::Size window) {
        HarnessOptions options;
        options.windowSize = window;
        // The old harness is destroyed first; assigning directly would build the new one while the
        // old one was still alive.
        game.reset();
        game = std::make_unique<GameHarness>(options);
    }
    static std::string sizeName(engine::Size window) {
        return std::to_string(int(window.width)) + "x" + std::to_string(int(window.height));
    }
    static std::filesystem::path folder() {
        std::filesystem::path path = std::filesystem::path(FINDIFF_SCREENSHOT_DIR) / "notes";
        // This succeeds when the folder already exists, so it can run before every screenshot.
        std::filesystem::create_directories(path);
        return path;
    }
    static constexpr engine::Size kWindows[] = {{1136, 640}, {1024, 768}, {2520, 1080}};
};

TEST_F(NoteScreenshots, SecondsAddedAndTakenAndTheFullClock) {
    for (engine::Size window : kWindows) {
        SCOPED_TRACE(sizeName(window));
        openAt(window);
        setSkill(2, 3);
        engine::UserDefault::shared().setInteger("timeNum", 3);
        FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
        // From 150 the add-time tool gives its full 30 s, just reaching the 180 s limit. The find
        // then adds 3 and the wrong tap takes 10, so one picture holds all three notes.
        layer->round().setRemainingSeconds(150);
        game->tap(game->windowPixelsOf(*layer->tools.addTimeButton));
        tapDiff(0);
        tapDesign(missOnRight());
        game->step(12);
        EXPECT_TRUE(game->screenshot(folder() / ("seconds-" + sizeName(window) + ".png")));
        game->step(90);
        // 199 is already past the 180 s limit, so this press adds nothing and brings up the
        // time-full note instead.
        layer->round().setRemainingSeconds(199);
        game->tap(game->windowPixelsOf(*layer->tools.addTimeButton));
        game->step(12);
        EXPECT_TRUE(game->screenshot(folder() / ("time-full-" + sizeName(window) + ".png")));
    }
}

TEST_F(NoteScreenshots, WhatATimeOutMissedInClassicAndVs) {
    for (engine::Size window : kWindows) {
        SCOPED_TRACE(sizeName(window));
        openAt(window);
        for (auto [mode, name] : {std::pair{GameModeClassic, "classic"}, std::pair{GameModeVs, "vs"}}) {
            FindDiffGameHelper* layer = start({mode, 1, 1, 1});
            tapDiff(0);
            tapDiff(1, true);
            layer->round().setRemainingSeconds(0);
            // Stepping stops on the first frame that has a reveal, so every picture is taken 10
            // frames into it. The bound of 61 covers the one tick that ends the level.
            for (int frame = 0; frame < 61 && !layer->missedReveal; ++frame) game->step();
            ASSERT_NE(layer->missedReveal, nullptr);
            game->step(10);
            EXPECT_TRUE(game->screenshot(folder() / ("reveal-" + std::string(name) + "-" + sizeName(window) + ".png")));
        }
    }
}

}  // namespace
