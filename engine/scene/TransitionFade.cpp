/*
 * Runs a scene change as a scene of its own, which holds the outgoing and the incoming scene by
 * reference and draws both beneath a quad of one colour. Entering starts a sequence on that quad:
 * fade in, swap which scene is visible, fade out, then ask the director for the incoming scene.
 * onExit and cleanup go by finished_ to decide whether the incoming scene stays live or leaves
 * along with the transition.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Assert.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// An untextured quad of the node's colour and opacity over its content area.
class ColorCover : public Node {
public:
    static ColorCover* create(Color3B color, Size size) {
        auto* cover = new ColorCover;
        cover->setColor(color);
        cover->setContentSize(size);
        return static_cast<ColorCover*>(cover->autorelease());
    }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override {
        Color3B rgb = displayedColor();
        Color4B color{rgb.r, rgb.g, rgb.b, displayedOpacity()};
        Size size = contentSize();
        Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        DrawVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            Vec2 p = nodeToWorld.apply(corners[i]);
            quad[i] = {p.x, p.y, 0, 0, color};
        }
        list.addQuad(nullptr, BlendFunc::alphaBlend(), quad);
    }
};

void setInputEnabled(bool enabled) {
    Director& director = Director::shared();
    director.touchDispatcher().setDispatchEvents(enabled);
    director.keyDispatcher().setDispatchEvents(enabled);
}

}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    if (!incoming) return nullptr;
    return static_cast<TransitionFade*>((new TransitionFade(duration, incoming, color))->autorelease());
}

TransitionFade::TransitionFade(float duration, Scene* incoming, Color3B color)
    : duration_(duration < 0 ? 0 : duration), incoming_(incoming), color_(color) {
    // With no running scene an empty one stands in, so the later calls on outgoing_ need no null
    // check.
    Scene* running = Director::shared().runningScene();
    outgoing_ = running ? running : Scene::create();
    ENGINE_ASSERT(outgoing_.get() != incoming_.get());
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // Input stays off until onExit turns it on again, which also covers a transition that is
    // replaced halfway.
    setInputEnabled(false);
    outgoing_->onExitTransitionDidStart();
    incoming_->onEnter();
    // The incoming scene is already entered during the first half but stays hidden until the
    // midpoint callback.
    incoming_->setVisible(false);

    auto* cover = ColorCover::create(color_, Director::shared().winSize());
    cover->setOpacity(0);
    cover_ = cover;
    addChild(cover, 2);
    // With a duration of 1 second the cover is opaque at 0.5 s, where the scenes swap, and clear
    // again at 1 s.
    float half = duration_ / 2;
    cover->runAction(Sequence::create({FadeIn::create(half),
                                       CallFunc::create(this, &TransitionFade::hideOutgoingShowIncoming),
                                       FadeOut::create(half), CallFunc::create(this, &TransitionFade::finish)}));
}

void TransitionFade::hideOutgoingShowIncoming() {
    incoming_->setVisible(true);
    outgoing_->setVisible(false);
}

void TransitionFade::finish() {
    incoming_->setVisible(true);
    // Replaced by another transition meanwhile: the incoming scene never takes over.
    Director& director = Director::shared();
    if (director.runningScene() != this) return;
    finished_ = true;
    // The swap happens at the end of the director's step, never inside this callback.
    director.replaceScene(incoming_.get());
}

void TransitionFade::onExit() {
    Scene::onExit();
    setInputEnabled(true);
    outgoing_->onExit();
    // Undoes the hiding at the midpoint, so the scene can be shown again if someone still holds
    // it.
    outgoing_->setVisible(true);
    if (finished_) {
        incoming_->onEnterTransitionDidFinish();
    } else {
        // Replaced before the fade ended: the incoming scene never takes over.
        incoming_->onExitTransitionDidStart();
        incoming_->onExit();
    }
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    outgoing_->cleanup();
    // After a finished fade the incoming scene lives on under the director, so it is cleaned up
    // here only when it never took over.
    if (!finished_) incoming_->cleanup();
}

void TransitionFade::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // Both scenes go into the list before this scene's own children, so the cover lies on top of
    // them.
    outgoing_->visit(list, parentToWorld);
    incoming_->visit(list, parentToWorld);
    Scene::visit(list, parentToWorld);
}

}  // namespace engine
