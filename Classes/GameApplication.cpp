#include "GameApplication.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    engine::Size frame = director.frameSize();
    float longSide = std::max(frame.width, frame.height), shortSide = std::min(frame.width, frame.height);
    float designWidth = shortSide > 0 ? longSide / shortSide * 320 : 320;
    director.setDesignResolution({designWidth, 320}, engine::ResolutionPolicy::ShowAll);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    const std::string& requested = launchOptions().firstScene;
    engine::log("GameApplication: no screens are built yet; running an empty scene%s%s",
                requested.empty() ? "" : " instead of ", requested.c_str());
    director.runWithScene(engine::Scene::create());
    return true;
}

void GameApplication::applicationDidEnterBackground() { engine::Director::shared().pause(); }

void GameApplication::applicationWillEnterForeground() { engine::Director::shared().resume(); }

engine::Application* engine::createApplication() { return new GameApplication; }
