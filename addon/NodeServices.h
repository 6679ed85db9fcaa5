// Services every node offers once built: finding a described node by a path
// of tags ("4-1": child tag 4, then its child tag 1), actions stored and run
// by name, delayed calls, named properties, taking over a template's
// identity, and the node's box in world coordinates; on sprites a picture
// change by file name, on labels a number, and frame animations from
// numbered pictures.
//
// They work on any engine node (the fields live on engine::Node); the
// described kinds also offer them as members (CKDescribed.h).
#pragma once

#include <functional>
#include <string>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Animation;
class LabelAtlas;
class Sprite;
}  // namespace engine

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

    // Shows the whole picture of `file`. An empty name shows the "Assert
    // error" box; a picture that cannot load leaves the sprite as it was.
    static void setTextureByFile(engine::Sprite& sprite, const std::string& file);
    // The number as "%d".
    static void setNumber(engine::LabelAtlas& label, int number);
    // Frames "<prefix>1.png" to "<prefix><count>.png", from the frame cache or
    // else loaded whole (and cached); `delay` seconds each. The loop count is
    // not used: the animation keeps its default. Autoreleased.
    static engine::Animation* createWithFileName(const std::string& prefix, float delay, int count, int loops,
                                                 bool restoreOriginalFrame);
};

// The texture cache as the game asks about it.
class CKTextureCache {
public:
    // How many textures the cache holds.
    static std::size_t getCount();
};
