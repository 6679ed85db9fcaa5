// Node groups: the table, templates, the pool and its logs.
#include "addon/NodeGroup.h"

#include "addon/CreateNode.h"
#include "addon/GameConfiguration.h"
#include "addon/NodeServices.h"
#include "addon/kinds/CKSprite.h"
#include "engine/base/Log.h"

// Lends out nodes that are made once and reused. A described node joins a group as a template;
// `handOut` then moves a node from the free list to the used list, copies the template onto it and
// adds it to the target parent, and `releaseNode` resets it and moves it back. The two lists hold
// references, so a node must be in one before it leaves the other. Groups are found through a
// shared table, which `initWithCapacity` creates and fills.
CK_REGISTER_CLASS(NodeGroup);

namespace {

std::string describeNode(const engine::Node* node) {
    // A long name is cut to fit; the text still ends properly.
    char text[160];
    std::snprintf(text, sizeof text, "<Node %p name:\"%s\" tag:%d>", static_cast<const void*>(node),
                  node->nodeName().c_str(), node->tag());
    return text;
}

}  // namespace

NodeGroup* NodeGroup::createNode() { return addon::createNode(new NodeGroup()); }

NodeGroup::~NodeGroup() {
    // Nodes outlive their group only in a parent; they must not point at it.
    auto forget = [this](engine::Ref* object) {
        auto* node = dynamic_cast<engine::Node*>(object);
        // A node may have joined another group since, so only a pointer to this one is cleared.
        if (node && node->group() == this) node->setGroup(nullptr);
    };
    for (const auto& node : *freePool_) forget(node.get());
    for (const auto& node : *used_) forget(node.get());
    for (const auto& [name, node] : *templates_) forget(node.get());
}

// Returns a reference to the pointer so that `initWithCapacity` can assign the table through it.
// Until then it is null, which the other users check.
engine::Dictionary*& NodeGroup::table() {
    static engine::Dictionary* groups = nullptr;
    return groups;
}

NodeGroup* NodeGroup::getGroup(const std::string& name) {
    return table() ? table()->getAs<NodeGroup>(name) : nullptr;
}

NodeGroup* NodeGroup::groupWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    std::string kind = GameConfiguration::stringForKey(description, "Instance", "NodeGroup");
    auto* group = dynamic_cast<NodeGroup*>(CKClassFactory::sharedClassFactory()->getClassByName(kind));
    if (!group) {
        engine::log("groupWithDictionary: \"%s\" is not a registered group class", kind.c_str());
        return nullptr;
    }
    return group->initWithDictionary(description, parent);
}

void NodeGroup::initAllResource() {
    if (!table()) return;
    // The cast needs no check because `initWithCapacity` is the one place that adds entries, and
    // it adds groups.
    for (const auto& [name, group] : *table()) static_cast<NodeGroup*>(group.get())->initResource();
}

// Drops the table's reference. If it was the last, the destructor runs and detaches the group's
// nodes.
void NodeGroup::removeGroup(const std::string& name) {
    if (table()) table()->remove(name);
}

void NodeGroup::removeAllGroups() {
    if (table()) table()->clear();
}

void NodeGroup::joinAsTemplate(engine::Node& node, const std::string& groupName, engine::Node* parent) {
    NodeGroup* group = getGroup(groupName);
    if (!group) {
        // The group's own description is an entry of the parent's description, under the group's
        // name, so the parent must have its description before its children are built.
        engine::Dictionary* parentDescription = parent ? parent->description() : nullptr;
        group = groupWithDictionary(GameConfiguration::dictionaryForDictionary(parentDescription, groupName), parent);
        if (!group) return;
    } else if (parent) {
        // The group may come from an earlier screen; copies must now go into the new parent.
        group->setTargetParent(parent);
    }
    node.setGroup(group);
    if (parent) group->addTemplate(&node, node.nodeName());
}

void NodeGroup::releaseFromGroup(engine::Node& node) {
    auto* group = dynamic_cast<NodeGroup*>(node.group());
    if (!group) return;
    group->releaseNode(&node);
    node.setGroup(nullptr);
}

NodeGroup* NodeGroup::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    int capacity = GameConfiguration::intForDictionary(description, "InitCapacity", 0);
    // The text that chose the class also serves as the group's name in the table.
    std::string name = GameConfiguration::stringForKey(description, "Instance", "NodeGroup");
    description_ = description;
    initWithCapacity(capacity, name, parent);
    return this;
}

bool NodeGroup::initWithCapacity(int capacity, const std::string& name, engine::Node* parent) {
    capacity_ = capacity;
    name_ = name;
    targetParent_ = parent;
    freePool_ = engine::makeRef<engine::Array>();
    used_ = engine::makeRef<engine::Array>();
    templates_ = engine::makeRef<engine::Dictionary>();
    if (!table()) table() = new engine::Dictionary();
    table()->set(name_, this);
    appendPool();
    return true;
}

// Adds up to `capacity_` nodes per call: with capacity 3, the total goes 3, 6, 9 as the pool runs
// dry. Zero or less adds none, and a null from an overridden `createNewNode` is skipped.
void NodeGroup::appendPool() {
    for (int i = 0; i < capacity_; ++i) {
        engine::Node* node = createNewNode();
        if (node) freePool_->add(node);
    }
}

engine::Node* NodeGroup::createNewNode() {
    CKSprite* sprite = CKSprite::createNode();
    // Lets `releaseFromGroup` find the way back to this pool from the node alone.
    sprite->setGroup(this);
    return sprite;
}

void NodeGroup::addTemplate(engine::Node* node, const std::string& templateName) {
    // Removing first makes the newest node the template when a name is used twice.
    templates_->remove(templateName);
    templates_->set(templateName, node);
}

engine::Node* NodeGroup::templateNamed(const std::string& templateName) const {
    return templates_->getAs<engine::Node>(templateName);
}

engine::Node* NodeGroup::obtainNode() {
    if (freePool_->empty()) appendPool();
    if (freePool_->empty()) {
        engine::log("POOL%s:cannot grow with capacity %d", name_.c_str(), capacity_);
        return nullptr;
    }
    // This plain pointer keeps nothing alive, so the node enters the used list before it leaves
    // the free one. Taking the last element leaves the others in place.
    engine::Ref* node = freePool_->at(freePool_->size() - 1);
    used_->add(node);
    freePool_->removeAt(freePool_->size() - 1);
    return static_cast<engine::Node*>(node);
}

void NodeGroup::releaseNode(engine::Node* node) {
    if (!node) return;
    node->setRotation(0);
    node->setScale(1.0f);
    // An idle node must not go on running actions or timed calls, nor carry them into its next
    // use.
    node->stopAllActions();
    node->unscheduleAll();
    if (node->parent()) node->removeFromParent(false);
    freePool_->add(node);  // before leaving the used list, so the pool keeps it alive
    used_->remove(node);
    engine::log("POOL%s:release:%s", name_.c_str(), describeNode(node).c_str());
    logCounts();
}

void NodeGroup::logCounts() const {
    engine::log("POOL%s:pool:%d,used:%d", name_.c_str(), static_cast<int>(freePool_->size()),
                static_cast<int>(used_->size()));
}

engine::Node* NodeGroup::handOut(const std::string& templateName, std::optional<engine::Vec2> position,
                                 std::optional<int> tag, std::optional<int> zOrder) {
    // Looked up before a node is taken, so an unknown name leaves the pool untouched.
    engine::Node* templateNode = templateNamed(templateName);
    if (!templateNode) {
        engine::log("POOL%s:no template \"%s\"", name_.c_str(), templateName.c_str());
        return nullptr;
    }
    engine::Node* node = obtainNode();
    if (!node) return nullptr;
    NodeServices::copyFromNode(*node, *templateNode);
    // Set after the copy, so a given position wins over the template's.
    if (position) node->setPosition(*position);
    engine::log("POOL%s:obtain:%s", name_.c_str(), describeNode(node).c_str());
    logCounts();
    // Without a target parent the node is returned unattached, and the given tag and z-order are
    // not applied.
    if (targetParent_) {
        targetParent_->addChild(node, zOrder.value_or(templateNode->zOrder()), tag.value_or(node->tag()));
    }
    node->initResource();
    return node;
}

engine::Node* NodeGroup::createNode(const std::string& templateName) {
    return handOut(templateName, std::nullopt, std::nullopt, std::nullopt);
}

engine::Node* NodeGroup::createNode(const std::string& templateName, engine::Vec2 position) {
    return handOut(templateName, position, std::nullopt, std::nullopt);
}

// A call with position (10, 20) and tag 7 places the copy there under tag 7, at the template's
// z-order.
engine::Node* NodeGroup::createNode(const std::string& templateName, engine::Vec2 position, int tag) {
    return handOut(templateName, position, tag, std::nullopt);
}

engine::Node* NodeGroup::createNode(const std::string& templateName, engine::Vec2 position, int tag, int zOrder) {
    return handOut(templateName, position, tag, zOrder);
}
