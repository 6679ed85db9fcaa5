// Building node trees from descriptions: child numbering and the common keys.
#include <gtest/gtest.h>

#include "tests/addon/AddonTestSupport.h"
#include "addon/NodeDescription.h"
#include "addon/kinds/CKNode.h"

namespace {

// Tests how a description becomes a tree of nodes: which numbered entries turn into children, how
// the common keys set a node's properties, and in which order the parts of a tree are finished.
// Descriptions are assembled as property list text, parsed into dictionaries and given to
// NodeDescription, and the resulting nodes are inspected. Children are told apart by their tags,
// and a registered probe kind writes down the moment each node is finished.
std::vector<int> childTags(const engine::Node& node) {
    std::vector<int> tags;
    for (const engine::Node* child : node.children()) tags.push_back(child->tag());
    return tags;
}

// The tag is passed apart from the key, so the tags of the built children show which entries were
// used and in what order. Further entries go inside the child's dictionary.
std::string child(const std::string& key, int tag, const std::string& extra = "") {
    return "<key>" + key + "</key><dict><key>Instance</key><string>Node</string><key>Tag</key><integer>" +
           std::to_string(tag) + "</integer>" + extra + "</dict>";
}

TEST(NodeDescription, ChildNumbering) {
    const std::string skip = "<key>InitOnLoad</key><false/>";
    struct Case { const char* name; std::string entries; std::vector<int> tags; };
    // Numbering starts at 1 and stops at the first number without an entry: with Node1, Node2 and
    // Node4, the search ends at 3 and Node4 is never built. "Node12-x" does not stand in for
    // Node2, since its text before the dash is "Node12". A skipped Node1 still counts as present,
    // so Node2 and Node3 follow.
    const Case cases[] = {
        {"a gap ends the list", child("Node1", 1) + child("Node2", 2) + child("Node4", 4), {1, 2}},
        {"a dash suffix names the same child", child("Node1", 1) + child("Node2-title", 2) + child("Node3", 3), {1, 2, 3}},
        {"the text before the dash must match exactly", child("Node1", 1) + child("Node12-x", 12), {1}},
        {"InitOnLoad false skips but counts", child("Node1", 1, skip) + child("Node2", 2) + child("Node3", 3), {2, 3}},
        {"numbers, not key order, give the order", child("Node3", 3) + child("Node1", 1) + child("Node2", 2), {1, 2, 3}},
        {"no Node1, no children", child("Node2", 2), {}},
    };
    for (const Case& c : cases) {
        auto description = describe(c.entries);
        // A new parent for each case, so children of the previous case cannot slip into the tags
        // compared here.
        auto parent = engine::RefPtr<CKNode>(CKNode::createNode());
        NodeDescription::initializeChildrenWithDictionary(description.get(), parent.get());
        EXPECT_EQ(childTags(*parent), c.tags) << c.name;
    }
}

TEST(NodeDescription, CommonKeysApplyAndAbsentOnesKeepDefaults) {
    useWindow(480, 320);
    // The anchor's angle brackets are escaped because the text is XML; parsed, it is <0.5,0.5>,
    // the form taken as it stands. The position is a percentage of the window: 50% of 480 is 240
    // and 25% of 320 is 80.
    auto description = describe(
        "<key>Instance</key><string>Node</string><key>ZOrder</key><integer>3</integer>"
        "<key>Tag</key><integer>7</integer><key>Name</key><string>title</string><key>InVisible</key><true/>"
        "<key>Rotation</key><real>45</real><key>Scale</key><real>0.5</real>"
        "<key>AnchorPoint</key><string>&lt;0.5,0.5&gt;</string><key>Position</key><string>{50,25}</string>");
    auto parent = engine::RefPtr<CKNode>(CKNode::createNode());
    engine::Node* node = NodeDescription::nodeWithDictionary(description.get(), parent.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), parent.get());
    // Passing a parent is enough to have the node added to it under its described tag.
    EXPECT_EQ(parent->getChildByTag(7), node);
    EXPECT_EQ(node->zOrder(), 3);
    EXPECT_EQ(node->nodeName(), "title");
    EXPECT_EQ(node->description(), description.get());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->rotation(), 45);
    EXPECT_EQ(node->scale(), 0.5f);
    EXPECT_EQ(node->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(node->position(), (engine::Vec2{240, 80}));

    auto plain = describe("<key>Instance</key><string>Node</string><key>InVisible</key><false/>");
    // With a null parent the node is still built and returned, just not attached to anything.
    engine::Node* defaults = NodeDescription::nodeWithDictionary(plain.get(), nullptr);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->parent(), nullptr);
    EXPECT_TRUE(defaults->isVisible());
    EXPECT_EQ(defaults->tag(), engine::kNoTag);
    EXPECT_EQ(defaults->zOrder(), 0);
    EXPECT_EQ(defaults->scale(), 1.0f);
    EXPECT_EQ(defaults->position(), engine::Vec2{});
    EXPECT_EQ(defaults->nodeName(), "");
}

// initResource runs after the children, and each child subtree is complete first.
class OrderProbe : public CKNode {
public:
    CK_DECLARE_CLASS();
    static OrderProbe* createNode() { return engine::createAutoreleased<OrderProbe>(); }
    // Each entry is name and child count, such as "a:1", so it also shows that the name was set
    // and the children added before this call.
    void initResource() override { order().push_back(nodeName() + ":" + std::to_string(childrenCount())); }
    // One list for all probes, since the nodes are created by name and the test cannot hand them a
    // place to write to.
    static std::vector<std::string>& order() {
        static std::vector<std::string> names;
        return names;
    }
};
CK_REGISTER_CLASS(OrderProbe);

TEST(NodeDescription, SubtreesCompleteBeforeTheParentsInitResource) {
    auto probe = [](const std::string& name, const std::string& inner) {
        return "<dict><key>Instance</key><string>OrderProbe</string><key>Name</key><string>" + name + "</string>" +
               inner + "</dict>";
    };
    auto description = describe("<key>Instance</key><string>OrderProbe</string><key>Name</key><string>root</string>"
                                "<key>Node1</key>" + probe("a", "<key>Node1</key>" + probe("a1", "")) +
                                "<key>Node2</key>" + probe("b", ""));
    // The list outlives a single test run, so old entries are dropped before the tree is built.
    OrderProbe::order().clear();
    engine::RefPtr<engine::Node> root = NodeDescription::nodeWithDictionary(description.get(), nullptr);
    // The deepest node comes first: a1 has no children, then a with a1 inside, then b, and at last
    // root with its two direct children.
    EXPECT_EQ(OrderProbe::order(), (std::vector<std::string>{"a1:0", "a:1", "b:0", "root:2"}));
}

// An unknown kind gives null and one log line, so a mistyped Instance costs that node and does not
// stop the program.
TEST(NodeDescription, UnregisteredKindIsSkippedWithALogLine) {
    LogCapture log;
    auto description = describe("<key>Instance</key><string>Unheard</string>");
    EXPECT_EQ(NodeDescription::nodeWithDictionary(description.get(), nullptr), nullptr);
    EXPECT_EQ(log.startingWith("nodeWithDictionary: ").size(), 1u);
}

}  // namespace
