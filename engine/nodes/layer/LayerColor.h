// A layer filled with one colour over a rectangle of a given size, by default
// the design area. The layer's colour and opacity are those of its fill (times
// its ancestors'); they do not tint or fade its children, so a coloured or
// dimming background can hold ordinary children.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();  // transparent black
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool init() override;
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void visit(DrawList& list, const AffineTransform& parentToWorld) override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend_ = BlendFunc::alphaBlend();
    Color4B fill_;  // the displayed fill, taken when visited
};

}  // namespace engine
