// An SDL2 window with an OpenGL context for the GL renderer: an OpenGL ES 2.0
// context where the driver offers one, else desktop OpenGL 2.1 (the renderer's
// shaders compile on both). The context can be dropped and made again on the
// same window, the way a phone loses it in the background.
//
// Needs SDL2's video subsystem initialised (`SDL_InitSubSystem(SDL_INIT_VIDEO)`).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Geometry.h"

namespace desktop {

struct WindowSettings {
    std::string title = "Find the differences";
    int width = 1136, height = 640;  // window units (pixels unless the display scales)
    bool fullscreen = false;
    bool hidden = false;  // for tests and benchmarks
    bool vsync = true;
    bool desktopGlOnly = false;  // skip the ES attempt (tests check both kinds of context)
};

class GlWindow {
public:
    GlWindow() = default;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    // False with `error` set when no window or no context can be made.
    bool open(const WindowSettings& settings, std::string& error);
    bool createContext(std::string& error);
    void destroyContext();

    // Loads GL entry points of the current context.
    static void* loadFunction(const char* name) { return SDL_GL_GetProcAddress(name); }

    engine::Size drawableSize() const;
    void setTitle(const std::string& title);
    // Mouse coordinates come in window units; the drawable may be denser (high DPI).
    engine::Vec2 toPixels(float x, float y) const;
    void toggleFullscreen();
    void swap() { SDL_GL_SwapWindow(window_); }
    bool isEs() const { return isEs_; }
    bool hasContext() const { return context_ != nullptr; }
    Uint32 flags() const { return window_ ? SDL_GetWindowFlags(window_) : 0; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool isEs_ = false;
    bool vsync_ = true;
};

}  // namespace desktop
