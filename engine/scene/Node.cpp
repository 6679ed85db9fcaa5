/*
 * Keeps a tree of retained children and carries entry, exit, cleanup, transforms and drawing down
 * through it. Adding goes through the three-argument `addChild` and removal through `detachChild`;
 * both run the lifecycle callbacks when the parent is running. Timers and actions are held by the
 * director's scheduler and action manager with this node as their target, and wait there until
 * `onEnter` resumes them. Callbacks may change the tree, so the lifecycle walks use retained
 * snapshots.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Node* Node::create() { return static_cast<Node*>((new Node)->autorelease()); }

Node::Node() = default;

// The per-frame callback captures `this`, so scheduled calls must go before the memory does. A
// child can outlive its parent if something else retains it, hence its parent pointer is cleared
// before the reference is released.
Node::~Node() {
    Director& director = Director::shared();
    director.scheduler().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ----- tree

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNoTag); }

// The shorter overloads end here, so an override of this one sees their adds too. A null child,
// the node itself or a child that already has a parent is not added; a child must be removed from
// its old parent first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        ENGINE_ASSERT(child->parent_ == nullptr);
        return;
    }
    child->retain();
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child);
    // A parent that is already on stage has had its own entry callbacks, so the newcomer gets both
    // of them here.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Takes a fresh arrival number, which puts the child after siblings of equal z-order. With
// siblings at z 0, 0 and 1, a new child at z 0 lands at index 2. Drawing and `getChildByTag` both
// follow this order.
void Node::insertChild(Node* child) {
    child->arrival_ = nextArrival_++;
    auto place = std::find_if(children_.begin(), children_.end(), [child](const Node* sibling) {
        return child->zOrder_ < sibling->zOrder_ ||
               (child->zOrder_ == sibling->zOrder_ && child->arrival_ < sibling->arrival_);
    });
    children_.insert(place, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit callbacks, whatever they do.
    RefPtr<Node> keep(child);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Looked up only now, because the callbacks above may already have removed the child; the
    // second check keeps its reference from being released twice.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end() && child->parent_ == this) {
        children_.erase(found);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

// Goes straight to `detachChild`, so an override of `removeChild` is not called. The last child is
// read anew on each pass, which allows for callbacks that remove siblings.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The child gets a new arrival number even if the z-order is unchanged, so it moves behind its
// equals in the list and is drawn after them. No lifecycle callback runs, and the reference the
// parent holds carries over.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->zOrder_ = zOrder;
    insertChild(child);
}

void Node::setZOrder(int zOrder) {
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// ----- geometry

void Node::setPosition(Vec2 position) { position_ = position; }
void Node::setAnchorPoint(Vec2 anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScaleX(float scale) { scaleX_ = scale; }
void Node::setScaleY(float scale) { scaleY_ = scale; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoresAnchorForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }

// The anchor offset is in unscaled content points. Take a 100 by 50 node with anchor (0.5, 0.5) at
// position (200, 100), unscaled: the offset is (50, 25), so its corner lands at (150, 75). When
// the anchor is ignored, `origin` becomes (250, 125) and the corner lands at (200, 100). Scaled by
// 2, that second node still pivots on (250, 125), so its corner moves to (150, 75).
AffineTransform Node::nodeToParentTransform() const {
    Vec2 anchorInPoints{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    Vec2 origin = position_;
    if (ignoreAnchorForPosition_) origin = origin + anchorInPoints;
    // Rotation is clockwise in degrees, y up.
    float radians = -rotation_ * std::numbers::pi_v<float> / 180;
    float cosine = std::cos(radians), sine = std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    // The anchor point stays at `origin`.
    t.tx = origin.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = origin.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first and the
    // root's last; `visit` composes in the same order.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->location()) : Vec2{};
}

// ----- appearance

uint8_t Node::displayedOpacity() const {
    unsigned value = opacity_;
    // Integer division rounds down at each ancestor: 128 under a parent of 128 gives 16384 / 255,
    // which is 64. The product is formed in `unsigned` because it would not fit in a byte.
    for (const Node* p = parent_; p; p = p->parent_) value = value * p->opacity_ / 255;
    return static_cast<uint8_t>(value);
}

Color3B Node::displayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// ----- lifecycle

void Node::onEnter() {
    // Running first, so that a child added from a callback below enters on its own.
    running_ = true;
    // A child may remove siblings from its callback; walk a snapshot.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnter();
    // Comes after the children have entered, and releases whatever was scheduled or started while
    // the node was off stage.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Timers and actions are paused, not dropped, so a node removed without cleanup carries on
    // when it enters again.
    pauseSchedulerAndActions();
    // Still running while the children leave, so that a child removed from a
    // callback below leaves properly.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onExit();
    running_ = false;
}

// Sets the flag through the whole subtree without any callbacks, and leaves paused timers and
// actions as they are.
void Node::setRunningRecursively(bool running) {
    running_ = running;
    for (Node* child : children_) child->setRunningRecursively(running);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot) child->cleanup();
}

// ----- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused, so it does not start before
    // `onEnter`.
    Director::shared().actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::shared().actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that runs on another node.
    if (action && action->target() == this) Director::shared().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::shared().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::shared().actionManager().getActionByTag(tag, this); }

std::size_t Node::numberOfRunningActions() const {
    return Director::shared().actionManager().numberOfRunningActions(this);
}

// ----- scheduling

void Node::scheduleUpdate(int priority) {
    Director::shared().scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::shared().scheduler().unscheduleUpdate(this); }

void Node::schedule(UpdateFunction function, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::shared().scheduler().schedule(this, key, std::move(function), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(UpdateFunction function, const std::string& key, float delay) {
    // An interval and a repeat of zero mean one run, due once `delay` has passed; a delay of zero
    // makes it due at the next scheduler update.
    schedule(std::move(function), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::shared().scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Director::shared().scheduler().isScheduled(this, key); }

void Node::unscheduleAll() { Director::shared().scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    Director& director = Director::shared();
    director.scheduler().pauseTarget(this);
    director.actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director& director = Director::shared();
    director.scheduler().resumeTarget(this);
    director.actionManager().resumeTarget(this);
}

// ----- drawing

void Node::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // The list is sorted by z-order, so one index serves both loops: children at -1, 0 and 2 are
    // visited as -1, the node itself, 0, 2. An invisible node returns before this point, which
    // hides its whole subtree.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(list, toWorld);
    draw(list, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(list, toWorld);
}

// ----- description fields

Dictionary* Node::properties() {
    // Made on demand, so `propertiesIfAny` gives null until someone has called this.
    if (!properties_) properties_ = makeRef<Dictionary>();
    return properties_.get();
}

}  // namespace engine
