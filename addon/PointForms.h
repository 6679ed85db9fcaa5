// Placing nodes in window points the way descriptions do: on the reference
// layout (1024 x 768, or 768 x 1024 for a window higher than wide), in
// percent of the window, or in percent of a node's size. All use the
// director's window size at the moment of the call.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"

engine::Vec2 designPoint(float x, float y);

// The layout rule for every window shape. A reference point stands where it
// stands on the 16:9 reference window (1136 x 640 pixels: 568 x 320 points),
// measured from the side it is held to: a corner piece keeps its distance from
// its left or right edge, a middle piece its distance from the centre. Heights
// are the reference's (the design is 320 points high at every landscape
// shape); on the reference window this is exactly `designPoint`. A window
// higher than wide has no reference: there it is `designPoint`.
enum class HeldTo { Left, Centre, Right };
constexpr float kReferenceDesignWidth = 568;
engine::Vec2 heldPoint(float x, float y, HeldTo side);
// How far a point held to `side` moves from where it stands on the reference
// window (0 there).
float heldShift(HeldTo side);
// The same in percent of the reference window (x) and of the window (y).
engine::Vec2 heldPercentPoint(float percentX, float percentY, HeldTo side);

// The rest of the rule, for a row of pieces between two fixed ends (the
// corner pieces): each cluster (pieces that move together) stands where its
// hold puts it, unless that runs it past an end or into its neighbour; then it
// slides the least that keeps `gap` points clear. `clusters` are the clusters'
// spans from left to right; the answer is how far each moves, or nothing when
// they are too wide for the room even side by side.
struct RowSpan {
    float minX, maxX;
};
std::optional<std::vector<float>> fitRow(const std::vector<RowSpan>& clusters, float minX, float maxX, float gap);
engine::Vec2 windowPercentPoint(float percentX, float percentY);
engine::Vec2 sizePercentPoint(engine::Size size, float percentX, float percentY);
// The larger window side: the width of one page on the paged screens.
float longSide();
