/*
 * Runs the game behind a drawing surface: surface calls start it or rebuild its drawing, frame
 * calls step and draw it, and input and background calls do nothing before launch. The first
 * surface sets up the renderer and then launches with the stored options; later ones keep the
 * running game. `host_` holds the background state that gates input, and `lastFrame_` is cleared
 * when the time since the last frame must not count.
 */
#include "apps/phone/PhoneFrontEnd.h"

#include <string>

#include "apps/phone/GlesLoader.h"
#include "engine/base/Log.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/render/gles2/SurfaceRecreation.h"
#include "engine/scene/Director.h"

namespace phone {
namespace {

using engine::Director;

}  // namespace

PhoneFrontEnd& PhoneFrontEnd::shared() {
    // Lives until the process ends, as the Java side's renderer does.
    static PhoneFrontEnd* frontEnd = new PhoneFrontEnd;
    return *frontEnd;
}

void PhoneFrontEnd::setFolders(std::filesystem::path assets, std::filesystem::path data) {
    if (hasLaunched()) return;
    options_.assetsFolder = std::move(assets);
    options_.dataFolder = std::move(data);
}

void PhoneFrontEnd::setSystemLocale(std::string locale) {
    if (hasLaunched()) return;
    options_.systemLanguage = std::move(locale);
}

void PhoneFrontEnd::surfaceCreated(int width, int height) {
    lastFrame_ = {};
    // The director's view tells a first launch from a re-created surface. A failed renderer setup
    // does not stop the launch: drawFrame steps the game regardless and draws only when the
    // renderer is ready.
    if (!Director::shared().hasView()) {
        initializeRenderer();
        launch(width, height);
        return;
    }
    std::string error;
    if (!engine::recreateGlSurface(renderer_, loadGlesFunction, engine::Application::tellSurfaceRecreated, error))
        engine::log("phone: cannot draw on the new surface: %s", error.c_str());
    surfaceChanged(width, height);
}

bool PhoneFrontEnd::initializeRenderer() {
    std::string error;
    if (renderer_.initialize(loadGlesFunction, error)) {
        engine::log("phone: drawing with %s", renderer_.contextVersion().c_str());
        return true;
    }
    engine::log("phone: cannot draw on this surface: %s", error.c_str());
    return false;
}

void PhoneFrontEnd::launch(int width, int height) {
    // A bad size leaves `launchFailed_` unset, so drawFrame keeps returning true and a later
    // surfaceCreated can still launch.
    if (width <= 0 || height <= 0) {
        engine::log("phone: a surface of %dx%d pixels cannot start the game", width, height);
        return;
    }
    options_.windowSize = {static_cast<float>(width), static_cast<float>(height)};
    std::string error;
    application_ = engine::launchApplication(options_, error);
    if (!application_) {
        launchFailed_ = true;
        engine::log("phone: the game could not start: %s", error.c_str());
        return;
    }
    engine::FrameStep::attachMessageBoxes();
}

void PhoneFrontEnd::surfaceChanged(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::log("phone: ignored a surface size of %dx%d pixels", width, height);
        return;
    }
    engine::Size size{static_cast<float>(width), static_cast<float>(height)};
    Director& director = Director::shared();
    if (director.hasView() && director.frameSize() != size) director.setFrameSize(size);
}

float PhoneFrontEnd::nextStep() {
    auto now = std::chrono::steady_clock::now();
    // A zeroed `lastFrame_` means there is no earlier frame to measure from, so the elapsed time
    // is 0; otherwise frames 16 ms apart give 0.016.
    double elapsed = lastFrame_ == std::chrono::steady_clock::time_point{}
                         ? 0
                         : std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return host_.step(elapsed);
}

bool PhoneFrontEnd::drawFrame() {
    // With no game to step, the answer is true while a launch may still come and false once one
    // has failed.
    if (!hasLaunched()) return !launchFailed_;
    if (!frames_.advance(nextStep())) return false;
    if (renderer_.isReady()) frames_.present(renderer_);
    return true;
}

bool PhoneFrontEnd::takesInput() const { return hasLaunched() && !host_.inBackground(); }

void PhoneFrontEnd::touch(engine::TouchPhase phase, int id, float x, float y) {
    if (takesInput()) Director::shared().touchDispatcher().handleWindowTouch(phase, id, {x, y});
}

bool PhoneFrontEnd::keyDown(int androidKeyCode) {
    if (androidKeyCode != kKeyCodeBack && androidKeyCode != kKeyCodeMenu) return false;
    // The key counts as taken even when it is dropped here, before launch or in the background, so
    // true does not mean the game saw it.
    if (takesInput())
        Director::shared().keyDispatcher().dispatch(androidKeyCode == kKeyCodeBack ? engine::Key::Back
                                                                                   : engine::Key::Menu);
    return true;
}

void PhoneFrontEnd::enterBackground() {
    if (!hasLaunched()) return;
    // A finger still down never gets its release once the app is away.
    Director::shared().touchDispatcher().cancelAllTouches();
    if (host_.enterBackground(*application_)) engine::log("phone: to the background");
}

void PhoneFrontEnd::enterForeground() {
    // The launch test must come first, since `application_` is null until then.
    if (!hasLaunched() || !host_.enterForeground(*application_)) return;
    lastFrame_ = {};  // the time away is not a step of the game
    engine::log("phone: back to the foreground");
}

}  // namespace phone
