// The described colour layer.
#include "addon/kinds/CKColorLayer.h"

#include "addon/GameConfiguration.h"

CK_REGISTER_CLASS_AS(CKColorLayer, "ColorLayer");

CKColorLayer* CKColorLayer::createNode() {
    auto* layer = new CKColorLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return static_cast<CKColorLayer*>(layer->autorelease());
}

bool CKColorLayer::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    engine::Vec2 size = GameConfiguration::pointForDictionary(description, "Size");
    engine::Color4B color = GameConfiguration::colorForDictionary(description, "Color");
    // A failed initialisation skips the keys and children but is not a failed build.
    if (!initWithColor(color, size.x, size.y)) return true;
    return finishBuild(description, parent);
}
