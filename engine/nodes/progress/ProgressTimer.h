// Shows part of a sprite according to a percentage (0 to 100).
//
// Bar: a rectangle grows from `midpoint` (0..1 in the sprite, y up) along the
// axes whose `barChangeRate` component is 1; an axis with rate 0 is shown
// whole. Midpoint (0, 1) with rate (0, 1) fills downward from the top edge.
// Radial: a sector swept clockwise from 12 o'clock around the midpoint.
#pragma once

#include "engine/actions/PercentageNode.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/nodes/sprite/Sprite.h"

namespace engine {

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node, public PercentageNode {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    ProgressTimerType type() const { return type_; }
    void setType(ProgressTimerType type) { type_ = type; }
    float percentage() const override { return percentage_; }
    void setPercentage(float percentage) override;
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 barChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }
    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

private:
    // The sprite's corner at a point of the unit square (0..1, y up).
    DrawVertex vertexAt(const DrawVertex (&corners)[4], float x, float y) const;
    void drawBar(DrawList& list, const DrawVertex (&corners)[4]) const;
    void drawRadial(DrawList& list, const DrawVertex (&corners)[4]) const;

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
