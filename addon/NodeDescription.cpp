// The description build shared by every node kind.
#include "addon/NodeDescription.h"

#include "addon/CKClassFactory.h"
#include "addon/GameConfiguration.h"
#include "addon/NodeGroup.h"
#include "engine/base/Log.h"

namespace {
using Config = GameConfiguration;
}

// The factory can return objects that are not nodes, such as a NodeGroup, hence the cast. The
// node's own `initWithDictionary` does the build, including joining the parent.
engine::Node* NodeDescription::nodeWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    std::string kind = Config::stringForKey(description, "Instance", "Sprite");
    engine::Ref* object = CKClassFactory::sharedClassFactory()->getClassByName(kind);
    auto* node = dynamic_cast<engine::Node*>(object);
    if (!node) {
        engine::log("nodeWithDictionary: \"%s\" is not a registered node kind; the node is skipped", kind.c_str());
        return nullptr;
    }
    node->initWithDictionary(description, parent);
    return node;
}

// Each key is tested before it is read because the getters' defaults are not the engine's: an
// absent "Scale" would read 0 and shrink the node to nothing.
void NodeDescription::applyCommonKeys(engine::Node& node, engine::Dictionary* description, engine::Node* parent) {
    if (Config::hasKey(description, "ZOrder")) node.setZOrder(Config::intForDictionary(description, "ZOrder"));
    if (Config::hasKey(description, "Tag")) node.setTag(Config::intForDictionary(description, "Tag"));
    // Z-order and tag are set first, so the parent receives a node that already carries them.
    if (parent) parent->addChild(&node);
    node.setDescription(description);
    if (Config::hasKey(description, "Name")) node.setNodeName(Config::stringForKey(description, "Name", ""));
    if (Config::hasKey(description, "InVisible")) node.setVisible(!Config::boolForDictionary(description, "InVisible"));
    if (Config::hasKey(description, "Rotation")) node.setRotation(Config::floatForDictionary(description, "Rotation"));
    if (Config::hasKey(description, "Scale")) node.setScale(Config::floatForDictionary(description, "Scale"));
    if (Config::hasKey(description, "AnchorPoint")) node.setAnchorPoint(Config::pointForDictionary(description, "AnchorPoint"));
    if (Config::hasKey(description, "Position")) node.setPosition(Config::pointForDictionary(description, "Position"));
    // Must follow "Name", since the group files the template under the node's name.
    if (Config::hasKey(description, "Group")) NodeGroup::joinAsTemplate(node, Config::stringForKey(description, "Group", ""), parent);
}

std::string NodeDescription::childKey(const engine::Dictionary* description, int number) {
    std::string wanted = "Node" + std::to_string(number);
    // The whole text before the "-" is compared, so "Node21" is not taken for child 2. A key
    // without "-" is compared in full.
    for (const auto& [key, value] : *description)
        if (key.substr(0, key.find('-')) == wanted) return key;
    // No key matched, so looking this one up finds nothing, which is how the caller's loop ends.
    return wanted;
}

void NodeDescription::initializeChildrenWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    if (!description) return;
    // Node1, Node2 and Node4 build two children, as the gap at 3 ends the loop. A child that is no
    // dictionary, or has "InitOnLoad" off, uses up its number without ending it.
    for (int number = 1;; ++number) {
        engine::Ref* value = description->get(childKey(description, number));
        if (!value) return;
        auto* child = dynamic_cast<engine::Dictionary*>(value);
        if (!child) {
            engine::log("initializeChildrenWithDictionary: child %d is not a dictionary; skipped", number);
            continue;
        }
        if (Config::boolForDictionary(child, "InitOnLoad", true)) nodeWithDictionary(child, parent);
    }
}

bool NodeDescription::finishBuild(engine::Node& node, engine::Dictionary* description, engine::Node* parent,
                                  Children children) {
    // The node joins its parent and gets its description before its children are built; a child
    // with a "Group" key reads that description. `initResource` comes last, when the subtree is
    // complete.
    node.initializeWithDictionary(description, parent);
    if (children == Children::Build) initializeChildrenWithDictionary(description, &node);
    node.initResource();
    return true;
}

bool NodeDescription::initWithName(engine::Node& node, const std::string& name) {
    node.setNodeName(name);
    // A missing entry does not stop the build: with a null description the common keys count as
    // absent and no children are built. In a found entry, a "Name" key replaces the name set
    // above.
    engine::Dictionary* description = GameConfiguration::sharedInstance()->dictionaryForKey(name);
    if (!description) engine::log("initWithName: the configuration has no description \"%s\"", name.c_str());
    node.setDescription(description);
    node.initWithDictionary(description, nullptr);
    return true;
}
