// What every front end keeps between frames: the time step and the background told once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/HostState.h"

using engine::HostState;

namespace {

// Keeps the two calls in one list, so a test can check their order as well as their number.
struct RecordingApplication : engine::Application {
    std::vector<std::string> told;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { told.push_back("background"); }
    void applicationWillEnterForeground() override { told.push_back("foreground"); }
};

}  // namespace

// The cap is 0.1 s: 0.1 itself passes unchanged, while 0.5 and 3600 both come out as 0.1. No time
// passed gives a step of zero.
TEST(HostState, StepsByTheTimeThatPassedCappedAfterAStall) {
    HostState host;
    struct Case {
        double elapsed;
        float step;
    } cases[] = {{0, 0}, {0.016, 0.016f}, {0.1, 0.1f}, {0.5, 0.1f}, {3600, 0.1f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(host.step(c.elapsed), c.step) << c.elapsed;
}

// The fixed step also bypasses the cap: 2.0 s would otherwise give 0.1, not 1/60. Setting it to 0
// switches back to measured time.
TEST(HostState, AFixedStepIgnoresTheTimeThatPassed) {
    HostState host;
    host.setFixedStep(HostState::kFrameExactStep);
    EXPECT_TRUE(host.hasFixedStep());
    EXPECT_FLOAT_EQ(host.step(0), 1.0f / 60);
    EXPECT_FLOAT_EQ(host.step(2.0), 1.0f / 60);
    host.setFixedStep(0);
    EXPECT_FALSE(host.hasFixedStep());
    EXPECT_FLOAT_EQ(host.step(0.02), 0.02f);
}

// The return value says whether this call changed the state and so told the application; a repeat
// returns false and adds nothing to the list.
TEST(HostState, TellsTheApplicationOncePerChangeHoweverOftenThePlatformRepeats) {
    RecordingApplication application;
    HostState host;
    EXPECT_FALSE(host.enterForeground(application)) << "a game that never left does not come back";
    EXPECT_TRUE(host.enterBackground(application));
    EXPECT_FALSE(host.enterBackground(application));  // focus lost, then minimised
    EXPECT_TRUE(host.inBackground());
    EXPECT_TRUE(host.enterForeground(application));
    EXPECT_FALSE(host.enterForeground(application));
    EXPECT_FALSE(host.inBackground());
    EXPECT_EQ(application.told, (std::vector<std::string>{"background", "foreground"}));
}

// The reasons add up, and the application hears about the first to appear and the last to go.
// Upright sends it away, Hidden joins silently, Upright clears while Hidden still holds, and
// clearing Hidden brings it back.
TEST(HostState, StaysAwayWhileAnyReasonHolds) {
    using Reason = HostState::AwayReason;
    RecordingApplication application;
    HostState host;
    EXPECT_TRUE(host.setAway(application, Reason::Upright, true));
    EXPECT_FALSE(host.setAway(application, Reason::Hidden, true));
    EXPECT_FALSE(host.setAway(application, Reason::Upright, false)) << "still hidden";
    EXPECT_TRUE(host.inBackground());
    EXPECT_TRUE(host.isAway(Reason::Hidden));
    EXPECT_FALSE(host.isAway(Reason::Upright));
    // Clearing a reason that is not set must not count as a change, or the game would come back
    // while still hidden.
    EXPECT_FALSE(host.setAway(application, Reason::Upright, false));
    EXPECT_TRUE(host.setAway(application, Reason::Hidden, false));
    EXPECT_FALSE(host.inBackground());
    EXPECT_FALSE(host.setAway(application, Reason::Hidden, false));
    EXPECT_EQ(application.told, (std::vector<std::string>{"background", "foreground"}));
}
