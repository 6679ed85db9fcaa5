/*
 * Plays a list of sprite frames as an interval action. Animate takes its length from the Animation
 * when it is built, then maps each progress value to a frame across all loops and touches the
 * sprite only when that frame changes. Starting captures the sprite's current frame if the
 * animation wants it restored, and stopping puts it back.
 */
#include "engine/nodes/sprite/Animation.h"

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "engine/nodes/sprite/Sprite.h"

namespace engine {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delay_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture* texture = TextureCache::shared().addImage(file);
    if (!texture) return false;
    addSpriteFrame(SpriteFrame::create(texture, Rect{{0, 0}, texture->contentSize()}));
    return true;
}

Animate* Animate::create(Animation* animation) {
    return static_cast<Animate*>((new Animate(animation))->autorelease());
}

// Four frames of 0.1 seconds with 2 loops last 0.8 seconds. A loop count of 0 plays once, and
// later changes to the animation do not alter this length.
Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->duration() * float(std::max(1u, animation->loops())) : 0),
      animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A target that is not a sprite leaves this null, and update() then does nothing.
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = static_cast<std::size_t>(-1);
    originalFrame_ = nullptr;
    if (sprite_ && animation_ && animation_->restoreOriginalFrame()) originalFrame_ = sprite_->displayFrame();
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_ || !animation_ || animation_->frames().empty()) return;
    const auto& frames = animation_->frames();
    const float loops = float(std::max(1u, animation_->loops()));
    const float position = std::clamp(t, 0.0f, 1.0f) * loops * float(frames.size());
    // With 4 frames and 2 loops, t = 0.6 gives position 4.8 and frame 0 of the second loop. At t =
    // 1 the position is 8, held to 7, so the last frame stays instead of wrapping to the first.
    std::size_t index = std::min(static_cast<std::size_t>(position), frames.size() * std::size_t(loops) - 1) % frames.size();
    if (index == shown_) return;
    shown_ = index;
    sprite_->setDisplayFrame(frames[index].get());
}

}  // namespace engine
