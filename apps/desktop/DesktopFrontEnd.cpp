#include "apps/desktop/DesktopFrontEnd.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <memory>

#include "apps/desktop/FrameStats.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/scene/Director.h"

namespace desktop {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

constexpr int kMouseTouchId = 0;

void* loadGlFunction(const char* name) { return SDL_GL_GetProcAddress(name); }

// Opens the window with an ES 2.0 context where the driver has one, else
// with desktop GL 2.1.
class Window {
public:
    bool open(const engine::LaunchOptions& launch, std::string& error) {
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (launch.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        for (bool es : {true, false}) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            window_ = SDL_CreateWindow("Find the differences", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(launch.windowSize.width),
                                       static_cast<int>(launch.windowSize.height), flags);
            if (window_ && createContext()) {
                isEs_ = es;
                return true;
            }
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        error = SDL_GetError();
        return false;
    }

    bool createContext() {
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return false;
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_SetSwapInterval(1);
        return true;
    }
    void destroyContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }

    ~Window() {
        destroyContext();
        if (window_) SDL_DestroyWindow(window_);
    }

    engine::Size drawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Mouse coordinates come in window units; the drawable may be denser.
    Vec2 toPixels(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        engine::Size drawable = drawableSize();
        return {x * drawable.width / std::max(ww, 1), y * drawable.height / std::max(wh, 1)};
    }
    void toggleFullscreen() {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    void swap() { SDL_GL_SwapWindow(window_); }
    bool isEs() const { return isEs_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool isEs_ = false;
};

class DesktopLoop {
public:
    DesktopLoop(const engine::LaunchOptions& launch, const DesktopOptions& options)
        : launch_(launch), options_(options) {}

    int run() {
        std::string error;
        if (!window_.open(launch_, error)) {
            engine::log("desktop: cannot open a window: %s", error.c_str());
            return 1;
        }
        if (!renderer_.initialize(loadGlFunction, error)) {
            engine::log("desktop: cannot draw: %s", error.c_str());
            return 1;
        }
        engine::log("desktop: window open with %s", window_.isEs() ? "OpenGL ES 2.0" : "OpenGL 2.1");
        engine::Audio::shared().setBackend(engine::createSdlAudioBackend());

        Director& director = Director::shared();
        director.setFrameSize(window_.drawableSize());
        app_.reset(engine::createApplication());
        app_->setLaunchOptions(launch_);
        if (!app_->applicationDidFinishLaunching()) {
            engine::log("desktop: the game did not start");
            return 1;
        }
        loop();
        engine::Audio::shared().setBackend(nullptr);
        return 0;
    }

private:
    void loop() {
        Director& director = Director::shared();
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        for (unsigned frame = 1; !quit_ && !director.hasEnded(); ++frame) {
            pollEvents();
            if (frame == options_.loseContextAtFrame) recreateContext();

            Uint64 now = SDL_GetPerformanceCounter();
            double seconds = (now - last) / ticks;
            last = now;
            // A long stall (a dragged window, a breakpoint) must not jump the game ahead.
            director.step(static_cast<float>(std::min(seconds, 0.1)));

            list_.clear();
            director.render(list_);
            stats_.draw(list_, director.winSize());
            renderer_.render(list_, director.winSize(), director.viewportPixels(), director.frameSize());
            writeScreenshots(frame);
            window_.swap();
            stats_.addFrame(seconds, renderer_.drawCalls());
            if (options_.frames && frame >= options_.frames) break;
        }
    }

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
    }

    void handle(const SDL_Event& event) {
        auto& touches = Director::shared().touchDispatcher();
        switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            touches.handleWindowTouch(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                                      kMouseTouchId, window_.toPixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (!(event.motion.state & SDL_BUTTON_LMASK) || event.motion.which == SDL_TOUCH_MOUSEID) break;
            touches.handleWindowTouch(TouchPhase::Moved, kMouseTouchId, window_.toPixels(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger, event.type); break;
        case SDL_KEYDOWN: handleKey(event.key.keysym.sym); break;
        default: break;
        }
    }

    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
        engine::Size drawable = window_.drawableSize();
        Vec2 pixels{finger.x * drawable.width, finger.y * drawable.height};
        TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                           : type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
        // Finger ids are small numbers per device; keep them apart from the mouse.
        int id = static_cast<int>(finger.fingerId % 1000) + 1;
        Director::shared().touchDispatcher().handleWindowTouch(phase, id, pixels);
    }

    void handleKey(SDL_Keycode key) {
        auto& keys = Director::shared().keyDispatcher();
        switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: keys.dispatch(engine::Key::Back); break;
        case SDLK_F1:
        case SDLK_MENU: keys.dispatch(engine::Key::Menu); break;
        case SDLK_F11: window_.toggleFullscreen(); break;
        case SDLK_F3: stats_.toggle(); break;
        default: break;
        }
    }

    void handleWindow(const SDL_WindowEvent& window) {
        switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: Director::shared().setFrameSize(window_.drawableSize()); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setBackground(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setBackground(false); break;
        default: break;
        }
    }

    void setBackground(bool background) {
        if (background == inBackground_) return;
        inBackground_ = background;
        if (background)
            app_->applicationDidEnterBackground();
        else
            app_->applicationWillEnterForeground();
    }

    // What a phone does after its GL context was lost: a new context, the
    // shaders built again, every texture decoded and uploaded again.
    void recreateContext() {
        engine::log("desktop: re-creating the GL context");
        window_.destroyContext();
        renderer_.contextLost();
        std::string error;
        if (!window_.createContext() || !renderer_.initialize(loadGlFunction, error)) {
            engine::log("desktop: cannot re-create the GL context: %s", error.c_str());
            quit_ = true;
            return;
        }
        engine::TextureCache::shared().reloadAll();
        app_->applicationDidRecreateSurface();
    }

    void writeScreenshots(unsigned frame) {
        for (const WindowScreenshot& shot : options_.screenshots) {
            if (shot.frame != frame) continue;
            engine::Size size = Director::shared().frameSize();
            int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
            std::vector<uint8_t> pixels = renderer_.readPixels(w, h);
            if (!stbi_write_png(shot.file.c_str(), w, h, 4, pixels.data(), w * 4))
                engine::log("desktop: cannot write the screenshot \"%s\"", shot.file.c_str());
            else
                engine::log("desktop: wrote %s (frame %u)", shot.file.c_str(), frame);
        }
    }

    engine::LaunchOptions launch_;
    DesktopOptions options_;
    Window window_;
    engine::GlRenderer renderer_;
    engine::DrawList list_;
    FrameStats stats_;
    std::unique_ptr<engine::Application> app_;
    bool quit_ = false;
    bool inBackground_ = false;
};

}  // namespace

bool canOpenWindow(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    return true;
}

int runDesktop(const engine::LaunchOptions& launch, const DesktopOptions& options) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    int result = 1;
    {
        DesktopLoop loop(launch, options);
        result = loop.run();
    }
    SDL_Quit();
    return result;
}

}  // namespace desktop
