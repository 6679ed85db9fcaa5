// The game's application object and its start-up sequence: the language
// (GameLanguage: this run's choice, the stored one, the system's), the design
// resolution from the window, the first-launch gift of tools, the director's
// frame settings, the configuration, the saved audio switches and the first
// scene. Going to the background pauses the director and the music; coming
// back resumes both. A re-created drawing surface posts
// "event_come_to_foreground".
#pragma once

#include "engine/app/Application.h"

class GameApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidRecreateSurface() override;
    // "window.title" in the game's language; empty when no table has it.
    const std::string& windowTitle() const override;

    // The saved mute switches set the music and effects volumes.
    static void initAudio();
    // Opens the scene the launch options ask for, else the configuration's
    // "FirstScene"; nothing when neither names one.
    void runFirstScene();

private:
    void chooseLanguage();
    static void applyDesignResolution();
    static void grantFirstLaunchGifts();
};
