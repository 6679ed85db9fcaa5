// Frame animations: an Animation is a list of sprite frames shown for a fixed
// delay each; Animate runs one on a sprite and, when the animation asks for
// it, puts the sprite's original frame back when it ends.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/nodes/sprite/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole picture, loaded through the texture cache; false when it cannot load.
    bool addSpriteFrameWithFileName(const std::string& file);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    float duration() const { return delay_ * float(frames_.size()); }

    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

class Sprite;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animation* animation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* copy() const override { return create(animation_.get()); }

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    std::size_t shown_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
