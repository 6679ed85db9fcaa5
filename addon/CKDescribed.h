// The description behaviour that every described node kind carries: an
// engine node class wrapped so that its dictionary hooks run the shared
// build (NodeDescription), it can leave its group (NodeGroup), and the node
// services are at hand as members.
//
//   class CKLayer : public Described<engine::Layer> { ... };
//
// Kinds that make content from their own keys override `initWithDictionary`,
// make the content, then call `finishBuild`.
#pragma once

#include <string>

#include "addon/NodeDescription.h"
#include "addon/NodeGroup.h"
#include "addon/NodeServices.h"

template <class EngineNode>
class Described : public EngineNode {
public:
    void initializeWithDictionary(engine::Dictionary* description, engine::Node* parent) override {
        NodeDescription::applyCommonKeys(*this, description, parent);
    }
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override {
        return finishBuild(description, parent);
    }
    void releaseFromGroup() override { NodeGroup::releaseFromGroup(*this); }

    void initializeChildrenWithDictionary(engine::Dictionary* description, engine::Node* parent) {
        NodeDescription::initializeChildrenWithDictionary(description, parent);
    }

    engine::Node* getChildByTagPath(const std::string& path) const { return NodeServices::getChildByTagPath(*this, path); }
    void addAction(engine::Action* action, const std::string& name) { NodeServices::addAction(*this, action, name); }
    void addAction(engine::Action* action, const std::string& name, int tag) {
        NodeServices::addAction(*this, action, name, tag);
    }
    engine::Action* actionByName(const std::string& name) const { return NodeServices::actionByName(*this, name); }
    engine::Action* runActionByName(const std::string& name) { return NodeServices::runActionByName(*this, name); }
    void stopActionByName(const std::string& name) { NodeServices::stopActionByName(*this, name); }
    engine::Action* stopAndRunActionByName(const std::string& name) {
        return NodeServices::stopAndRunActionByName(*this, name);
    }
    // Calls `(self->*operation)()` after `delay` seconds, `self` being this node as class T.
    template <class T>
    void call(void (T::*operation)(), float delay) {
        T* self = static_cast<T*>(this);
        NodeServices::call(*this, [self, operation] { (self->*operation)(); }, delay);
    }
    template <class T>
    void call(void (T::*operation)(engine::Node*, engine::Ref*), engine::Ref* data, float delay) {
        T* self = static_cast<T*>(this);
        NodeServices::call(*this, [self, operation](engine::Node* node, engine::Ref* d) { (self->*operation)(node, d); },
                           data, delay);
    }
    void setProperty(engine::Ref* object, const std::string& name) { NodeServices::setProperty(*this, object, name); }
    engine::Ref* getProperty(const std::string& name) const { return NodeServices::getProperty(*this, name); }
    void removeObjectForKey(const std::string& name) { NodeServices::removeObjectForKey(*this, name); }
    void copyFromNode(const engine::Node& templateNode) { NodeServices::copyFromNode(*this, templateNode); }
    engine::Rect worldBoundingBox() const { return NodeServices::worldBoundingBox(*this); }

protected:
    using EngineNode::EngineNode;

    bool finishBuild(engine::Dictionary* description, engine::Node* parent,
                     NodeDescription::Children children = NodeDescription::Children::Build) {
        return NodeDescription::finishBuild(*this, description, parent, children);
    }
};
