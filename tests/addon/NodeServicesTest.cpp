// Tag paths, named actions, delayed calls, properties and template copies.
#include <gtest/gtest.h>

#include "tests/addon/AddonTestSupport.h"
#include "addon/NodeServices.h"
#include "addon/kinds/CKLayer.h"
#include "addon/kinds/CKNode.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"

namespace {

// Checks the helpers that nodes offer beyond the plain engine: lookup by tag path, actions kept by
// name, calls after a delay, and copying from a template. Tests about time use a fixture that runs
// a scene on the shared director and advances it frame by frame, so no real waiting is involved.
// The others work on loose nodes, where the root is held by a RefPtr and children stay alive
// through their parent. That is why plain pointers to children are enough here.
engine::Node* addNode(engine::Node* parent, int tag) {
    CKNode* node = CKNode::createNode();
    parent->addChild(node, 0, tag);
    return node;
}

TEST(NodeServices, TagPaths) {
    engine::RefPtr<CKNode> root = CKNode::createNode();
    engine::Node* four = addNode(root.get(), 4);
    engine::Node* fourOne = addNode(four, 1);
    engine::Node* deep = addNode(fourOne, 12);
    struct Case { const char* path; engine::Node* found; };
    // The path starts at the root's children and goes down one level per number. A step without a
    // matching child gives null, whether it is the first, a middle or the last one.
    const Case cases[] = {
        {"4-1", fourOne}, {"4", four}, {"4-1-12", deep}, {"4-9", nullptr}, {"9-1", nullptr}, {"4-1-12-3", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(root->getChildByTagPath(c.path), c.found) << c.path;
}

class RunningScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets before the test as well as after, since the director is shared and earlier tests
        // may have left a scene in it.
        engine::Director::shared().resetForTesting();
        useWindow(480, 320);
        scene_ = engine::Scene::create();
        layer_ = CKLayer::createNode();
        scene_->addChild(layer_);
        engine::Director::shared().runWithScene(scene_.get());
        // Steps one frame so that the scene is up before the test body starts its actions.
        step();
    }
    void TearDown() override { engine::Director::shared().resetForTesting(); }
    void step(float dt = 1.0f / 60) { engine::Director::shared().step(dt); }

    engine::RefPtr<engine::Scene> scene_;
    // Not owned here: the layer lives as a child of scene_.
    CKLayer* layer_ = nullptr;
};

TEST_F(RunningScene, NamedActionsReplaceRunAndStop) {
    CKLayer& node = *layer_;
    engine::Action* first = engine::MoveBy::create(10, {100, 0});
    engine::Action* second = engine::ScaleTo::create(10, 2);
    node.addAction(first, "move", 3);
    // Reusing a name replaces the stored action, even though the tags differ.
    node.addAction(second, "move", 4);
    EXPECT_EQ(node.actionByName("move"), second);
    EXPECT_EQ(node.actionByName("none"), nullptr);
    EXPECT_EQ(node.runActionByName("none"), nullptr);
    // Stopping a name that was not added does nothing.
    node.stopActionByName("none");

    node.addAction(engine::MoveBy::create(10, {0, 10}), "drift", 5);
    node.runAction(engine::MoveTo::create(10, {5, 5}));
    node.runActionByName("drift");
    // The MoveTo and "drift" are running. "move" is stored but not counted, because adding an
    // action does not start it.
    EXPECT_EQ(node.numberOfRunningActions(), 2u);
    // Stops whatever runs on the node, including the MoveTo that has no name, before starting the
    // named one.
    EXPECT_EQ(node.stopAndRunActionByName("move"), second);
    EXPECT_EQ(node.lastAction(), second);
    EXPECT_EQ(node.numberOfRunningActions(), 1u);  // the unnamed rotation stopped too
    node.stopActionByName("move");
    EXPECT_EQ(node.numberOfRunningActions(), 0u);
}

class Caller : public CKNode {
public:
    static Caller* createNode() { return engine::createAutoreleased<Caller>(); }
    void ping() { ++pings; }
    // The data form of a delayed call passes the node first and then the object handed to call().
    void withData(engine::Node* node, engine::Ref* data) {
        seenNode = node;
        seenData = data;
    }
    int pings = 0;
    engine::Node* seenNode = nullptr;
    engine::Ref* seenData = nullptr;
};

TEST_F(RunningScene, DelayedCallsFireOnceAndStopWithTheNode) {
    Caller* caller = Caller::createNode();
    layer_->addChild(caller);
    engine::String* data = engine::String::create("payload");
    caller->call(&Caller::ping, 0.5f);
    caller->call(&Caller::withData, data, 0.1f);
    // 20 frames of 1/60 s are about 0.33 s: past the delay of 0.1 but short of 0.5. The second
    // round reaches about 0.67 s, so ping has fired, and just once.
    for (int frame = 0; frame < 20; ++frame) step();
    EXPECT_EQ(caller->pings, 0);
    EXPECT_EQ(caller->seenNode, caller);
    EXPECT_EQ(caller->seenData, data);
    for (int frame = 0; frame < 20; ++frame) step();
    EXPECT_EQ(caller->pings, 1);

    caller->call(&Caller::ping, 0.1f);
    // A pending delayed call is dropped together with the node's actions; the 0.33 s that follow
    // would have been enough for it to fire.
    caller->stopAllActions();
    for (int frame = 0; frame < 20; ++frame) step();
    EXPECT_EQ(caller->pings, 1);
}

TEST(NodeServices, PropertiesAndTemplateCopies) {
    engine::RefPtr<CKNode> node = CKNode::createNode();
    EXPECT_EQ(node->getProperty("x"), nullptr);
    // Asking for a missing property must not create the storage, and removing from a node without
    // any must do nothing.
    EXPECT_EQ(node->propertiesIfAny(), nullptr);
    node->removeObjectForKey("x");
    engine::String* value = engine::String::create("v");
    node->setProperty(value, "x");
    EXPECT_EQ(node->getProperty("x"), value);
    node->removeObjectForKey("x");
    EXPECT_EQ(node->getProperty("x"), nullptr);

    engine::RefPtr<CKNode> templateNode = CKNode::createNode();
    auto description = describe("");
    templateNode->setNodeName("bubble");
    templateNode->setDescription(description.get());
    templateNode->setAnchorPoint({0.5f, 0.5f});
    templateNode->setPosition({9, 9});
    templateNode->addAction(engine::DelayTime::create(1), "wait");
    node->addAction(engine::DelayTime::create(1), "own");
    node->setPosition({1, 2});
    // Name, description and anchor point come from the template, while the node keeps its own
    // position. Its named actions are cleared and the template's are not taken over, so both
    // lookups below give null.
    node->copyFromNode(*templateNode);
    EXPECT_EQ(node->nodeName(), "bubble");
    EXPECT_EQ(node->description(), description.get());
    EXPECT_EQ(node->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(node->position(), (engine::Vec2{1, 2}));
    EXPECT_EQ(node->actionByName("own"), nullptr);
    EXPECT_EQ(node->actionByName("wait"), nullptr);
}

TEST(NodeServices, WorldBoundingBoxEnclosesTheTransformedContent) {
    engine::RefPtr<CKNode> parent = CKNode::createNode();
    parent->setPosition({100, 50});
    parent->setScale(2);
    CKNode* node = CKNode::createNode();
    parent->addChild(node);
    node->setContentSize({10, 20});
    node->setPosition({5, 5});
    node->setRotation(90);
    // Turned by 90 degrees, the 10 x 20 content covers 20 x 10, from (5, -5) to (25, 5) in the
    // parent. Scaling by 2 and moving by (100, 50) gives (110, 40) to (150, 60), which is 40 wide
    // and 20 high.
    engine::Rect box = node->worldBoundingBox();
    EXPECT_NEAR(box.origin.x, 110, 1e-3);
    EXPECT_NEAR(box.origin.y, 40, 1e-3);
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
}

}  // namespace
