// Services every node offers once built: finding a described node by a path
// of tags ("4-1": child tag 4, then its child tag 1), actions stored and run
// by name, delayed calls, named properties, taking over a template's
// identity, and the node's box in world coordinates.
//
// They work on any engine node (the fields live on engine::Node); the
// described kinds also offer them as members (CKDescribed.h).
#pragma once

#include <functional>
#include <string>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class NodeServices {
public:
    // nullptr as soon as a step finds no child with the tag.
    static engine::Node* getChildByTagPath(const engine::Node& node, const std::string& path);

    // Stores (retains) `action` under `name`, replacing an earlier one.
    static void addAction(engine::Node& node, engine::Action* action, const std::string& name);
    static void addAction(engine::Node& node, engine::Action* action, const std::string& name, int tag);
    static engine::Action* actionByName(const engine::Node& node, const std::string& name);
    // Makes the stored action the node's `lastAction` and runs it; nullptr runs nothing.
    static engine::Action* runActionByName(engine::Node& node, const std::string& name);
    // Stops the node's running action with the stored action's tag.
    static void stopActionByName(engine::Node& node, const std::string& name);
    // Stops every running action of the node first.
    static engine::Action* stopAndRunActionByName(engine::Node& node, const std::string& name);

    // Runs `operation` after `delay` seconds as an action of the node, so
    // stopping the node's actions (or cleaning it up) cancels it.
    static void call(engine::Node& node, std::function<void()> operation, float delay);
    static void call(engine::Node& node, std::function<void(engine::Node*, engine::Ref*)> operation,
                     engine::Ref* data, float delay);

    static void setProperty(engine::Node& node, engine::Ref* object, const std::string& name);
    static engine::Ref* getProperty(const engine::Node& node, const std::string& name);
    static void removeObjectForKey(engine::Node& node, const std::string& name);

    // Takes the template's description, name, group and anchor point and
    // empties the node's named actions; nothing else is copied.
    static void copyFromNode(engine::Node& node, const engine::Node& templateNode);

    // The content rectangle through the node-to-world transform, as the
    // axis-aligned box around its corners.
    static engine::Rect worldBoundingBox(const engine::Node& node);
};
