// Named pools of reusable nodes. A described node with the key "Group"
// becomes a template of that group; code asks the group for a copy of a
// template by name, gets a pooled node made to look like it (added to the
// group's target parent) and hands it back through `releaseFromGroup`.
//
// Groups live in one process-wide table by name. The pool grows by its
// capacity whenever it runs empty and never shrinks; with capacity 0 it
// cannot grow and hands out nothing.
#pragma once

#include <optional>
#include <string>

#include "addon/CKClassFactory.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"
#include "engine/scene/Node.h"

class NodeGroup : public engine::Ref {
public:
    CK_DECLARE_CLASS();
    static NodeGroup* createNode();
    ~NodeGroup() override;

    // ----- the group table
    static NodeGroup* getGroup(const std::string& name);
    // Creates the group class named by "Instance" (default "NodeGroup") and initialises it.
    static NodeGroup* groupWithDictionary(engine::Dictionary* description, engine::Node* parent);
    static void initAllResource();
    static void removeGroup(const std::string& name);
    static void removeAllGroups();

    // ----- the node side (step "Group" of the common keys; `releaseFromGroup`)
    static void joinAsTemplate(engine::Node& node, const std::string& groupName, engine::Node* parent);
    static void releaseFromGroup(engine::Node& node);

    // ----- the group
    NodeGroup* initWithDictionary(engine::Dictionary* description, engine::Node* parent);
    bool initWithCapacity(int capacity, const std::string& name, engine::Node* parent);
    void appendPool();
    virtual engine::Node* createNewNode();
    virtual void step(float /*dt*/) {}
    virtual void initResource() {}

    void addTemplate(engine::Node* node, const std::string& templateName);
    // The last free node, moved to the used list; nullptr when the pool cannot grow.
    engine::Node* obtainNode();
    void releaseNode(engine::Node* node);

    // A copy of the template, placed in the target parent (at the template's
    // z-order unless given) and owned by the pool. nullptr, logged, when
    // there is no such template or the pool cannot grow.
    engine::Node* createNode(const std::string& templateName);
    engine::Node* createNode(const std::string& templateName, engine::Vec2 position);
    engine::Node* createNode(const std::string& templateName, engine::Vec2 position, int tag);
    engine::Node* createNode(const std::string& templateName, engine::Vec2 position, int tag, int zOrder);

    int capacity() const { return capacity_; }
    const std::string& name() const { return name_; }
    engine::Node* targetParent() const { return targetParent_.get(); }
    void setTargetParent(engine::Node* parent) { targetParent_ = parent; }
    engine::Dictionary* description() const { return description_; }
    std::size_t freeCount() const { return freePool_->size(); }
    std::size_t usedCount() const { return used_->size(); }
    engine::Node* templateNamed(const std::string& templateName) const;

protected:
    NodeGroup() = default;

private:
    engine::Node* handOut(const std::string& templateName, std::optional<engine::Vec2> position,
                          std::optional<int> tag, std::optional<int> zOrder);
    void logCounts() const;

    // The group table; created with the first group, never destroyed.
    static engine::Dictionary*& table();

    int capacity_ = 0;
    engine::RefPtr<engine::Array> freePool_ = engine::makeRef<engine::Array>();
    engine::RefPtr<engine::Array> used_ = engine::makeRef<engine::Array>();
    std::string name_;
    // Held, as the group outlives the screen that made it in the process-wide table.
    engine::RefPtr<engine::Node> targetParent_;
    engine::RefPtr<engine::Dictionary> templates_ = engine::makeRef<engine::Dictionary>();
    engine::Dictionary* description_ = nullptr;
};
