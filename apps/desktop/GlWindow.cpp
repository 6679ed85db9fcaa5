/*
 * Opens an SDL window with a GL context, trying OpenGL ES 2.0 first and desktop 2.1 second. open()
 * makes a new window for each attempt and gets its context from createContext(), which can also be
 * called later to replace the context on the same window. The remaining methods read sizes or
 * change the open window.
 */
#include "apps/desktop/GlWindow.h"

#include <algorithm>

namespace desktop {
namespace {

void requestContext(bool es) {
    // Clears what the ES attempt asked for, so none of it carries over into the desktop attempt.
    // Profile 0 leaves the choice to the driver, as GL 2.1 has no profiles.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

GlWindow::~GlWindow() {
    // The context goes before the window it was made for.
    destroyContext();
    if (window_) SDL_DestroyWindow(window_);
}

bool GlWindow::open(const WindowSettings& settings, std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    vsync_ = settings.vsync;
    for (bool es : {true, false}) {
        if (es && settings.desktopGlOnly) continue;
        // SDL reads these attributes when it creates the window, so they are set first, and a
        // failed attempt needs a new window as well as a new context.
        requestContext(es);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
        if (!window_) break;
        std::string contextError;
        if (createContext(contextError)) {
            isEs_ = es;
            return true;
        }
        error = contextError;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (error.empty()) error = SDL_GetError();
    return false;
}

bool GlWindow::createContext(std::string& error) {
    // Any earlier context is dropped first, so the object never holds two.
    destroyContext();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Set again for each new context, since the swap interval belongs to the context and not to
    // the window.
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
    return true;
}

void GlWindow::destroyContext() {
    // Makes a second call harmless, such as the destructor's after an explicit destroyContext().
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
}

void GlWindow::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

engine::Size GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 GlWindow::toPixels(float x, float y) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    engine::Size drawable = drawableSize();
    // With a 1136x640 window and a 2272x1280 drawable, (100, 50) becomes (200, 100). The max keeps
    // a window size of 0 from dividing by zero.
    return {x * drawable.width / std::max(windowWidth, 1), y * drawable.height / std::max(windowHeight, 1)};
}

void GlWindow::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace desktop
