// The "ColorLayer" kind: a layer filled with "Color" over "Size".
#pragma once

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "engine/nodes/layer/LayerColor.h"

class CKColorLayer : public Described<engine::LayerColor> {
public:
    CK_DECLARE_CLASS();
    static CKColorLayer* createNode();
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

protected:
    CKColorLayer() = default;
};
