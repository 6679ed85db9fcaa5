// The described plain node: the "Node" kind, a grouping node without content.
#pragma once

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "engine/scene/Node.h"

class CKNode : public Described<engine::Node> {
public:
    CK_DECLARE_CLASS();
    static CKNode* createNode() { return engine::createAutoreleased<CKNode>(); }

    CKNode() = default;
};
