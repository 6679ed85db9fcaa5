// The application object: the game derives from it and the front end drives
// it. The front end fills LaunchOptions from its command line, sets the
// director's frame size, creates the application through `createApplication`
// (defined by the game) and calls `applicationDidFinishLaunching`; it reports
// going to the background and coming back, and a re-created drawing surface.
//
// Does not: run a loop, read a command line or poll events; those are the
// front end's (apps/README.md), which steps frames through FrameStep.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

struct LaunchOptions {
    std::filesystem::path assetsFolder;  // the root the resources are found under
    std::filesystem::path dataFolder;    // where saved progress lives
    std::string firstScene;              // opens this scene instead of the configured one, when set
    Size windowSize{1136, 640};          // pixels
    bool fullscreen = false;
    bool headless = false;
    std::string language;                // the game's language for this run only ("--lang"); empty: none
    std::string systemLanguage;          // the system's locale as the front end reads it ("en_GB.UTF-8", "en-US")
    // Runs once the game has finished launching (a front end opens a scene of its choice).
    std::function<void()> afterLaunch;
};

class Application {
public:
    // The one application object, or nullptr before it is created.
    static Application* shared();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Returns false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The drawing surface was lost and made again (a GL context re-created);
    // the front end has already reloaded shaders and textures. The game may
    // tell its screens to refresh what they show.
    virtual void applicationDidRecreateSurface() {}
    // What a front end with a window calls it; empty: its own default.
    virtual const std::string& windowTitle() const;
    // Tells the one application object, if there is one, that the surface was made again.
    static void tellSurfaceRecreated();

    const LaunchOptions& launchOptions() const { return options_; }
    void setLaunchOptions(LaunchOptions options) { options_ = std::move(options); }

private:
    LaunchOptions options_;
};

// Defined by the game: makes its application object.
Application* createApplication();

// Points the file search at the assets folder and opens the user storage at
// "<data folder>/UserDefault.xml" (creating the folder). Returns false with
// `error` set when the data folder cannot be made.
bool prepareEngine(const LaunchOptions& options, std::string& error);

// What a front end does at start: `prepareEngine`, then sets the director's
// frame size, creates the application and finishes launching it. Returns
// nullptr with `error` set when the game cannot start.
std::unique_ptr<Application> launchApplication(const LaunchOptions& options, std::string& error);

}  // namespace engine
