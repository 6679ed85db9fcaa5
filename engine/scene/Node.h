// The scene graph's node: a place in a tree with a transform, visibility,
// opacity and colour, running actions and scheduled calls, and a draw hook.
//
// Children are kept sorted by z-order, then by the order they arrived. The
// transform applies, in order: the anchor offset, scale, rotation (degrees,
// clockwise), then the position in the parent. Opacity and colour cascade:
// what a node draws with is its own value times its ancestors'.
//
// The node also carries the fields that nodes built from descriptions need
// (a name, the description, a group, named actions, properties) and virtual
// hooks for that build; the engine gives them no behaviour of its own.
//
// Does not: draw pixels (draw hooks record into a DrawList) or read
// descriptions (the addon layer builds nodes from them).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class Action;
class DrawList;
class Scheduler;
class ActionManager;
class Touch;

constexpr int kNoTag = -1;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // ----- tree
    // Adds with the child's own z-order and tag.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;  // the first child with this tag
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childrenCount() const { return children_.size(); }
    Node* parent() const { return parent_; }

    int zOrder() const { return zOrder_; }
    void setZOrder(int zOrder);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // ----- geometry
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position);
    Vec2 anchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(Vec2 anchor);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }  // meaningful when x and y are equal
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float rotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    // Scenes and layers are placed by their origin, whatever their anchor.
    bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoresAnchorForPosition(bool ignore);

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    // A touch's location (design points) in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const { return nodeToParentTransform().apply(Rect{{0, 0}, contentSize_}); }

    // ----- appearance
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    // Own opacity and colour times the ancestors'.
    uint8_t displayedOpacity() const;
    Color3B displayedColor() const;

    // ----- lifecycle: called when the node joins or leaves a running scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the node's actions and scheduled calls (and its children's).
    virtual void cleanup();

    // ----- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // ----- scheduling (held while the node is not running or is paused)
    using UpdateFunction = std::function<void(float dt)>;
    // Per-frame `update(dt)`; lower priorities run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // A timed call under a key: every `interval` seconds (0 = every frame),
    // `repeat` extra times after the first (kRepeatForever for no end), first after `delay`.
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
    void schedule(UpdateFunction function, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(UpdateFunction function, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ----- drawing
    // Visits visible nodes in z-order (children with negative z first, then
    // the node, then the rest) and records what they draw.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld);
    // Records this node's own content; `nodeToWorld` maps content points to design points.
    virtual void draw(DrawList& /*list*/, const AffineTransform& /*nodeToWorld*/) {}

    // ----- fields and hooks for nodes built from descriptions
    const std::string& nodeName() const { return nodeName_; }
    void setNodeName(std::string name) { nodeName_ = std::move(name); }
    Dictionary* description() const { return description_; }  // not owned
    void setDescription(Dictionary* description) { description_ = description; }
    Ref* group() const { return group_; }  // not owned
    void setGroup(Ref* group) { group_ = group; }
    Dictionary* namedActions() const { return namedActions_.get(); }
    Action* lastAction() const { return lastAction_; }  // not owned
    void setLastAction(Action* action) { lastAction_ = action; }
    // Created on first use.
    Dictionary* properties();
    Dictionary* propertiesIfAny() const { return properties_.get(); }

    virtual void prepareAction() {}
    virtual void initResource() {}
    virtual void initializeWithDictionary(Dictionary* /*description*/, Node* /*parent*/) {}
    virtual bool initWithDictionary(Dictionary* /*description*/, Node* /*parent*/) { return true; }
    virtual void releaseFromGroup() {}

protected:
    Node();
    void setRunningRecursively(bool running);

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each retained
    unsigned arrival_ = 0;         // order of arrival among siblings
    unsigned nextArrival_ = 0;
    int zOrder_ = 0;
    int tag_ = kNoTag;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorForPosition_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;

    std::string nodeName_;
    Dictionary* description_ = nullptr;
    Ref* group_ = nullptr;
    RefPtr<Dictionary> namedActions_ = makeRef<Dictionary>();
    Action* lastAction_ = nullptr;
    RefPtr<Dictionary> properties_;
};

}  // namespace engine
