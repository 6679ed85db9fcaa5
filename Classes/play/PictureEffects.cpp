// The effects that move with their picture.
#include "Classes/play/PictureEffects.h"

#include <algorithm>

#include "engine/scene/Node.h"

void PictureEffects::add(engine::Node* effect, Side side) {
    if (!effect) return;
    dropFinished();
    effects_.push_back({engine::RefPtr<engine::Node>(effect), side});
}

void PictureEffects::follow(engine::Vec2 leftBy, engine::Vec2 rightBy) {
    dropFinished();
    for (const Effect& effect : effects_)
        effect.node->setPosition(effect.node->position() + (effect.side == Side::Left ? leftBy : rightBy));
}

// An effect that has removed itself is let go.
void PictureEffects::dropFinished() {
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](const Effect& e) { return !e.node->parent(); }),
                   effects_.end());
}
