/*
 * Gathers the largest, mean and share of channel differences between two RGBA buffers in one pass,
 * for framesAgree to judge.
 */
#include "tests/support/FrameCompare.h"

#include <algorithm>
#include <cstdlib>

namespace framecompare {

FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height,
                              int threshold) {
    FrameDifference result;
    result.width = width;
    result.height = height;
    // A share of 1 makes framesAgree refuse the pair, and returning here keeps the loop from
    // reading past the shorter buffer.
    if (a.size() != b.size() || a.size() != std::size_t(width) * height * 4) {
        result.largest = 255;
        result.differingShare = 1;
        result.where = "the frames differ in size";
        return result;
    }
    std::size_t differing = 0;
    double total = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(int(a[i + c]) - int(b[i + c]));
            worst = std::max(worst, d);
            total += d;
        }
        result.largest = std::max(result.largest, worst);
        // The counter is 0 only at the first pixel beyond the threshold, so later ones leave the
        // text alone. At width 100, pixel 250 is (50, 2).
        if (worst > threshold && differing++ == 0) {
            std::size_t pixel = i / 4;
            result.where = "first at (" + std::to_string(pixel % width) + ", " + std::to_string(pixel / width) +
                           "): " + std::to_string(a[i]) + "," + std::to_string(a[i + 1]) + "," +
                           std::to_string(a[i + 2]) + " against " + std::to_string(b[i]) + "," +
                           std::to_string(b[i + 1]) + "," + std::to_string(b[i + 2]);
        }
    }
    std::size_t pixels = a.size() / 4;
    // Two empty frames of size zero get this far; they yield 0 instead of dividing by zero.
    result.differingShare = pixels ? double(differing) / pixels : 0;
    result.meanDifference = pixels ? total / (pixels * 3) : 0;
    return result;
}

}  // namespace framecompare
