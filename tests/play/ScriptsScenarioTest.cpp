// Scripts for `findiff --headless --seed 7 --play MODE:2:1:4 --script FILE`:
// the harness starts the game as findiff does, with the same seed, so it lays
// out the same first pair; it writes as taps the window pixels of two of that
// pair's differences and of a place on no difference, so that findiff's own
// screenshots show outlines, lit lights and a cross
// (bench/play/play_screenshots.py runs them).
#include <filesystem>
#include <fstream>

#include "tests/play/PlayTestSupport.h"

namespace {

// findiff fades into play (0.5 s), then "go" runs (1.5 s): taps from frame 130 on.
constexpr unsigned kFirstTapFrame = 130;
constexpr unsigned kTapSpacing = 6;

class PlayScripts : public PlayScenario {
protected:
    HarnessOptions options() const override {
        HarnessOptions seeded;
        seeded.seed = 7;
        seeded.windowSize = window;
        return seeded;
    }
    engine::Size window{1136, 640};
};

TEST_F(PlayScripts, FindiffScriptsTapTheSeededFirstPair) {
    const std::filesystem::path folder = FINDIFF_SCRIPT_DIR;
    std::filesystem::create_directories(folder);
    for (engine::Size size : {engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{2560, 1080}}) {
        for (const char* mode : {"classic", "mirror", "unless", "free", "vs"}) {
            SCOPED_TRACE(mode);
            window = size;
            game.reset();
            game = std::make_unique<GameHarness>(options());
            std::string error;
            const std::optional<play::PlayRequest> request = play::parsePlayRequest(std::string(mode) + ":2:1:4", error);
            ASSERT_TRUE(request);
            start({request->mode, request->season, request->stage, request->level});
            const engine::Vec2 taps[] = {game->windowPixelsOf(centre(diff(0)->rightRect)),
                                         game->windowPixelsOf(centre(diff(1)->leftRect)),
                                         game->windowPixelsOf(missOnRight())};
            std::ofstream script(folder / (std::string(mode) + "-" + std::to_string(int(size.width)) + "x" +
                                           std::to_string(int(size.height)) + ".txt"));
            script << "# findiff --headless --seed 7 --play " << mode << ":2:1:4 --size " << size.width << "x"
                   << size.height << "\n";
            unsigned frame = kFirstTapFrame;
            for (engine::Vec2 tap : taps) {
                script << frame << " tap " << tap.x << " " << tap.y << "\n";
                frame += kTapSpacing;
            }
            EXPECT_TRUE(script.good());
        }
    }
}

}  // namespace
