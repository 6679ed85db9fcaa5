// The software renderer's speed at the default window, 1136 x 640 pixels
// (the 568 x 320 design at 2 pixels per point):
// - sprites: how many 32 x 32-pixel sprites fit in one 16.7 ms frame, drawn
//   at one texel per pixel (the game's case), rotated, and scaled;
// - play scene: one frame of a scene shaped like the play screen (two
//   400 x 480 pictures, ten patches, bars, labels, outlines, twenty particles).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/common/BenchPictures.h"
#include "engine/core/Ref.h"
#include "engine/label/LabelAtlas.h"
#include "engine/layer/LayerColor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/primitives/Primitives.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60;

void setUpWindow(SoftwareRenderer& renderer) {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    renderer.resize(1136, 640);
    renderer.setDesignMapping(director.viewportPixels(), director.scaleX(), director.scaleY());
}

using bench::makePicture;

enum class SpriteLayout { OneToOne, Rotated, Scaled };

void drawSprites(benchmark::State& state, SpriteLayout layout) {
    SoftwareRenderer renderer;
    setUpWindow(renderer);
    RefPtr<Texture> texture = makePicture(32, 32, true);
    const int count = int(state.range(0));
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition({float(8 + (i * 37) % 552), float(8 + (i * 53) % 304)});
        if (layout == SpriteLayout::Rotated) sprite->setRotation(float(i % 90) + 5);
        if (layout == SpriteLayout::Scaled) sprite->setScale(1.37f);
        root->addChild(sprite);
    }
    DrawList list;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.clear();
        root->visit(list, AffineTransform::identity());
        renderer.clear();
        renderer.render(list);
        benchmark::DoNotOptimize(renderer.pixels());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Frame time = clearing the window, visiting the sprites and drawing them.
    if (seconds > 0) state.counters["sprites_per_frame"] = count * kFrameSeconds * double(state.iterations()) / seconds;
    ReleasePool::shared().drain();
}

void BM_Sprites32(benchmark::State& state) { drawSprites(state, SpriteLayout::OneToOne); }
void BM_Sprites32Rotated(benchmark::State& state) { drawSprites(state, SpriteLayout::Rotated); }
void BM_Sprites32Scaled(benchmark::State& state) { drawSprites(state, SpriteLayout::Scaled); }
BENCHMARK(BM_Sprites32)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites32Rotated)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites32Scaled)->Arg(1000)->Unit(benchmark::kMillisecond);

// The play screen's shape: background, bars, two pictures with ten patches
// over the right one, the time bar, four labels, outlines and twenty particles.
RefPtr<Scene> buildPlayLikeScene() {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({129, 14, 12, 255}));
    RefPtr<Texture> bar = makePicture(1136, 80, false);
    for (float y : {20.0f, 300.0f}) {
        Sprite* sprite = Sprite::createWithTexture(bar.get());
        sprite->setPosition({284, y});
        scene->addChild(sprite);
    }
    RefPtr<Texture> left = makePicture(400, 480, false), right = makePicture(400, 480, false);
    for (auto [texture, x] : {std::pair{left.get(), 142.0f}, std::pair{right.get(), 426.0f}}) {
        Sprite* picture = Sprite::createWithTexture(texture);
        picture->setPosition({x, 160});
        scene->addChild(picture);
    }
    for (int i = 0; i < 10; ++i) {
        Sprite* patch = Sprite::createWithTexture(left.get(), Rect{float(10 + 17 * i), float(20 + 19 * i), 30, 30});
        patch->setPosition({float(350 + 14 * i), float(80 + 15 * i)});
        scene->addChild(patch);
    }
    ProgressTimer* timeBar = ProgressTimer::create(Sprite::createWithTexture(makePicture(20, 440, false).get()));
    timeBar->setType(ProgressTimerType::Bar);
    timeBar->setMidpoint({0, 1});
    timeBar->setBarChangeRate({0, 1});
    timeBar->setPercentage(40);
    timeBar->setPosition({284, 160});
    scene->addChild(timeBar);
    RefPtr<Texture> digits = makePicture(200, 24, false);
    const char* texts[] = {"180", "12", "0300", "5"};
    for (int i = 0; i < 4; ++i) {
        LabelAtlas* label = LabelAtlas::create(texts[i], digits.get(), 10, 12, '0');
        label->setPosition({float(20 + 130 * i), 295});
        scene->addChild(label);
    }
    DrawNode* marks = DrawNode::create();
    for (int i = 0; i < 5; ++i)
        marks->drawPolygonOutline({{float(330 + 20 * i), 60}, {float(360 + 20 * i), 60}, {float(360 + 20 * i), 90},
                                   {float(330 + 20 * i), 90}}, 1.9f, {255, 0, 0, 255});
    scene->addChild(marks);
    ParticleSystem* sparkle = ParticleSystem::createWithTotalParticles(20);
    sparkle->setTexture(makePicture(16, 16, true).get());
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

void BM_PlayLikeScene(benchmark::State& state) {
    SoftwareRenderer renderer;
    setUpWindow(renderer);
    RefPtr<Scene> scene = buildPlayLikeScene();
    DrawList list;
    for (auto _ : state) {
        list.clear();
        scene->visit(list, AffineTransform::identity());
        renderer.clear();
        renderer.render(list);
        benchmark::DoNotOptimize(renderer.pixels());
    }
    ReleasePool::shared().drain();
}
BENCHMARK(BM_PlayLikeScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
