// Two RGBA frames compared with the tolerance the renderer tests share: the
// software rasteriser against a GPU (desktop GL, an EGL context as a phone
// has) on the same draw list. Plain pixels in, numbers out: no engine and no
// test framework, so a JNI test library can link it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace framecompare {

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
                              int threshold = kFrameThreshold);

// Few pixels beyond the threshold and a small mean difference.
inline bool framesAgree(const FrameDifference& difference) {
    return difference.differingShare <= kMostDiffering && difference.meanDifference <= kLargestMean;
}

}  // namespace framecompare
