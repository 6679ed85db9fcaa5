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

#include "apps/desktop/GlWindow.h"
#include "bench/common/BenchPictures.h"
#include "engine/layer/LayerColor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/primitives/Primitives.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/gles2/GlRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMeasureSeconds = 1.5;
constexpr int kSprites = 1000;

using bench::makePicture;

enum class Layout { OneToOne, Rotated, Scaled };

RefPtr<Node> spriteField(Texture* texture, Layout layout) {
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition({float(8 + (i * 37) % 552), float(8 + (i * 53) % 304)});
        if (layout == Layout::Rotated) sprite->setRotation(float(i % 90) + 5);
        if (layout == Layout::Scaled) sprite->setScale(1.37f);
        root->addChild(sprite);
    }
    return root;
}

// Background, bars, two 400 x 480 pictures with ten patches, the time bar,
// outlines and twenty additive particles.
RefPtr<Node> playLikeScene(std::vector<RefPtr<Texture>>& keep) {
    RefPtr<Node> scene = Scene::create();
    scene->addChild(LayerColor::create({129, 14, 12, 255}));
    keep = {makePicture(1136, 80, false), makePicture(400, 480, false), makePicture(400, 480, false),
            makePicture(20, 440, false), makePicture(16, 16, true)};
    for (float y : {20.0f, 300.0f}) {
        Sprite* bar = Sprite::createWithTexture(keep[0].get());
        bar->setPosition({284, y});
        scene->addChild(bar);
    }
    for (auto [texture, x] : {std::pair{keep[1].get(), 142.0f}, std::pair{keep[2].get(), 426.0f}}) {
        Sprite* picture = Sprite::createWithTexture(texture);
        picture->setPosition({x, 160});
        scene->addChild(picture);
    }
    for (int i = 0; i < 10; ++i) {
        Sprite* patch = Sprite::createWithTexture(keep[1].get(), Rect{float(10 + 17 * i), float(20 + 19 * i), 30, 30});
        patch->setPosition({float(350 + 14 * i), float(80 + 15 * i)});
        scene->addChild(patch);
    }
    ProgressTimer* timeBar = ProgressTimer::create(Sprite::createWithTexture(keep[3].get()));
    timeBar->setType(ProgressTimerType::Bar);
    timeBar->setMidpoint({0, 1});
    timeBar->setBarChangeRate({0, 1});
    timeBar->setPercentage(40);
    timeBar->setPosition({284, 160});
    scene->addChild(timeBar);
    DrawNode* marks = DrawNode::create();
    for (int i = 0; i < 5; ++i)
        marks->drawPolygonOutline({{float(330 + 20 * i), 60}, {float(360 + 20 * i), 60}, {float(360 + 20 * i), 90},
                                   {float(330 + 20 * i), 90}}, 1.9f, {255, 0, 0, 255});
    scene->addChild(marks);
    ParticleSystem* sparkle = ParticleSystem::createWithTotalParticles(20);
    sparkle->setTexture(keep[4].get());
    auto& settings = sparkle->settings();
    settings.life = 1;
    settings.emissionRate = 20;
    settings.speed = 30;
    settings.angleVariance = 180;
    settings.startSize = 10;
    sparkle->setBlendAdditive(true);
    sparkle->setPosition({426, 160});
    for (int frame = 0; frame < 90; ++frame) sparkle->update(1.0f / 60);
    scene->addChild(sparkle);
    return scene;
}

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
    Director& director = Director::shared();
    SoftwareRenderer renderer;
    renderer.resize(1136, 640);
    renderer.setDesignMapping(director.viewportPixels(), director.scaleX(), director.scaleY());
    DrawList list;
    Measure measure;
    measure.milliseconds = timeFrames([&] {
        list.clear();
        root->visit(list, AffineTransform::identity());
        renderer.clear();
        renderer.render(list);
    });
    // The software renderer walks the same commands a GPU backend turns into draw calls.
    measure.drawCalls = unsigned(list.commands().size());
    return measure;
}

Measure onGl(Node* root, GlRenderer& renderer) {
    Director& director = Director::shared();
    renderer.resize(1136, 640);
    renderer.setDesignMapping(director.viewportPixels(), director.scaleX(), director.scaleY());
    DrawList list;
    Measure measure;
    measure.milliseconds = timeFrames([&] {
        list.clear();
        root->visit(list, AffineTransform::identity());
        renderer.clear();
        renderer.render(list);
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

    RefPtr<Texture> sprite = makePicture(32, 32, true);
    const std::pair<const char*, Layout> layouts[] = {
        {"sprites 1:1", Layout::OneToOne}, {"sprites rotated", Layout::Rotated}, {"sprites scaled 1.37", Layout::Scaled}};
    for (auto [name, layout] : layouts) {
        RefPtr<Node> root = spriteField(sprite.get(), layout);
        printRow(name, "software", onSoftware(root.get()), kSprites);
        printRow(name, "gl", onGl(root.get(), gl), kSprites);
    }
    std::vector<RefPtr<Texture>> keep;
    RefPtr<Node> play = playLikeScene(keep);
    printRow("play-like scene", "software", onSoftware(play.get()), 0);
    printRow("play-like scene", "gl", onGl(play.get(), gl), 0);
    gl.release();
    ReleasePool::shared().drain();
    return 0;
}
