// The software renderer's speed at the default window, 1136 x 640 pixels
// (the 568 x 320 design at 2 pixels per point):
// - sprites: how many 32 x 32-pixel sprites fit in one 16.7 ms frame, drawn
//   at one texel per pixel (the game's case), rotated, and scaled, with
//   pixman's bilinear OVER doing the scaled sprites' work as the peer when
//   it is installed;
// - play scene: one frame of a scene shaped like the play screen (two
//   400 x 480 pictures, ten patches, bars, labels, outlines, twenty particles).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#if FINDIFF_HAVE_PIXMAN
#include <pixman.h>
#endif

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
constexpr int kWindowWidth = 1136, kWindowHeight = 640, kPixelsPerPoint = 2;

// The renderer takes the window's size and mapping on its first present.
void setUpWindow() {
    Director& director = Director::shared();
    director.setFrameSize({kWindowWidth, kWindowHeight});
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

#if FINDIFF_HAVE_PIXMAN
// The scaled sprites' work on pixman: the same picture (premultiplied, as
// pixman takes it) enlarged by the sprites' scale with its bilinear filter,
// edges clamped, composited OVER at each sprite's place after a clear. No
// scene is visited, so the peer's frame is the drawing alone.
void BM_Sprites32ScaledPixman(benchmark::State& state) {
    RefPtr<Texture> texture = stress::makePicture(32, 32, true);
    std::vector<uint32_t> picture(32 * 32);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const uint8_t* p = texture->pixels() + i * 4;
        auto premultiplied = [&](int c) { return uint32_t((p[c] * p[3] + 127) / 255); };
        picture[i] = uint32_t(p[3]) << 24 | premultiplied(0) << 16 | premultiplied(1) << 8 | premultiplied(2);
    }
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, 32, 32, picture.data(), 32 * 4);
    const double scale = stress::kScaledSpriteScale;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(1 / scale), pixman_double_to_fixed(1 / scale));
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    std::vector<uint32_t> frame(std::size_t(kWindowWidth) * kWindowHeight);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWindowWidth, kWindowHeight, frame.data(), kWindowWidth * 4);
    const int count = int(state.range(0));
    const int side = int(std::lround(32 * scale));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::fill(frame.begin(), frame.end(), 0xFF000000u);
        for (int i = 0; i < count; ++i) {
            const Vec2 centre = stress::spritePosition(i);
            const int x = int(std::lround(centre.x * kPixelsPerPoint - side / 2.0));
            const int y = int(std::lround(kWindowHeight - centre.y * kPixelsPerPoint - side / 2.0));
            pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, x, y, side, side);
        }
        benchmark::DoNotOptimize(frame.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (seconds > 0) state.counters["sprites_per_frame"] = count * kFrameSeconds * double(state.iterations()) / seconds;
    pixman_image_unref(target);
    pixman_image_unref(source);
}
BENCHMARK(BM_Sprites32ScaledPixman)->Arg(1000)->Unit(benchmark::kMillisecond);
#endif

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
