// The rules that make a picture pair fair, and the checker that enforces them.
//
// The generator runs every pair it makes through `checkFairness` before writing
// it, and `assetgen --check` runs the same function on the written files. A
// difference must be plain in normal vision and for players with protanopia,
// deuteranopia or tritanopia alike (see ColourVision.h).
#pragma once

#include "tools/assetgen/levels/ColourVision.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Pixels packed as 0xAARRGGBB, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Pixel coordinates from the picture's top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool operator==(const PixelRect&) const = default;
};

struct FairnessRules {
    int differenceCount = 8;
    int minSide = 48;          // 24 points at two pixels per point
    int maxSide = 144;         // 72 points
    int minGap = 8;            // 4 points between any two rectangles
    int clearDelta = 40;       // a pixel differs clearly when a channel moves this much
    double minClearShare = 0.15;   // of the rectangle's pixels
    // A pixel outside every rectangle is a stray difference when a channel moves more than this:
    // 0 for pictures kept losslessly; a lossy copy (the browser's JPEG) may move a little around
    // each change, but never so much that a player sees a difference that is not one.
    int strayDelta = 0;
};

// Largest per-channel difference of two packed pixels.
int channelDelta(uint32_t a, uint32_t b);

// Gap between two rectangles: negative when they overlap, else the free pixels between them.
int rectGap(const PixelRect& a, const PixelRect& b);

// How the pixels of `rect` change between the pictures, as each vision sees them (indexed by `Vision`).
struct VisionSteps {
    double area = 0;                                 // the rectangle's pixels
    size_t changed = 0;                              // pixels that differ at all
    std::array<size_t, kVisionCount> clear{};       // pixels differing by the clear step or more
    std::array<double, kVisionCount> stepSum{};     // sum of the largest channel step of the changed pixels
};
VisionSteps visionSteps(const Picture& base, const Picture& changed, const PixelRect& rect, int clearDelta);

// Share of `rect`'s pixels that differ clearly between the pictures, as each vision sees them
// (indexed by `Vision`).
using SharesByVision = std::array<double, kVisionCount>;
SharesByVision clearShares(const Picture& base, const Picture& changed, const PixelRect& rect, int clearDelta);

// The vision that sees the difference least clearly; normal vision wins a tie.
Vision faintestVision(const SharesByVision& shares);

// Every rule broken by the pair, each as one readable line; empty when the pair is fair.
std::vector<std::string> checkFairness(const Picture& base, const Picture& changed,
                                       const std::vector<PixelRect>& rects, const FairnessRules& rules = {});

}  // namespace assetgen
