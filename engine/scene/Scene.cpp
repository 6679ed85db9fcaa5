/*
 * Builds a root node of the current design size, placed by its corner but pivoting on its centre.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() { return static_cast<Scene*>((new Scene)->autorelease()); }

Scene::Scene() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().winSize());
}

}  // namespace engine
