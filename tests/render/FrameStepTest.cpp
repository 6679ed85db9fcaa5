// The frame step every front end runs, and a renderer refusing a size.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/render/RenderFixture.h"
#include "engine/app/FrameStep.h"
#include "engine/base/Log.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace rendertest {
namespace {

using namespace engine;

class FrameStepTest : public RenderFixture {
protected:
    void TearDown() override {
        MessageBoxOverlay::shared().detach();
        RenderFixture::TearDown();
    }
};

// A frame of a letterboxed window: a fresh renderer takes the window's size,
// the bars get the background, the scene fills the design area and a queued
// message box dims it.
TEST_F(FrameStepTest, AdvancesRecordsAndPresentsTheWholeFrame) {
    Director& director = Director::shared();
    director.setFrameSize({1000, 700});  // 568 x 320 at 1000/568 px per point: bars above and below
    director.runWithScene(Scene::create());
    director.runningScene()->addChild(LayerColor::create({0, 200, 0, 255}));
    FrameStep frame;
    ASSERT_TRUE(frame.advance(1.0f / 60));

    SoftwareRenderer fresh;
    ASSERT_TRUE(frame.present(fresh, {10, 20, 30, 255}));
    EXPECT_EQ(fresh.width(), 1000);
    EXPECT_EQ(fresh.height(), 700);
    EXPECT_TRUE(near(fresh.pixel(500, 5), {10, 20, 30, 255}));
    const Color4B scene = fresh.pixelAtDesign({20, 20});
    EXPECT_TRUE(near(scene, {0, 200, 0, 255}));

    FrameStep::attachMessageBoxes();
    FrameStep::attachMessageBoxes();  // twice is once
    messageBox("A box above the scene", "Title");
    ASSERT_TRUE(frame.advance(1.0f / 60));
    frame.present(fresh);
    const Color4B dimmed = fresh.pixelAtDesign({20, 20});
    EXPECT_LT(dimmed.g, scene.g);

    director.end();
    EXPECT_FALSE(frame.advance(1.0f / 60));
}

// A size no surface can take (negative, above the bound, or gigabytes of
// pixels) is refused with a log line; the renderer keeps drawing at its own.
TEST_F(FrameStepTest, ARendererRefusesASizeItCannotTakeAndKeepsItsOwn) {
    const int most = Renderer::kMaxSide;
    struct Case { int width, height; const char* logged; };
    for (Case c : {Case{-1, 30, "-1x30"}, {most + 1, 1, "16385x1"}, {99999, 99999, "99999x99999"},
                   {21845, 65537, "21845x65537"}, {INT_MAX, INT_MAX, "2147483647x2147483647"}}) {
        std::vector<std::string> lines;
        LogSink previous = setLogSink([&](const std::string& line) { lines.push_back(line); });
        SoftwareRenderer software;
        ASSERT_TRUE(software.resize(40, 30));
        EXPECT_FALSE(software.resize(c.width, c.height)) << c.logged;
        setLogSink(std::move(previous));
        EXPECT_EQ(software.width(), 40);
        EXPECT_EQ(software.height(), 30);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        software.clear(kRed);
        EXPECT_EQ(software.pixel(39, 29), kRed);
    }
    SoftwareRenderer wide;
    EXPECT_TRUE(wide.resize(most, 2));
}

}  // namespace
}  // namespace rendertest
