// The renderer stress scenes that the software and GL benchmarks share: a
// field of small sprites (one texel per pixel, rotated or scaled) and a scene
// shaped like the play screen, at the 568 x 320 design of a 1136 x 640 window.
#pragma once

#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace stress {

// A picture with texture detail and, optionally, a round transparent edge.
engine::RefPtr<engine::Texture> makePicture(int width, int height, bool roundAlpha);

enum class SpriteLayout { OneToOne, Rotated, Scaled };
constexpr float kScaledSpriteScale = 1.37f;

// Where sprite `i` of a field stands, in design points.
engine::Vec2 spritePosition(int i);

// `count` sprites of `texture` spread over the design area.
engine::RefPtr<engine::Node> spriteField(engine::Texture* texture, SpriteLayout layout, int count);

// Background, bars, two 400 x 480 pictures with ten patches over the right
// one, the time bar, four labels, outlines and twenty additive particles.
engine::RefPtr<engine::Node> playLikeScene();

}  // namespace stress
