// The software renderer's speed at the default window, 1136 x 640 pixels
// (the 568 x 320 design at 2 pixels per point):
// - sprites: how many 32 x 32-pixel sprites fit in one 16.7 ms frame, drawn
//   at one texel per pixel (the game's case), rotated, and scaled;
// - play scene: one frame of a scene shaped like the play screen (two
//   400 x 480 pictures, ten patches, bars, labels, outlines, twenty particles).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/render/StressScenes.h"
#include "engine/app/FrameStep.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60;

// The renderer takes the window's size and mapping on its first present.
void setUpWindow() {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
}

using stress::SpriteLayout;

void drawSprites(benchmark::State& state, SpriteLayout layout) {
    SoftwareRenderer renderer;
    setUpWindow();
    RefPtr<Texture> texture = stress::makePicture(32, 32, true);
    const int count = int(state.range(0));
    RefPtr<Node> root = stress::spriteField(texture.get(), layout, count);
    DrawList list;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.clear();
        root->visit(list, AffineTransform::identity());
        FrameStep::present(renderer, list);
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

void BM_PlayLikeScene(benchmark::State& state) {
    SoftwareRenderer renderer;
    setUpWindow();
    RefPtr<Node> scene = stress::playLikeScene();
    DrawList list;
    for (auto _ : state) {
        list.clear();
        scene->visit(list, AffineTransform::identity());
        FrameStep::present(renderer, list);
        benchmark::DoNotOptimize(renderer.pixels());
    }
    ReleasePool::shared().drain();
}
BENCHMARK(BM_PlayLikeScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
