// Lays the running scene out again for a new window shape.
#include "Classes/common/ScreenLayout.h"

#include "addon/GameConfiguration.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

int gListener = 0;  // the observer's identity

void placeDescribed(engine::Node& node) {
    if (engine::Dictionary* description = node.description())
        if (GameConfiguration::hasKey(description, "Position"))
            node.setPosition(GameConfiguration::pointForDictionary(description, "Position"));
    for (engine::Node* child : node.children()) placeDescribed(*child);
}

// Inner followers first: a panel is placed before the screen that holds it looks at it.
void callFollowers(engine::Node& node) {
    for (engine::Node* child : node.children()) callFollowers(*child);
    if (auto* follower = dynamic_cast<ShapeFollower*>(&node)) follower->followNewShape();
}

}  // namespace

void layOutAgain(engine::Node& scene) {
    placeDescribed(scene);
    callFollowers(scene);
}

void followWindowShapes() {
    auto& center = engine::NotificationCenter::shared();
    center.removeAllObservers(&gListener);
    center.addObserver(&gListener, [](engine::Ref*) {
        if (engine::Scene* scene = engine::Director::shared().runningScene()) layOutAgain(*scene);
    }, engine::Director::kDesignSizeChanged);
}
