// The "Sprite" kind, the default of descriptions: a picture from a file or a
// frame ("UseBatchNode"), optionally expanded to cover the window, with
// opacity, flips and blend factors from the description.
#pragma once

#include <string>

#include "addon/CKClassFactory.h"
#include "addon/CKDescribed.h"
#include "addon/CreateNode.h"
#include "engine/nodes/sprite/Sprite.h"

class CKSprite : public Described<engine::Sprite> {
public:
    CK_DECLARE_CLASS();
    // A sprite without a picture.
    static CKSprite* createNode() { return addon::createNode(new CKSprite()); }
    bool initWithDictionary(engine::Dictionary* description, engine::Node* parent) override;

    // Shows the whole of another picture; see NodeServices::setTextureByFile.
    void setTextureByFile(const std::string& file);

    // The OpenGL number of a blend factor name such as "GL_ONE_MINUS_SRC_ALPHA", or -1.
    static int blendFactorNamed(const std::string& name);

protected:
    CKSprite() = default;

private:
    void initPicture(engine::Dictionary* description);
    void applyLooks(engine::Dictionary* description);
};
