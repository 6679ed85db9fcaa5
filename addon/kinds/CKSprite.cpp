// The described sprite.
#include "addon/kinds/CKSprite.h"

#include <algorithm>
#include <utility>

#include "addon/GameConfiguration.h"
#include "engine/scene/Director.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"

// Builds a sprite in a fixed order: the picture, then its looks, then the common finishing step.
// The looks come second because the expanding scale is computed from the size the picture gave the
// sprite. Keys that are absent mostly leave the sprite's current state alone, and a sprite without
// "ImageName" is still built.
CK_REGISTER_CLASS_AS(CKSprite, "Sprite");

namespace {
using Config = GameConfiguration;
}

int CKSprite::blendFactorNamed(const std::string& name) {
    static const std::pair<const char*, int> factors[] = {
        {"GL_ZERO", 0},
        {"GL_ONE", 1},
        {"GL_SRC_COLOR", 0x0300},
        {"GL_ONE_MINUS_SRC_COLOR", 0x0301},
        {"GL_SRC_ALPHA", 0x0302},
        {"GL_ONE_MINUS_SRC_ALPHA", 0x0303},
        {"GL_DST_ALPHA", 0x0304},
        {"GL_ONE_MINUS_DST_ALPHA", 0x0305},
        {"GL_DST_COLOR", 0x0306},
        {"GL_ONE_MINUS_DST_COLOR", 0x0307},
        {"GL_SRC_ALPHA_SATURATE", 0x0308},
    };
    // The match is exact and case-sensitive. Failure has to be -1 because 0 is a real result, that
    // of "GL_ZERO".
    for (const auto& [factorName, value] : factors)
        if (name == factorName) return value;
    return -1;
}

bool CKSprite::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    initPicture(description);
    applyLooks(description);
    return finishBuild(description, parent);
}

void CKSprite::initPicture(engine::Dictionary* description) {
    if (!Config::hasKey(description, "ImageName")) return;  // stays an empty sprite
    std::string image = Config::stringForKey(description, "ImageName", "");
    if (Config::boolForDictionary(description, "UseBatchNode", false)) {
        // The frames must be in the shared cache before the sprite asks for one by name; without
        // "FramesFile" they must have been loaded earlier.
        if (Config::hasKey(description, "FramesFile"))
            engine::SpriteFrameCache::shared().addSpriteFramesWithFile(Config::stringForKey(description, "FramesFile", ""));
        initWithSpriteFrameName(image);
    } else {
        initWithFile(image);
    }
}

void CKSprite::applyLooks(engine::Dictionary* description) {
    engine::Size content = contentSize();
    // An empty sprite has no size, so this check also prevents a division by zero.
    if (Config::boolForDictionary(description, "AutoExpand") && content.width > 0 && content.height > 0) {
        engine::Size window = engine::Director::shared().winSize();
        // The larger ratio covers the window on both axes: a 100x100 picture in a 480x320 window
        // gets max(4.8, 3.2) = 4.8 and spans 480x480, overflowing in height.
        setScale(std::max(window.width / content.width, window.height / content.height));
    }
    if (Config::hasKey(description, "Opacity"))
        setOpacity(Config::lowByteOf(Config::floatForDictionary(description, "Opacity")));
    if (Config::hasKey(description, "FlipX")) setFlipX(Config::boolForDictionary(description, "FlipX"));
    if (Config::hasKey(description, "FlipY")) setFlipY(Config::boolForDictionary(description, "FlipY"));
    // Starting from the current blend lets a description replace one factor alone; an absent or
    // unknown name yields -1 and keeps the existing factor.
    engine::BlendFunc blend = blendFunc();
    int source = blendFactorNamed(Config::stringForKey(description, "BlendFuncSrc", ""));
    int destination = blendFactorNamed(Config::stringForKey(description, "BlendFuncDst", ""));
    if (source >= 0) blend.source = static_cast<uint32_t>(source);
    if (destination >= 0) blend.destination = static_cast<uint32_t>(destination);
    setBlendFunc(blend);
}

void CKSprite::setTextureByFile(const std::string& file) { NodeServices::setTextureByFile(*this, file); }
