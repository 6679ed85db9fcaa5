// Node groups: templates from descriptions, pooling, growth and giving back.
#include <gtest/gtest.h>

#include "tests/addon/AddonTestSupport.h"
#include "addon/NodeDescription.h"
#include "addon/NodeGroup.h"
#include "addon/CreateNode.h"
#include "addon/kinds/CKNode.h"
#include "engine/actions/Actions.h"

namespace {

// Builds a parent node from a description that also names a group, then checks how the group hands
// out nodes, refills itself and takes nodes back. The tests fetch the group by name after
// describedParent has run, because building the description is what creates and registers it.
// Groups sit in a registry that outlives a single test, so TearDown empties it. Without that, a
// test expecting no group at its start would depend on the order of the tests.
class NodeGroups : public ::testing::Test {
protected:
    void TearDown() override { NodeGroup::removeAllGroups(); }

    // A parent whose description holds the group "Bubbles" and one template child.
    engine::RefPtr<engine::Node> describedParent(int capacity) {
        // The angle brackets of the anchor point are escaped because the text is parsed as XML.
        // The fixture keeps its own reference to the description, so it outlives this call.
        description_ = describe(
            "<key>Instance</key><string>Node</string>"
            "<key>Bubbles</key><dict><key>Instance</key><string>Bubbles</string>"
            "<key>InitCapacity</key><integer>" + std::to_string(capacity) + "</integer></dict>"
            "<key>Node1</key><dict><key>Instance</key><string>Node</string><key>Name</key><string>bubble</string>"
            "<key>ZOrder</key><integer>6</integer><key>AnchorPoint</key><string>&lt;0.5,0.5&gt;</string>"
            "<key>Group</key><string>Bubbles</string></dict>");
        return NodeDescription::nodeWithDictionary(description_.get(), nullptr);
    }

    engine::RefPtr<engine::Dictionary> description_;
};

// The group class of the test description, registered under the group's name.
class Bubbles : public NodeGroup {
public:
    CK_DECLARE_CLASS();
    static Bubbles* createNode() { return addon::createNode(new Bubbles()); }
};
// Lets the Instance value "Bubbles" resolve to this class. The dynamic_cast in the first test
// would give null if a plain NodeGroup were built instead.
CK_REGISTER_CLASS(Bubbles);

TEST_F(NodeGroups, DescribedTemplateJoinsItsGroup) {
    EXPECT_EQ(NodeGroup::getGroup("Bubbles"), nullptr);
    engine::RefPtr<engine::Node> parent = describedParent(3);
    NodeGroup* group = NodeGroup::getGroup("Bubbles");
    ASSERT_NE(dynamic_cast<Bubbles*>(group), nullptr);
    engine::Node* templateNode = group->templateNamed("bubble");
    ASSERT_NE(templateNode, nullptr);
    // The template is an ordinary child of the described parent and is not counted in the pool:
    // freeCount below is the full 3.
    EXPECT_EQ(templateNode->parent(), parent.get());
    EXPECT_EQ(templateNode->group(), group);
    EXPECT_EQ(group->targetParent(), parent.get());
    EXPECT_EQ(group->capacity(), 3);
    EXPECT_EQ(group->freeCount(), 3u);
}

TEST_F(NodeGroups, PoolGrowsByItsCapacityWhenEmpty) {
    engine::RefPtr<engine::Node> parent = describedParent(3);
    NodeGroup* group = NodeGroup::getGroup("Bubbles");
    // Empties the pool before the log capture starts, so that the captured lines come from the
    // growth alone.
    for (int i = 0; i < 3; ++i) ASSERT_NE(group->createNode("bubble"), nullptr);
    LogCapture log;
    engine::Node* fourth = group->createNode("bubble", {10, 20}, 44);
    ASSERT_NE(fourth, nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].rfind("POOLBubbles:obtain:", 0), 0u);
    // Growth adds another 3 nodes and one is handed out at once: 3 - 1 = 2 free, 3 + 1 = 4 used.
    EXPECT_EQ(log.lines()[1], "POOLBubbles:pool:2,used:4");
    EXPECT_EQ(fourth->parent(), parent.get());
    EXPECT_EQ(fourth->tag(), 44);
    EXPECT_EQ(fourth->zOrder(), 6);  // the template's
    EXPECT_EQ(fourth->nodeName(), "bubble");
    EXPECT_EQ(fourth->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(fourth->position(), (engine::Vec2{10, 20}));
    EXPECT_EQ(fourth->group(), group);
    // An explicit z order wins over the template's 6.
    EXPECT_EQ(group->createNode("bubble", {0, 0}, 1, -2)->zOrder(), -2);
    EXPECT_EQ(group->createNode("nothing"), nullptr);
}

TEST_F(NodeGroups, GivenBackNodeIsResetButKeepsItsPlace) {
    engine::RefPtr<engine::Node> parent = describedParent(1);
    NodeGroup* group = NodeGroup::getGroup("Bubbles");
    // The test holds its own reference, so the node can be examined after it has left its parent.
    engine::RefPtr<engine::Node> node = group->createNode("bubble", {30, 40});
    node->setRotation(30);
    node->setScale(3);
    node->runAction(engine::DelayTime::create(5));
    LogCapture log;
    node->releaseFromGroup();
    EXPECT_EQ(node->group(), nullptr);
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_EQ(node->rotation(), 0);
    EXPECT_EQ(node->scale(), 1.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->position(), (engine::Vec2{30, 40}));
    EXPECT_EQ(group->freeCount(), 1u);
    EXPECT_EQ(group->usedCount(), 0u);
    EXPECT_EQ(log.lines().back(), "POOLBubbles:pool:1,used:0");

    engine::RefPtr<CKNode> loose = CKNode::createNode();
    loose->releaseFromGroup();  // no group: nothing happens
    // Still 1: a node without a group is not taken into somebody else's pool.
    EXPECT_EQ(group->freeCount(), 1u);
}

TEST_F(NodeGroups, GroupStillHandsOutAfterItsScreenIsGone) {
    NodeGroup* group = nullptr;
    {
        engine::ReleasePool::shared().drain();
        engine::RefPtr<engine::Node> parent = describedParent(1);
        group = NodeGroup::getGroup("Bubbles");
    }
    engine::ReleasePool::shared().drain();  // the screen's last owner lets go
    engine::Node* node = group->createNode("bubble");
    ASSERT_NE(node, nullptr);
    // Compares with the group's current target, since the parent built above has gone out of
    // scope.
    EXPECT_EQ(node->parent(), group->targetParent());
}

TEST_F(NodeGroups, ZeroCapacityHandsOutNothing) {
    engine::RefPtr<engine::Node> parent = describedParent(0);
    NodeGroup* group = NodeGroup::getGroup("Bubbles");
    LogCapture log;
    EXPECT_EQ(group->createNode("bubble"), nullptr);
    // The whole log is compared, so a refused growth must not write an obtain line either.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"POOLBubbles:cannot grow with capacity 0"}));
}

TEST_F(NodeGroups, DefaultGroupClassIsRegisteredUnderItsOwnName) {
    // With no Instance key the plain group class is used, and its class name becomes the
    // registered name.
    auto description = describe("<key>InitCapacity</key><integer>2</integer>");
    engine::RefPtr<engine::Node> parent = CKNode::createNode();
    NodeGroup* group = NodeGroup::groupWithDictionary(description.get(), parent.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name(), "NodeGroup");
    EXPECT_EQ(NodeGroup::getGroup("NodeGroup"), group);
    NodeGroup::removeGroup("NodeGroup");
    EXPECT_EQ(NodeGroup::getGroup("NodeGroup"), nullptr);
}

}  // namespace
