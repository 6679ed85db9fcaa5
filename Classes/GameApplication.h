// The game's application object: sets up the director and opens the first
// scene. For now it opens an empty scene; the start-up sequence comes with
// the screens.
#pragma once

#include "engine/app/Application.h"

class GameApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
