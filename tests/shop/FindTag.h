// The first node with a tag anywhere below a panel: the panels' buttons sit
// in menus that have no tag of their own.
#pragma once

#include "engine/scene/Node.h"

inline engine::Node* findTag(const engine::Node& node, int tag) {
    for (engine::Node* child : node.children()) {
        if (child->tag() == tag) return child;
        if (engine::Node* found = findTag(*child, tag)) return found;
    }
    return nullptr;
}
