// Building live nodes from descriptions: property-list dictionaries that name
// a node's kind ("Instance"), its common keys, its kind's own keys and its
// children "Node1", "Node2", ...
//
// A build runs, in order: the kind's content from its own keys; the common
// keys (ZOrder, Tag, adding to the parent, the description, Name, InVisible,
// Rotation, Scale, AnchorPoint, Position, Group); the children in number
// order, each subtree complete before the next; then `initResource`. Absent
// keys leave the engine's defaults. This is the one place that build lives;
// every kind calls it through `Described` (CKDescribed.h).
#pragma once

#include <string>

#include "engine/core/Value.h"
#include "engine/scene/Node.h"

// The shared placeholder for an absent value where a container needs an object.
class NullValue {
public:
    static engine::Null* null() { return engine::Null::shared(); }
};

class NodeDescription {
public:
    // A node of the description's kind ("Instance", default "Sprite"), built
    // and, when a parent is given, added to it. Autoreleased (the parent keeps
    // it). nullptr, with a log line, when the kind names no registered node class.
    static engine::Node* nodeWithDictionary(engine::Dictionary* description, engine::Node* parent);

    // The common keys in their order, applied to `node`.
    static void applyCommonKeys(engine::Node& node, engine::Dictionary* description, engine::Node* parent);

    // Builds children "Node1", "Node2", ... into `parent` until the first missing number.
    static void initializeChildrenWithDictionary(engine::Dictionary* description, engine::Node* parent);
    // The key that holds child `number`: "Node<number>" or a key whose text
    // before its first "-" is exactly that (so "Node2-title" is child 2).
    static std::string childKey(const engine::Dictionary* description, int number);

    enum class Children { Build, Skip };
    // The steps after a kind's content: the node's (virtual) common keys, the
    // children, then its `initResource`. Returns true.
    static bool finishBuild(engine::Node& node, engine::Dictionary* description, engine::Node* parent,
                            Children children = Children::Build);

    // Binds `node` to the top-level configuration entry `name` and builds it
    // without a parent: the screen build of `scene`.
    static bool initWithName(engine::Node& node, const std::string& name);
};
