// Where the play scene puts a pair's pieces, in window points (origin
// bottom-left): the two pictures side by side about the window's centre line,
// at half height, their centres a half-window apart but never further than on
// the 16:9 reference (so the gutter between them grows no wider on a wide
// window), difference patches over the right picture and the matching places
// over the left one, plain or mirrored. Node-free.
#pragma once

#include "engine/core/Geometry.h"

namespace play {

// The x of the left and right pictures' centres in a window `width` points wide.
float leftPictureX(float width);
float rightPictureX(float width);

// The centre of the patch cut at `diff` (picture pixels/2, top-left origin) over
// the right picture of `picture` size, in a window of `width` × `height` points.
engine::Vec2 patchCentre(float width, float height, engine::Size picture, const engine::Rect& diff);
// The patch's box in the layer: around `patchCentre`, the size of `diff`.
engine::Rect rightRectFor(float width, float height, engine::Size picture, const engine::Rect& diff);
// The same place over the left picture: moved left by the distance between the pictures.
engine::Rect leftRectFor(const engine::Rect& rightRect, float width);
// The same place over the left picture shown flipped: x becomes W − x − width.
engine::Rect mirroredLeftRectFor(const engine::Rect& rightRect, float width);
// True when a difference rectangle has a size and lies on the picture, so a
// player can see and tap it.
bool diffFitsPicture(const engine::Rect& diff, engine::Size picture);

// The centre of a rectangle (where a find's sparkle plays).
constexpr engine::Vec2 centreOf(const engine::Rect& rect) { return {rect.midX(), rect.midY()}; }

// The uniform scale that makes a picture cover the whole window.
float coverScale(engine::Size window, engine::Size picture);

}  // namespace play
