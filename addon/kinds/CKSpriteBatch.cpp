// The described sprite batch.
#include "addon/kinds/CKSpriteBatch.h"

#include "addon/GameConfiguration.h"
#include "engine/base/Log.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"

// Loads a frames sheet and its picture from one base name, then builds the children, which can
// look up their frames because the sheet is already cached by then.
CK_REGISTER_CLASS_AS(CKSpriteBatch, "SpriteBatch");

namespace {
constexpr std::size_t kInitialCapacity = 5;
}

bool CKSpriteBatch::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    std::string base = GameConfiguration::stringForKey(description, "ImageName", "");
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(base + ".plist");
    // With "ImageName" set to "ui/icons", the sheet is ui/icons.plist and the picture
    // ui/icons.png; only a failed picture stops the build.
    if (!initWithFile(base + ".png", kInitialCapacity)) {
        engine::log("SpriteBatch: cannot load the picture %s.png", base.c_str());
        return false;
    }
    return finishBuild(description, parent);
}
