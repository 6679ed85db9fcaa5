// The node tree: child order, geometry and transforms, lifecycle callbacks, clean-up.
#include <gtest/gtest.h>

#include "tests/scene/SceneTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;
using scenetest::Journal;
using scenetest::RecordingNode;

namespace {

class NodeTest : public scenetest::DirectorTest {};

// Rotations go through sines and cosines, so results are compared within a thousandth of a point
// and not exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// Reads the children in the order the parent keeps them, so the list of tags shows the sorting
// directly.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->children()) tags.push_back(child->tag());
    return tags;
}

// The z of -1 comes first with tags 2 and 5, then 0 with 1, 3 and 6, then 5 with 4. Within one z
// the order of adding decides.
TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    RefPtr<Node> parent = Node::create();
    // (z, tag) in the order added.
    const std::pair<int, int> added[] = {{0, 1}, {-1, 2}, {0, 3}, {5, 4}, {-1, 5}, {0, 6}};
    for (auto [z, tag] : added) parent->addChild(Node::create(), z, tag);
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{2, 5, 1, 3, 6, 4}));

    // Reordering puts the child last among its new equals.
    parent->reorderChild(parent->getChildByTag(1), 0);
    // The child moves even though its z stays 0: tag 1 goes behind 3 and 6. A new z set on the
    // child itself re-sorts the parent in the same way.
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{2, 5, 3, 6, 1, 4}));
    parent->getChildByTag(4)->setZOrder(-2);
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{4, 2, 5, 3, 6, 1}));

    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByTag(3);
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{4, 2, 5, 6, 1}));
}

// A refused add leaves both nodes as they were. A node has one parent, so being listed under a
// second one would leave the two sides of the link in disagreement.
TEST_F(NodeTest, AddingAChildTwiceOrToItselfIsRefused) {
    RefPtr<Node> a = Node::create(), b = Node::create();
    a->addChild(b.get());
    b->addChild(b.get());
    Node::create()->addChild(b.get());  // already has a parent
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_EQ(a->childrenCount(), 1u);
    EXPECT_TRUE(b->children().empty());
}

// One placement and the box it should give. The rotation is in degrees, clockwise when positive.
struct GeometryCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect expectedBox;  // in the parent's space
};

void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }

class NodeGeometry : public scenetest::DirectorTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(NodeGeometry, BoundingBoxAndInverse) {
    const GeometryCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    expectNear(node->boundingBox(), c.expectedBox);
    // The anchor lands on the position.
    Vec2 anchorInPoints{c.anchor.x * c.size.width, c.anchor.y * c.size.height};
    expectNear(node->nodeToParentTransform().apply(anchorInPoints), c.position);
    // Parent-to-node undoes node-to-parent.
    Vec2 p{3, 7};
    // The point is neither the origin nor the anchor, so the check covers the translation as well
    // as the scale and rotation.
    expectNear(node->parentToNodeTransform().apply(node->nodeToParentTransform().apply(p)), p);
}

// The box starts at the position minus the anchor's share of the scaled size: for "scaled", 100 -
// 0.5 x 200 = 0 and 100 - 0.5 x 25 = 87.5. A negative scale still gives a positive width, with the
// origin moved to -100. At 90 degrees the corner (100, 0) goes to (0, -100) and (0, 50) to (50,
// 0). At 45 degrees the half diagonal of the square, 70.71, sets each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeGeometry,
    ::testing::Values(
        GeometryCase{"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}},
        GeometryCase{"centred", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 75, 100, 50}},
        GeometryCase{"scaled", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
        GeometryCase{"flipped", {0, 0}, {0, 0}, {100, 50}, -1, 1, 0, {-100, 0, 100, 50}},
        // Clockwise: the right edge turns downwards.
        GeometryCase{"rotated 90", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {0, -100, 50, 100}},
        GeometryCase{"rotated 45 about the centre", {0, 0}, {0.5f, 0.5f}, {100, 100}, 1, 1, 45,
                     {-70.7107f, -70.7107f, 141.4214f, 141.4214f}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names allow no spaces, so "rotated 90" becomes "rotated_90". The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(NodeTest, WorldTransformsChainThroughParents) {
    RefPtr<Node> root = Node::create();
    root->setPosition({100, 50});
    root->setScale(2);
    Node* child = Node::create();
    child->setPosition({10, 10});
    child->setRotation(90);
    root->addChild(child);
    Node* grandchild = Node::create();
    grandchild->setPosition({5, 0});
    child->addChild(grandchild);

    // grandchild origin: (5,0) rotated clockwise 90 -> (0,-5), +(10,10) -> (10,5), x2 +(100,50) -> (120,60)
    expectNear(grandchild->convertToWorldSpace({0, 0}), {120, 60});
    expectNear(grandchild->convertToNodeSpace({120, 60}), {0, 0});
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace({3, 4})), {3, 4});
    // Scenes and layers ignore their anchor for placement.
    RefPtr<Layer> layer = Layer::create();
    layer->setPosition({7, 9});
    expectNear(layer->convertToWorldSpace({0, 0}), {7, 9});
}

// Each value is multiplied by the parent's and divided by 255: 128 x 128 / 255 is 64.25, kept as
// 64. The channels do the same on their own, so the parent's green of 0 wipes out the child's 255.
TEST_F(NodeTest, OpacityAndColourCascade) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->displayedColor(), (Color3B{128, 0, 128}));
}

// Each phase finishes for the whole subtree before the next one starts, and within a phase the
// child is called before its parent. A node can therefore count on its children having entered
// when its own enter is recorded.
TEST_F(NodeTest, LifecycleOrderThroughAddAndRemove) {
    Journal journal;
    RefPtr<Scene> scene = Scene::create();
    Director::shared().runWithScene(scene.get());

    RecordingNode* parent = RecordingNode::create("parent", journal);
    parent->addChild(RecordingNode::create("child", journal));
    EXPECT_TRUE(journal.empty()) << "nothing is called off stage";
    scene->addChild(parent);
    EXPECT_EQ(journal, (Journal{"child:enter", "parent:enter", "child:enterDone", "parent:enterDone"}));
    EXPECT_TRUE(parent->isRunning());

    journal.clear();
    // Passing true adds the clean-up as the last phase, after the subtree has left the stage.
    parent->removeFromParent(true);
    EXPECT_EQ(journal, (Journal{"child:exitStart", "parent:exitStart", "child:exit", "parent:exit", "child:cleanup",
                                "parent:cleanup"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, CleanupStopsActionsAndSchedulesWhileRemovalWithoutItKeepsThem) {
    Director::shared().runWithScene(Scene::create());
    Scene* scene = Director::shared().runningScene();
    for (bool cleanup : {true, false}) {
        // Held here because the scene drops its reference on removal, and the second round adds
        // the same node again.
        RefPtr<Node> node = Node::create();
        Node* child = Node::create();
        node->addChild(child);
        scene->addChild(node.get());
        child->runAction(MoveBy::create(1, {10, 0}));
        int calls = 0;
        child->schedule([&](float) { ++calls; }, "tick");
        node->removeFromParent(cleanup);
        EXPECT_EQ(child->numberOfRunningActions(), cleanup ? 0u : 1u);
        // The action and the schedule sit on the child while the parent is the one removed, so the
        // clean-up has to go down the tree.
        EXPECT_EQ(child->isScheduled("tick"), !cleanup);
        stepFrames(3);
        EXPECT_EQ(calls, 0) << "off stage, nothing runs";
        if (!cleanup) {
            scene->addChild(node.get());
            stepFrames(3);
            EXPECT_EQ(calls, 3) << "back on stage, held calls go on";
            // Three frames of 1/60 s are 0.05 s of a one-second move by 10, hence 0.5. The frames
            // spent off stage do not count.
            EXPECT_NEAR(child->position().x, 0.5f, 1e-3f);
            // The scheduled call holds a reference to this round's counter, so it is stopped
            // before the counter goes out of scope.
            node->removeFromParent(true);
        }
    }
}

// The list of children shrinks while the parent is going through it. The walk has to survive that,
// and the victim must still end up off the stage although it is taken out halfway.
TEST_F(NodeTest, ExitCallbackMayRemoveSiblings) {
    // A child that removes its sibling while the parent leaves the stage.
    class Greedy : public Node {
    public:
        Node* victim = nullptr;
        // The node finishes its own exit first, then takes out a sibling that was added after it.
        void onExit() override {
            Node::onExit();
            if (victim) victim->removeFromParent();
        }
    };
    Director::shared().runWithScene(Scene::create());
    RefPtr<Node> parent = Node::create();
    auto* greedy = new Greedy;
    // The pool takes over the reference from new, so the node needs no release of its own here.
    greedy->autorelease();
    Node* victim = Node::create();
    greedy->victim = victim;
    parent->addChild(greedy);
    parent->addChild(victim);
    Director::shared().runningScene()->addChild(parent.get());
    parent->removeFromParent();
    // The remaining child is the greedy one: leaving the stage does not detach children from their
    // parent.
    EXPECT_EQ(parent->childrenCount(), 1u);
    EXPECT_FALSE(victim->isRunning());
}

}  // namespace
