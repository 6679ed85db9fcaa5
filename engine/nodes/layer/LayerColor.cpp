/*
 * Fills a rectangle with one colour by adding a quad without a texture to the draw list. The
 * create and init variants end in the initWithColor that takes a size, which keeps the fill as the
 * node's own colour, opacity and content size. visit copies the displayed fill into fill_ before
 * it neutralises those values for the children, so draw must read fill_ and not the node's colour.
 */
#include "engine/nodes/layer/LayerColor.h"

#include "engine/scene/Director.h"

namespace engine {
namespace {
LayerColor* finish(LayerColor* layer, bool ok) {
    if (ok) return static_cast<LayerColor*>(layer->autorelease());
    layer->release();
    return nullptr;
}
}  // namespace

LayerColor* LayerColor::create() { auto* layer = new LayerColor; return finish(layer, layer->init()); }

LayerColor* LayerColor::create(Color4B color) { auto* layer = new LayerColor; return finish(layer, layer->initWithColor(color)); }

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor;
    return finish(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor({0, 0, 0, 0}); }

// The size is read once here; a later change of the design area does not resize the layer.
bool LayerColor::initWithColor(Color4B color) {
    Size size = Director::shared().winSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    Layer::init();
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::visit(DrawList& list, const AffineTransform& parentToWorld) {
    const Color3B shown = displayedColor();
    fill_ = {shown.r, shown.g, shown.b, displayedOpacity()};
    // Children see a neutral colour and opacity here, then the layer's own are put back.
    const Color3B ownColor = color();
    const uint8_t ownOpacity = opacity();
    // With an own opacity of 128 under an opaque parent, fill_ has taken 128 while a child at 255
    // still shows at 255.
    Node::setColor({255, 255, 255});
    Node::setOpacity(255);
    Node::visit(list, parentToWorld);
    Node::setColor(ownColor);
    Node::setOpacity(ownOpacity);
}

void LayerColor::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    const Size size = contentSize();
    const Color4B color = fill_;
    // A fully transparent fill changes nothing under plain alpha blending, but other blend
    // functions can still show it, so those are drawn.
    if (color.a == 0 && blend_ == BlendFunc::alphaBlend()) return;
    const Vec2 p[4] = {nodeToWorld.apply({0, 0}), nodeToWorld.apply({size.width, 0}), nodeToWorld.apply({0, size.height}),
                       nodeToWorld.apply({size.width, size.height})};
    const DrawVertex corners[4] = {{p[0].x, p[0].y, 0, 0, color}, {p[1].x, p[1].y, 0, 0, color},
                                   {p[2].x, p[2].y, 0, 0, color}, {p[3].x, p[3].y, 0, 0, color}};
    list.addQuad(nullptr, blend_, corners);
}

}  // namespace engine
