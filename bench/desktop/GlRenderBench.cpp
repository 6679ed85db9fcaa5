// The GL renderer beside the software renderer, in one run, on the renderer
// stress scenes at the default window (1136 x 640 pixels, the 568 x 320
// design): a thousand 32 x 32-pixel sprites with a round alpha edge drawn at
// one texel per pixel, rotated and scaled (the layout bench/render uses), and
// a scene shaped like the play screen. For each it prints the time per frame,
// how many such sprites fit in one 16.7 ms frame, and the draw calls a frame
// takes.
//
// A frame is visiting the scene into a draw list and drawing it into the
// window; the GL figure includes waiting for the GPU (glFinish), not the
// buffer swap. Needs a display: run it under Xvfb for Mesa's llvmpipe, e.g.
//   tests/desktop/with_xvfb.py -- build/bench/desktop/desktop_render_bench
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/render/StressScenes.h"
#include "apps/desktop/GlWindow.h"
#include "engine/app/FrameStep.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMeasureSeconds = 1.5;
constexpr int kSprites = 1000;

using stress::SpriteLayout;

struct Measure {
    double milliseconds = 0;
    unsigned drawCalls = 0;
};

// Runs `frame` for a while after a warm-up; returns the mean time of one.
double timeFrames(const std::function<void()>& frame) {
    for (int i = 0; i < 10; ++i) frame();
    int frames = 0;
    const Clock::time_point start = Clock::now();
    double seconds = 0;
    while (seconds < kMeasureSeconds) {
        frame();
        ++frames;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds * 1000 / frames;
}

Measure onSoftware(Node* root) {
    SoftwareRenderer renderer;
    DrawList list;
    Measure measure;
    measure.milliseconds = timeFrames([&] {
        list.clear();
        root->visit(list, AffineTransform::identity());
        FrameStep::present(renderer, list);
    });
    // The software renderer walks the same commands a GPU backend turns into draw calls.
    measure.drawCalls = unsigned(list.commands().size());
    return measure;
}

Measure onGl(Node* root, GlRenderer& renderer) {
    DrawList list;
    Measure measure;
    measure.milliseconds = timeFrames([&] {
        list.clear();
        root->visit(list, AffineTransform::identity());
        FrameStep::present(renderer, list);
        renderer.finish();
    });
    measure.drawCalls = renderer.drawCalls();
    return measure;
}

void printRow(const char* scene, const char* backend, const Measure& measure, int sprites) {
    std::printf("%-22s %-9s %9.2f", scene, backend, measure.milliseconds);
    if (sprites)
        std::printf(" %16.0f", sprites * kFrameSeconds * 1000 / measure.milliseconds);
    else
        std::printf(" %16s", "-");
    std::printf(" %10u\n", measure.drawCalls);
}

}  // namespace

int main() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "desktop_render_bench: no display (%s); run it under Xvfb\n", SDL_GetError());
        return 1;
    }
    desktop::GlWindow window;
    desktop::WindowSettings settings;
    settings.title = "GL renderer benchmark";
    settings.vsync = false;
    std::string error;
    GlRenderer gl;
    if (!window.open(settings, error) || !gl.initialize(desktop::GlWindow::loadFunction, error)) {
        std::fprintf(stderr, "desktop_render_bench: %s\n", error.c_str());
        return 1;
    }
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    std::printf("GL: %s; window 1136x640; %d sprites of 32x32 pixels per sprite scene\n\n",
                gl.contextVersion().c_str(), kSprites);
    std::printf("%-22s %-9s %9s %16s %10s\n", "scene", "backend", "ms/frame", "sprites/16.7ms", "draw calls");

    RefPtr<Texture> sprite = stress::makePicture(32, 32, true);
    const std::pair<const char*, SpriteLayout> layouts[] = {{"sprites 1:1", SpriteLayout::OneToOne},
                                                            {"sprites rotated", SpriteLayout::Rotated},
                                                            {"sprites scaled 1.37", SpriteLayout::Scaled}};
    for (auto [name, layout] : layouts) {
        RefPtr<Node> root = stress::spriteField(sprite.get(), layout, kSprites);
        printRow(name, "software", onSoftware(root.get()), kSprites);
        printRow(name, "gl", onGl(root.get(), gl), kSprites);
    }
    RefPtr<Node> play = stress::playLikeScene();
    printRow("play-like scene", "software", onSoftware(play.get()), 0);
    printRow("play-like scene", "gl", onGl(play.get(), gl), 0);
    gl.release();
    ReleasePool::shared().drain();
    return 0;
}
