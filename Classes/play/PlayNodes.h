// The two kinds of node the play screen is built of, placed on a parent: a
// sprite of a picture and a number label over a character map (ten digits
// from '0'). Both return null, adding nothing, when the picture is missing.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class CKNumberLabel;

namespace play {

// A piece of the screen and its described point on the 1024 x 768 reference layout.
struct HudPiece {
    engine::Node* node;
    float x, y;
};

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 position, int z,
                          int tag = engine::kNoTag);
CKNumberLabel* addNumberLabel(engine::Node& parent, const std::string& charMap, int number, engine::Vec2 position, int z);

}  // namespace play
