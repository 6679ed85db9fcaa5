// The "SpriteBatch" kind: one frames sheet and its picture ("ImageName" is
// the base name of both), whose described children are frames of the sheet.
#pragma once

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "addon/CreateNode.h"
#include "engine/nodes/sprite/SpriteBatchNode.h"

class CKSpriteBatch : public Described<engine::SpriteBatchNode> {
public:
    CK_DECLARE_CLASS();
    static CKSpriteBatch* createNode() { return addon::createNode(new CKSpriteBatch()); }
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

protected:
    CKSpriteBatch() = default;
};
