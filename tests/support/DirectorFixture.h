// DirectorFixture: a fresh director for each test, with the desktop's default
// window (1136 x 640 pixels) showing a 568 x 320 design at 2 pixels a point,
// and reset again afterwards. For tests of the engine and the game's parts
// below whole screens; whole screens use GameHarness.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& director = engine::Director::shared();
        director.resetForTesting();
        director.setFrameSize({1136, 640});
        director.setDesignResolution({568, 320}, engine::ResolutionPolicy::ShowAll);
    }
    void TearDown() override { engine::Director::shared().resetForTesting(); }

    static void stepFrames(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) engine::Director::shared().step(dt);
    }
};
