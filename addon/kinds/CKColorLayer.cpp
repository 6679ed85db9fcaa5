// The described colour layer.
#include "addon/kinds/CKColorLayer.h"

#include "addon/CreateNode.h"
#include "addon/GameConfiguration.h"

CK_REGISTER_CLASS_AS(CKColorLayer, "ColorLayer");

CKColorLayer* CKColorLayer::createNode() {
    return addon::createNode(new CKColorLayer(), [](CKColorLayer& layer) { return layer.init(); });
}

bool CKColorLayer::initWithDictionary(engine::Dictionary* description, engine::Node* parent) {
    engine::Vec2 size = GameConfiguration::pointForDictionary(description, "Size");
    engine::Color4B color = GameConfiguration::colorForDictionary(description, "Color");
    // A failed initialisation skips the keys and children but is not a failed build.
    if (!initWithColor(color, size.x, size.y)) return true;
    return finishBuild(description, parent);
}
