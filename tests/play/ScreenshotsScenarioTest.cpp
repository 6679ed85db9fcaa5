// Every mode mid-play at three window shapes (4:3, the 16:9 default, 21:9):
// two differences found (outlines and lit lights), a wrong tap's cross, and
// the pause screen; each finds all its pictures. The screenshots are left in
// the build folder to be looked at.
#include <filesystem>

#include "engine/nodes/layer/LayerColor.h"
#include "engine/scene/Director.h"
#include "tests/play/PlayTestSupport.h"

namespace {

using PlayScreenshots = PlayScenario;

TEST_F(PlayScreenshots, EveryModeMidPlayAtThreeWindowShapesFindsAllItsPictures) {
    const std::filesystem::path folder = FINDIFF_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const struct {
        GameMode mode;
        const char* name;
    } modes[] = {{GameModeClassic, "classic"}, {GameModeMirror, "mirror"}, {GameModeUnless, "unless"},
                 {GameModeFree, "free"},       {GameModeVs, "vs"}};
    for (engine::Size window : {engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{2560, 1080}}) {
        const std::string size = std::to_string(int(window.width)) + "x" + std::to_string(int(window.height));
        SCOPED_TRACE(size);
        HarnessOptions options;
        options.windowSize = window;
        game.reset();  // one harness at a time
        game = std::make_unique<GameHarness>(options);
        setSkill(2, 2);  // the time-bonus picture rises from a find
        for (const auto& m : modes) {
            SCOPED_TRACE(m.name);
            LogCapture log;
            start({m.mode, 2, 1, 4});
            // The background covers the whole window, also where the design is not a whole number of points wide.
            for (engine::Node* child : play()->children()) {
                if (dynamic_cast<engine::LayerColor*>(child)) {
                    EXPECT_EQ(child->contentSize(), engine::Director::shared().winSize());
                }
            }
            tapDiff(0);
            tapDiff(1, true);
            tapDesign(missOnRight());
            game->step(6);
            EXPECT_TRUE(game->screenshot(folder / (std::string(m.name) + "-" + size + ".png")));
            if (m.mode == GameModeClassic) {
                game->tap(game->windowPixelsOf(designPoint(950, 720)));
                game->step(10);
                EXPECT_TRUE(game->screenshot(folder / ("pause-" + size + ".png")));
                game->tap(game->windowPixelsOf(windowPercentPoint(70, 45)));  // continue
                EXPECT_FALSE(play()->pausedFlag);
            }
            EXPECT_TRUE(log.startingWith("TextureCache: cannot load").empty());
            EXPECT_TRUE(log.startingWith("audio: cannot find").empty());
        }
    }
}

}  // namespace
