// Shared pieces of the desktop tests: one GL window for the whole run (tests
// run under Xvfb with Mesa, see with_xvfb.py), pictures made in memory, and
// assertions on the comparison of two RGBA frames that tolerates the rounding
// differences between the software rasteriser and a GPU.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "apps/desktop/GlWindow.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/gles2/GlRenderer.h"
#include "tests/support/FrameCompare.h"

namespace desktoptest {

// The comparison the renderer tests share (tests/support/FrameCompare.h).
using framecompare::compareFrames;
using framecompare::FrameDifference;
using framecompare::framesAgree;
using framecompare::kFrameThreshold;
using framecompare::kLargestMean;
using framecompare::kMostDiffering;

// Asserts two frames agree: few pixels beyond `threshold` and a small mean difference.
void expectFramesAgree(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual, int width,
                       int height, const std::string& what);

// A picture with a colour gradient, transparent corners and a soft alpha
// edge, so blending, filtering and orientation all show in the output.
engine::RefPtr<engine::Texture> makeTestPicture(int width, int height);

// A hidden window with a GL context, opened once for the test program.
class GlContext {
public:
    static GlContext& shared();
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    engine::GlRenderer& renderer() { return renderer_; }
    desktop::GlWindow& window() { return window_; }

private:
    GlContext();
    desktop::GlWindow window_;
    engine::GlRenderer renderer_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace desktoptest
