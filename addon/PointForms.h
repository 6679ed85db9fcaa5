// Placing nodes in window points the way descriptions do: on the reference
// layout (1024 x 768, or 768 x 1024 for a window higher than wide), in
// percent of the window, or in percent of a node's size. All use the
// director's window size at the moment of the call.
#pragma once

#include "engine/core/Geometry.h"

engine::Vec2 designPoint(float x, float y);
engine::Vec2 windowPercentPoint(float percentX, float percentY);
engine::Vec2 sizePercentPoint(engine::Size size, float percentX, float percentY);
// The larger window side: the width of one page on the paged screens.
float longSide();
