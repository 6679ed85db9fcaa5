// The renderer's surface-creation entry: the phone's GL renderer calls it
// each time its drawing surface is created, with the surface size in pixels.
// The first time it creates the application and launches it (the start-up
// sequence runs then). A later call means the surface was re-created, as
// after the GL context was lost in the background: the pictures are loaded
// again and the game hears "event_come_to_foreground"; the start-up sequence
// does not run again.
//
// The platform points file lookup and the user storage at their folders
// before the first surface exists; this entry only brings the size.
#include <jni.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

// The platform owns the application from its creation to the end of the process.
std::unique_ptr<engine::Application>& runningApplication() {
    static std::unique_ptr<engine::Application> application;
    return application;
}

void launch(int width, int height) {
    engine::LaunchOptions options;
    options.windowSize = {static_cast<float>(width), static_cast<float>(height)};
    std::string error;
    runningApplication() = engine::launchApplication(options, error);
    if (!runningApplication()) engine::log("surface: the game could not start: %s", error.c_str());
}

// The same steps as the desktop front end after a lost context: the
// pictures decoded again, then the game told.
void restoreAfterSurfaceLoss() {
    engine::TextureCache::shared().reloadAllTextures();
    if (engine::Application* application = engine::Application::shared()) application->applicationDidRecreateSurface();
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_quenlark_findiff_GameRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                      jint height) {
    if (!engine::Director::shared().hasView())
        launch(width, height);
    else
        restoreAfterSurfaceLoss();
}
