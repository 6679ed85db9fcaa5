/*
 * Prepares the engine and starts the game in a fixed order: search roots and storage, frame size,
 * application object, its options, launch, then the caller's hook. A failed launch sets the error
 * and returns nullptr, and the unique_ptr destroys an application already made.
 */
#include <system_error>

#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace engine {

bool prepareEngine(const LaunchOptions& options, std::string& error) {
    if (!options.assetsFolder.empty()) FileUtils::shared().setSearchRoots({options.assetsFolder});
    if (!options.dataFolder.empty()) {
        std::error_code failure;
        // The return value is also false for a folder that already exists, so the error code is
        // what tells a failure.
        std::filesystem::create_directories(options.dataFolder, failure);
        if (failure) {
            error = "cannot create the data folder " + options.dataFolder.string() + ": " + failure.message();
            return false;
        }
        UserDefault::shared().open(options.dataFolder / "UserDefault.xml");
    }
    return true;
}

std::unique_ptr<Application> launchApplication(const LaunchOptions& options, std::string& error) {
    if (!prepareEngine(options, error)) return nullptr;
    Director::shared().setFrameSize(options.windowSize);
    std::unique_ptr<Application> application(createApplication());
    if (!application) {
        error = "the game made no application object";
        return nullptr;
    }
    // The options go in first, so applicationDidFinishLaunching() can read them.
    application->setLaunchOptions(options);
    if (!application->applicationDidFinishLaunching()) {
        error = "the game could not finish launching";
        return nullptr;
    }
    if (options.afterLaunch) options.afterLaunch();
    return application;
}

}  // namespace engine
