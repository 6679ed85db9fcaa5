// Scenes by name.
#include "addon/CKScene.h"

#include "addon/CKClassFactory.h"
#include "addon/NodeDescription.h"
#include "addon/kinds/CKLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

// Takes the text before the first dash as the registry name and the text up to the next dash as
// the description, then builds the created object and hangs it in a new scene. Without a dash the
// whole name serves as both.
engine::Scene* CKScene::scene(const std::string& name) {
    std::size_t dash = name.find('-');
    std::string className = name.substr(0, dash);
    std::string layerName = name;
    if (dash != std::string::npos) {
        std::size_t next = name.find('-', dash + 1);
        // For "Layer-CoverLayer-2" the dashes are at 5 and 16, so 10 characters are taken.
        layerName = name.substr(dash + 1, next == std::string::npos ? next : next - dash - 1);
    }

    engine::Scene* scene = engine::Scene::create();
    engine::Ref* object = CKClassFactory::sharedClassFactory()->getClassByName(className);
    auto* layer = dynamic_cast<engine::Node*>(object);
    if (!layer) {
        engine::log("scene: no node class is registered as \"%s\"; the scene \"%s\" stays empty",
                    className.c_str(), name.c_str());
        return scene;
    }
    if (auto* screen = dynamic_cast<CKLayer*>(layer))
        screen->initWithName(layerName);
    else
        NodeDescription::initWithName(*layer, layerName);
    scene->addChild(layer, 0, 1);
    return scene;
}
