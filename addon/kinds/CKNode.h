// The described plain node: the "Node" kind, a grouping node without content.
#pragma once

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "addon/CreateNode.h"
#include "engine/scene/Node.h"

class CKNode : public Described<engine::Node> {
public:
    CK_DECLARE_CLASS();
    static CKNode* createNode() { return addon::createNode(new CKNode()); }

    CKNode() = default;
};
