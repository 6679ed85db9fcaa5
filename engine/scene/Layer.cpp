/*
 * Connects a node to the director's touch and key dispatchers for as long as it is running. The
 * setters record what is wanted and touch the dispatchers only on a running layer; otherwise
 * `onEnter` registers from the stored flags, and `onExit` undoes it.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer;
    layer->init();
    return static_cast<Layer*>(layer->autorelease());
}

Layer::Layer() {
    // The position places the lower-left corner, while the centred anchor makes scaling and
    // rotation turn about the middle.
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init() {
    setContentSize(Director::shared().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchMode(int priority, bool swallowsTouches) {
    if (touchPriority_ == priority && swallowsTouches_ == swallowsTouches) return;
    touchPriority_ = priority;
    swallowsTouches_ = swallowsTouches;
    // Priority and swallowing are handed over only at registration, so a live handler has to be
    // removed and added again.
    if (touchEnabled_ && isRunning()) {
        unregisterWithTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher() {
    Director::shared().touchDispatcher().addTargetedHandler(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterWithTouchDispatcher() { Director::shared().touchDispatcher().removeHandler(this); }

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        Director::shared().keyDispatcher().addHandler(this);
    else
        Director::shared().keyDispatcher().removeHandler(this);
}

void Layer::onEnter() {
    // Touches register before the children enter and keys after them, so a nested layer registers
    // later than this one for touches but earlier for keys.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
    if (keypadEnabled_) Director::shared().keyDispatcher().addHandler(this);
}

void Layer::onExit() {
    if (touchEnabled_) unregisterWithTouchDispatcher();
    if (keypadEnabled_) Director::shared().keyDispatcher().removeHandler(this);
    Node::onExit();
}

bool Layer::onTouchBegan(Touch* /*touch*/) { return false; }

}  // namespace engine
