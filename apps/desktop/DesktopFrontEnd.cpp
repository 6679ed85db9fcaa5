/*
 * Runs the game in an SDL window, from opening it to the exit code. runDesktop sets SDL's input
 * hints, checks for a display and hands over to DesktopLoop, whose run() opens the window and
 * renderer, installs the audio backend, launches the application and then loops. Within a frame,
 * events and bot input go in first; then the scene steps, is drawn, is read back for screenshots
 * and is swapped. Mouse, bot, Back and Menu input is recorded under the current frame_ before it
 * is dispatched. quit_ ends the loop, and failed_ turns run()'s exit code into 1.
 */
#include "apps/desktop/DesktopFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "apps/desktop/FrameStats.h"
#include "apps/desktop/GlWindow.h"
#include "apps/headless/Script.h"
#include "engine/app/FrameStep.h"
#include "engine/app/HostState.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/PngFile.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/render/gles2/SurfaceRecreation.h"
#include "engine/scene/Director.h"

namespace desktop {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

// Shared by the mouse and the live input. touch() records only this id, so finger ids have to
// differ from it.
constexpr int kMouseTouchId = 0;

// Owns the window, renderer, game and frame state of one run. It must be destroyed before
// SDL_Quit, since its destructor and members still use the GL context and the window.
class DesktopLoop {
public:
    DesktopLoop(const engine::LaunchOptions& launch, const DesktopOptions& options)
        : launch_(launch), options_(options) {
        // A frame count or live input fixes the step whatever the clock says, so frame N stands
        // for the same game time on slow and fast machines.
        if (options_.frames || options_.live) host_.setFixedStep(engine::HostState::kFrameExactStep);
    }

    // The order matters: the application goes first, while the audio backend and the GL context
    // still exist. The renderer is released last, and only if there is a context for it; after a
    // failed re-creation there may be none. window_ drops the context later, in its own
    // destructor.
    ~DesktopLoop() {
        app_.reset();
        engine::Audio::shared().setBackend(nullptr);
        if (window_.hasContext()) renderer_.release();
    }

    // A step that fails returns 1 at once and leaves the clean-up to the destructor. The record
    // file comes first, so an unwritable path is reported before any window appears.
    int run() {
        if (!options_.recordFile.empty() && !recorder_.open(options_.recordFile, "findiff's window")) {
            std::fprintf(stderr, "findiff: cannot write the input record %s\n", options_.recordFile.c_str());
            return 1;
        }
        if (!openWindow()) return 1;
        // Installed before the launch, so a backend is already set when the game starts up.
        engine::Audio::shared().setBackend(engine::createSdlAudioBackend());
        engine::LaunchOptions launch = launch_;
        // The game is told the real size in pixels, not the size asked for: a 1136x640 window on a
        // display scaled by 2 has a 2272x1280 drawable.
        launch.windowSize = window_.drawableSize();
        std::string error;
        app_ = engine::launchApplication(launch, error);
        if (!app_) {
            std::fprintf(stderr, "findiff: %s\n", error.c_str());
            return 1;
        }
        engine::FrameStep::attachMessageBoxes();  // message boxes drawn over the scene, modal
        loop();
        Director::shared().end();
        return failed_ ? 1 : 0;
    }

private:
    // The renderer loads its GL functions through the current context, which window_.open() leaves
    // behind, so these two steps cannot change places.
    bool openWindow() {
        WindowSettings settings;
        settings.width = static_cast<int>(launch_.windowSize.width);
        settings.height = static_cast<int>(launch_.windowSize.height);
        settings.fullscreen = launch_.fullscreen;
        std::string error;
        if (!window_.open(settings, error)) {
            std::fprintf(stderr, "findiff: cannot open a window with OpenGL: %s\n", error.c_str());
            return false;
        }
        if (!renderer_.initialize(GlWindow::loadFunction, error)) {
            std::fprintf(stderr, "findiff: cannot draw with this OpenGL context: %s\n", error.c_str());
            return false;
        }
        engine::Size drawable = window_.drawableSize();
        engine::log("desktop: %.0fx%.0f window with %s", drawable.width, drawable.height,
                    renderer_.contextVersion().c_str());
        return true;
    }

    // The game names the window in its language, which may change while it runs.
    void followWindowTitle() {
        const std::string& title = app_->windowTitle();
        // Called once a frame, so the window is touched only when the title really changes. An
        // empty title keeps the one already shown.
        if (title.empty() || title == title_) return;
        title_ = title;
        window_.setTitle(title_);
    }

    void loop() {
        Director& director = Director::shared();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 frameStart = SDL_GetPerformanceCounter();
        // frame_ already holds the coming frame's number while events are polled, so input
        // recorded for frame N is the input delivered before step N.
        for (frame_ = 1; !quit_ && !director.hasEnded(); ++frame_) {
            pollEvents();
            if (frame_ == options_.loseContextAtFrame) recreateSurface();
            // A quit event or a failed re-creation may have set this since the loop condition was
            // tested. Leaving here avoids drawing without a context.
            if (quit_) break;

            Uint64 now = SDL_GetPerformanceCounter();
            // Measured from one frame's start to the next, so it includes the previous frame's
            // drawing, swap and wait.
            double elapsed = (now - frameStart) / ticksPerSecond;
            frameStart = now;
            if (!deliverLiveInput()) break;
            // host_ turns the measured time into the step to take. A false from advance() ends the
            // run before this frame is drawn.
            if (!frames_.advance(host_.step(elapsed))) break;
            followWindowTitle();

            draw();
            // Must come before swap(): the back buffer's contents are undefined afterwards.
            writeScreenshots();
            window_.swap();
            if (options_.afterFrame) options_.afterFrame(frame_);
            // The work time starts at `now`, so it covers live input, the step, drawing, the swap
            // and afterFrame, but not event polling or the wait below.
            stats_.addFrame(elapsed, (SDL_GetPerformanceCounter() - now) / ticksPerSecond, renderer_.drawCalls());
            // Tested after the frame is shown: a limit of 3 shows frames 1, 2 and 3 and leaves
            // without a last wait.
            if (options_.frames && frame_ >= options_.frames) break;
            waitForNextFrame(now, ticksPerSecond);
        }
    }

    // The bot's input for this frame, through the same path as the mouse's.
    bool deliverLiveInput() {
        if (!options_.live) return true;
        live_.clear();
        // False ends the run, and events already put in live_ for this frame are dropped.
        if (!options_.live(frame_, live_)) return false;
        for (const headless::InputEvent& event : live_) {
            if (event.kind == headless::InputKind::Key) {
                dispatchKey(event.key);
                continue;
            }
            const TouchPhase phase = event.kind == headless::InputKind::Down ? TouchPhase::Began
                                     : event.kind == headless::InputKind::Move ? TouchPhase::Moved
                                                                                : TouchPhase::Ended;
            touch(phase, kMouseTouchId, event.windowPixels);
        }
        return true;
    }

    // The overlay joins the frame's list before present(), so while it is shown it is in the
    // screenshots too.
    void draw() {
        stats_.draw(frames_.list(), Director::shared().winSize());
        frames_.present(renderer_);
    }

    // Vsync paces most displays; this caps the rest (and Xvfb) at the director's
    // interval. A minimised window only waits for what wakes it.
    void waitForNextFrame(Uint64 frameStart, double ticksPerSecond) {
        if (host_.inBackground() && (window_.flags() & SDL_WINDOW_MINIMIZED)) {
            // With a null event SDL leaves what arrived in the queue for pollEvents(). The timeout
            // of 100 ms keeps the loop turning even when nothing arrives.
            SDL_WaitEventTimeout(nullptr, 100);
            return;
        }
        double spent = (SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        double left = Director::shared().animationInterval() - spent;
        // With an interval of 1/60 s and 5.7 ms spent, about 10.97 ms are left and the cast cuts
        // that to 10, so the rounding errs towards waking early. A remainder of 1 ms or less is
        // not slept.
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                touch(TouchPhase::Began, kMouseTouchId, window_.toPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press accepted above gets a release. After setBackground() has cancelled the
            // press, a late button-up is ignored, so the game gets no end for a touch that is
            // already over.
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                touch(TouchPhase::Ended, kMouseTouchId, window_.toPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves count only while the button is held; hovering is not a touch.
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
                touch(TouchPhase::Moved, kMouseTouchId, window_.toPixels(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger, event.type); break;
        case SDL_KEYDOWN:
            // Holding a key down counts as one press: SDL's auto-repeat events are dropped.
            if (!event.key.repeat) handleKey(event.key.keysym.sym);
            break;
        default: break;
        }
    }

    // Takes drawable pixels from the mouse, fingers and live input. Finger touches reach the
    // dispatcher but not the record. Cancelled is kept out of the record as well, because the
    // mapping below would write it as an Up.
    void touch(TouchPhase phase, int id, Vec2 pixels) {
        if (id == kMouseTouchId && phase != TouchPhase::Cancelled) {
            headless::InputEvent event;
            event.frame = frame_;
            event.kind = phase == TouchPhase::Began   ? headless::InputKind::Down
                         : phase == TouchPhase::Moved ? headless::InputKind::Move
                                                      : headless::InputKind::Up;
            event.windowPixels = pixels;
            recorder_.record(event);
        }
        Director::shared().touchDispatcher().handleWindowTouch(phase, id, pixels);
    }

    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
        engine::Size drawable = window_.drawableSize();
        // SDL gives finger positions as fractions of the window: x = 0.5 on a drawable 2272 pixels
        // wide is pixel 1136.
        Vec2 pixels{finger.x * drawable.width, finger.y * drawable.height};
        TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                           : type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
        // Finger ids are small numbers per device; keep them apart from the mouse.
        int id = static_cast<int>(finger.fingerId % 1000) + 1;
        touch(phase, id, pixels);
    }

    void handleKey(SDL_Keycode key) {
        switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: dispatchKey(engine::Key::Back); break;
        case SDLK_F1:
        case SDLK_MENU:
        case SDLK_APPLICATION: dispatchKey(engine::Key::Menu); break;
        // F11 and F3 act on the window and the overlay alone. They bypass dispatchKey(), so
        // neither the game nor the record sees them.
        case SDLK_F11: window_.toggleFullscreen(); break;
        case SDLK_F3: stats_.toggle(); break;
        default: break;
        }
    }

    // The keyboard and the live input both come through here, so their keys are recorded and
    // dispatched alike.
    void dispatchKey(engine::Key key) {
        headless::InputEvent event;
        event.frame = frame_;
        event.kind = headless::InputKind::Key;
        event.key = key;
        recorder_.record(event);
        Director::shared().keyDispatcher().dispatch(key);
    }

    void handleWindow(const SDL_WindowEvent& window) {
        switch (window.event) {
        // Asks the window for its drawable size, because the event itself carries window units,
        // which differ from pixels on a high DPI display.
        case SDL_WINDOWEVENT_SIZE_CHANGED: Director::shared().setFrameSize(window_.drawableSize()); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setBackground(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setBackground(false); break;
        default: break;
        }
    }

    void setBackground(bool background) {
        if (background) {
            // A press that began before the window lost focus never gets its release.
            if (mouseDown_) {
                mouseDown_ = false;
                Director::shared().touchDispatcher().handleWindowTouch(TouchPhase::Cancelled, kMouseTouchId, {});
            }
            // One minimise can bring both a lost focus and a minimised event. Only a call that
            // host_ answers with true is noted and logged.
            if (!host_.enterBackground(*app_)) return;
            recorder_.note(frame_, "background");
            engine::log("desktop: to the background");
        } else {
            if (!host_.enterForeground(*app_)) return;
            recorder_.note(frame_, "foreground");
            engine::log("desktop: back to the foreground");
        }
    }

    // What a phone goes through when its GL context was lost: a new context,
    // then the engine's one re-creation sequence (the renderer set up again,
    // every picture decoded again, the game told once).
    void recreateSurface() {
        engine::log("desktop: the GL context is lost (frame %u); making a new one", frame_);
        renderer_.contextLost();
        window_.destroyContext();
        std::string error;
        // If no context can be made, the engine's sequence is not started and `error` holds SDL's
        // reason.
        if (!window_.createContext(error) || !engine::recreateGlSurface(renderer_, GlWindow::loadFunction,
                                                                  engine::Application::tellSurfaceRecreated, error)) {
            std::fprintf(stderr, "findiff: cannot re-create the GL context: %s\n", error.c_str());
            // quit_ stops the loop before this frame is drawn, and failed_ makes the exit code 1.
            quit_ = failed_ = true;
        }
    }

    void writeScreenshots() {
        for (const WindowScreenshot& shot : options_.screenshots) {
            // There is no early exit from the loop, so several files may ask for the same frame.
            if (shot.frame != frame_) continue;
            renderer_.readPixels(pixels_);
            engine::Size size = Director::shared().frameSize();
            int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
            // The cast comes before the multiplication so that the product is computed in size_t,
            // not int. A 1136x640 frame needs 2,181,120 bytes.
            rgb_.resize(static_cast<std::size_t>(width) * height * 3);
            // Packs four bytes a pixel into three by dropping the fourth: the third pixel goes
            // from offset 8 to offset 6. pixels_ must hold four bytes for each pixel of the
            // director's frame size.
            for (std::size_t i = 0, j = 0; j < rgb_.size(); i += 4, j += 3) std::copy_n(&pixels_[i], 3, &rgb_[j]);
            std::string error;
            if (engine::writePngFile(shot.file, width, height, 3, rgb_.data(), error)) {
                engine::log("desktop: wrote %s (frame %u)", shot.file.c_str(), frame_);
            } else {
                std::fprintf(stderr, "findiff: %s\n", error.c_str());
                // The game plays on after a failed write; only the exit code tells of it.
                failed_ = true;
            }
        }
    }

    engine::LaunchOptions launch_;
    DesktopOptions options_;
    // Declared before renderer_, so it is destroyed after it: members go in reverse order.
    GlWindow window_;
    // The last title given to the window, which followWindowTitle() compares against.
    std::string title_;
    engine::GlRenderer renderer_;
    engine::FrameStep frames_;
    FrameStats stats_;
    headless::ScriptRecorder recorder_;
    std::vector<headless::InputEvent> live_;
    std::unique_ptr<engine::Application> app_;
    // Screenshot buffers, four and three bytes a pixel, kept as members so that later shots can
    // reuse their memory.
    std::vector<uint8_t> pixels_, rgb_;
    unsigned frame_ = 0;
    bool quit_ = false;
    bool failed_ = false;  // a screenshot or the context re-creation failed: exit code 1
    engine::HostState host_;
    // True from an accepted left press until its release or its cancelling in setBackground().
    bool mouseDown_ = false;
};

}  // namespace

bool canOpenWindow(std::string& reason) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // On Linux without a display server SDL may still pick an off-screen or
    // framebuffer driver; a player gets no window from those unless asked for.
#if defined(__linux__)
    if (!(display && *display) && !(wayland && *wayland) && !(driver && *driver)) {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    // On success the subsystem stays up for the window that follows, which is why runDesktop()
    // asks SDL_WasInit before calling this.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    return true;
}

int runDesktop(const engine::LaunchOptions& launch, const DesktopOptions& options) {
    // Mouse and fingers are touches of their own; neither is copied as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A click that gives the window focus is a tap too, as on a phone (SDL
    // would otherwise drop a press that comes within moments of the focus).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    std::string reason;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !canOpenWindow(reason)) {
        std::fprintf(stderr, "findiff: no display to open a window on: %s\n", reason.c_str());
        return 1;
    }
    // The inner block destroys the loop, with its window and context, before SDL_Quit() shuts down
    // the library they depend on.
    int result = 1;
    {
        DesktopLoop loop(launch, options);
        result = loop.run();
    }
    SDL_Quit();
    return result;
}

}  // namespace desktop
