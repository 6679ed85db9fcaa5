// The game's own application object in the desktop window: a forced context
// loss reaches GameApplication, which posts "event_come_to_foreground" once
// per re-creation, and never without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apps/desktop/DesktopFrontEnd.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

struct LossCase {
    unsigned loseContextAtFrame;
    int postsWanted;
};

class GameSurface : public ::testing::TestWithParam<LossCase> {};

TEST_P(GameSurface, ComeToForegroundOncePerRecreation) {
    fs::path work = scratchDir();
    fs::create_directories(work / "assets");
    // A configuration without screens: the game starts and shows nothing.
    std::ofstream(work / "assets/GameConfiguration.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n";
    int posts = 0;
    engine::NotificationCenter::shared().addObserver(&posts, [&posts](engine::Ref*) { ++posts; },
                                                     "event_come_to_foreground");
    engine::LaunchOptions launch;
    launch.assetsFolder = work / "assets";
    launch.dataFolder = work / "data";
    desktop::DesktopOptions options;
    options.frames = 12;
    options.loseContextAtFrame = GetParam().loseContextAtFrame;
    EXPECT_EQ(desktop::runDesktop(launch, options), 0);
    engine::NotificationCenter::shared().removeAllObservers(&posts);
    engine::Director::shared().resetForTesting();
    EXPECT_EQ(posts, GetParam().postsWanted);
}

INSTANTIATE_TEST_SUITE_P(Losses, GameSurface, ::testing::Values(LossCase{0, 0}, LossCase{6, 1}));

}  // namespace
