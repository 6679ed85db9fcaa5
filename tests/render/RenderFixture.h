// Shared set-up for the drawing tests: a 1136 x 640 window showing the
// 568 x 320 design at 2 pixels per point, resources in a fresh folder, and
// helpers to write pictures and read back the software renderer's pixels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/FrameStep.h"
#include "engine/core/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/software/SoftwareRenderer.h"

namespace engine {
class Node;
}

namespace rendertest {

using PixelFunction = std::function<engine::Color4B(int x, int y)>;

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG into the resource folder; returns its name.
    std::string writePicture(const std::string& name, int width, int height, const PixelFunction& pixel);
    std::string writeSolidPicture(const std::string& name, int width, int height, engine::Color4B color);
    void copyData(const std::string& name);  // from the test data folder into the resources

    // Draws a tree (its root at the origin) over an opaque background.
    void draw(engine::Node* root, engine::Color4B background = {0, 0, 0, 255});
    // Draws what the director renders (running scene and overlays).
    void drawDirector();
    engine::Color4B at(float x, float y) const { return renderer.pixelAtDesign({x, y}); }

    std::filesystem::path resources;
    engine::SoftwareRenderer renderer;
    engine::FrameStep frame;
    engine::DrawList& list = frame.list();
};

// Colours match within `tolerance` per channel (alpha ignored: the framebuffer is opaque).
::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 2);

constexpr engine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kYellow{255, 255, 0, 255}, kCyan{0, 255, 255, 255};

}  // namespace rendertest
