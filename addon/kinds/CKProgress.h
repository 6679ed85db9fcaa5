// The "Progress" kind: a progress timer over a described sprite ("Node1") or
// a picture ("ImageName"), radial or filling as a bar from the left.
#pragma once

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "addon/CreateNode.h"
#include "engine/nodes/progress/ProgressTimer.h"

class CKProgress : public Described<engine::ProgressTimer> {
public:
    CK_DECLARE_CLASS();
    static CKProgress* createNode() { return addon::createNode(new CKProgress()); }
    // No children: "Node1" is the timer's picture.
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

protected:
    CKProgress() = default;
};
