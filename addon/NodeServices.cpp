// Node services: tag paths, named actions, delayed calls, properties.
#include "addon/NodeServices.h"

#include "addon/GameConfiguration.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

engine::Node* NodeServices::getChildByTagPath(const engine::Node& node, const std::string& path) {
    const engine::Node* current = &node;
    std::size_t start = 0;
    while (current) {
        std::size_t end = path.find('-', start);
        int tag = GameConfiguration::intFromText(path.substr(start, end == std::string::npos ? end : end - start));
        current = current->getChildByTag(tag);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<engine::Node*>(current);
}

void NodeServices::addAction(engine::Node& node, engine::Action* action, const std::string& name) {
    // The last action is only a reference: forget it when its action leaves the store.
    if (node.lastAction() && node.lastAction() == actionByName(node, name) && node.lastAction() != action)
        node.setLastAction(nullptr);
    node.namedActions()->set(name, action);
}

void NodeServices::addAction(engine::Node& node, engine::Action* action, const std::string& name, int tag) {
    if (action) action->setTag(tag);
    addAction(node, action, name);
}

engine::Action* NodeServices::actionByName(const engine::Node& node, const std::string& name) {
    return node.namedActions()->getAs<engine::Action>(name);
}

engine::Action* NodeServices::runActionByName(engine::Node& node, const std::string& name) {
    engine::Action* action = actionByName(node, name);
    node.setLastAction(action);
    if (action) node.runAction(action);
    return action;
}

void NodeServices::stopActionByName(engine::Node& node, const std::string& name) {
    if (engine::Action* action = actionByName(node, name)) node.stopActionByTag(action->tag());
}

engine::Action* NodeServices::stopAndRunActionByName(engine::Node& node, const std::string& name) {
    node.stopAllActions();
    return runActionByName(node, name);
}

void NodeServices::call(engine::Node& node, std::function<void()> operation, float delay) {
    node.runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(operation))}));
}

void NodeServices::call(engine::Node& node, std::function<void(engine::Node*, engine::Ref*)> operation,
                        engine::Ref* data, float delay) {
    engine::Node* self = &node;
    node.runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFuncND::create([self, operation = std::move(operation)](engine::Node*, engine::Ref* d) {
             operation(self, d);
         }, data)}));
}

void NodeServices::setProperty(engine::Node& node, engine::Ref* object, const std::string& name) {
    node.properties()->set(name, object);
}

engine::Ref* NodeServices::getProperty(const engine::Node& node, const std::string& name) {
    engine::Dictionary* properties = node.propertiesIfAny();
    return properties ? properties->get(name) : nullptr;
}

void NodeServices::removeObjectForKey(engine::Node& node, const std::string& name) {
    if (engine::Dictionary* properties = node.propertiesIfAny()) properties->remove(name);
}

void NodeServices::copyFromNode(engine::Node& node, const engine::Node& templateNode) {
    node.namedActions()->clear();
    node.setLastAction(nullptr);
    node.setDescription(templateNode.description());
    node.setNodeName(templateNode.nodeName());
    node.setGroup(templateNode.group());
    node.setAnchorPoint(templateNode.anchorPoint());
}

engine::Rect NodeServices::worldBoundingBox(const engine::Node& node) {
    return node.nodeToWorldTransform().apply(engine::Rect{{0, 0}, node.contentSize()});
}
