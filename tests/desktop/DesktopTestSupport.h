// Shared pieces of the desktop tests: one GL window for the whole run (tests
// run under Xvfb with Mesa, see with_xvfb.py), pictures made in memory, and a
// comparison of two RGBA frames that tolerates the rounding differences
// between the software rasteriser and a GPU.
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

namespace desktoptest {

struct FrameDifference {
    int width = 0, height = 0;
    int largest = 0;            // the largest difference of one channel
    double differingShare = 0;  // share of pixels with a channel off by more than the threshold
    double meanDifference = 0;  // per channel, over the frame
    std::string where;          // the first pixel beyond the threshold, for the message
};

// Edges may land on the other side of a pixel centre and filtering rounds
// differently; anything structural (a missing texture, a flipped picture, a
// wrong blend) changes far more than this.
inline constexpr int kFrameThreshold = 16;
inline constexpr double kMostDiffering = 0.002;
inline constexpr double kLargestMean = 0.5;

// Compares RGB (alpha ignored) of two top-row-first RGBA frames of one size.
FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height,
                              int threshold);

// Few pixels beyond the threshold and a small mean difference.
inline bool framesAgree(const FrameDifference& difference) {
    return difference.differingShare <= kMostDiffering && difference.meanDifference <= kLargestMean;
}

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
