// The play scene's costs on the real game and assets, at the default window
// (1136 x 640 pixels, the 568 x 320 design):
// - building the scene for each mode, the texture cache purged between
//   builds as on leaving play: the pair's pictures are decoded anew each time
//   (two at once), the interface's come back from their kept decoded copies;
// - one frame of play: the director's step (scheduler, actions, the per-frame
//   check) and the visit into the draw list, with outlines and a lit light;
// - the software renderer drawing that frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "Classes/data/DiffDef.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/session/SessionHelper.h"
#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;

std::unique_ptr<engine::Application>& launchedGame() {
    static std::unique_ptr<engine::Application> game = [] {
        engine::setLogSink([](const std::string&) {});  // the teardown's cache listing would swamp the figures
        engine::LaunchOptions options;
        options.assetsFolder = FINDIFF_ASSETS_DIR;
        options.dataFolder = std::filesystem::temp_directory_path() / "findiff-play-bench";
        options.headless = true;
        std::string error;
        auto launched = engine::launchApplication(options, error);
        if (!launched) std::fprintf(stderr, "play_bench: the game did not start: %s\n", error.c_str());
        return launched;
    }();
    return game;
}

void setSession(GameMode mode) {
    SessionHelper* session = SessionHelper::sharedInstance();
    session->mode = mode;
    session->seasonId = 2;
    session->stageId = 2;
    session->levelId = 7;
}

void BM_BuildPlayScene(benchmark::State& state, GameMode mode) {
    if (!launchedGame()) return state.SkipWithError("the game did not start");
    setSession(mode);
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene(FindDiffGameHelper::scene());
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene->cleanup();  // as leaving the director does: the bar's action lets its node go
        scene.reset();
        engine::ReleasePool::shared().drain();
        engine::TextureCache::shared().removeUnusedTextures();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_BuildPlayScene, Classic, GameModeClassic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPlayScene, Mirror, GameModeMirror)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPlayScene, Unless, GameModeUnless)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPlayScene, Free, GameModeFree)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPlayScene, Vs, GameModeVs)->Unit(benchmark::kMillisecond);

// A Classic level in play after "go", two differences found and outlined.
FindDiffGameHelper* runningPlay() {
    setSession(GameModeClassic);
    engine::Director& director = engine::Director::shared();
    director.replaceScene(FindDiffGameHelper::scene());
    for (int frame = 0; frame < 100; ++frame) director.step(kFrameSeconds);
    auto* play = dynamic_cast<FindDiffGameHelper*>(director.runningScene()->children().front());
    for (std::size_t i = 0; i < 2 && play; ++i) play->round().diff(i)->found = true;
    if (play) play->showLight(0, true);
    return play;
}

void BM_PlayFrame(benchmark::State& state) {
    FindDiffGameHelper* play = launchedGame() ? runningPlay() : nullptr;
    if (!play) return state.SkipWithError("the game did not start");
    engine::FrameStep frame;
    for (auto _ : state) {
        play->round().setRemainingSeconds(play->round().timeLimit());  // the level never times out, however long the run
        frame.advance(kFrameSeconds);
        benchmark::DoNotOptimize(&frame.list());
    }
    state.counters["vertices"] = double(frame.list().vertices().size());
    state.counters["draw_commands"] = double(frame.list().commands().size());
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

// The frame drawn at the default window and at larger ones (the same design,
// shown all): the cost should grow no faster than the pixel count.
void BM_PlayFrameSoftwareRenderer(benchmark::State& state) {
    if (!launchedGame() || !runningPlay()) return state.SkipWithError("the game did not start");
    engine::FrameStep frame;
    frame.advance(kFrameSeconds);
    engine::Director& director = engine::Director::shared();
    const engine::Size window = director.frameSize();
    director.setFrameSize({float(state.range(0)), float(state.range(1))});
    engine::SoftwareRenderer renderer;
    for (auto _ : state) {
        engine::FrameStep::present(renderer, frame.list());
        benchmark::DoNotOptimize(renderer.pixels());
    }
    director.setFrameSize(window);
    state.counters["seconds_per_pixel"] = benchmark::Counter(double(state.range(0) * state.range(1)) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayFrameSoftwareRenderer)
    ->Args({1136, 640})->Args({2560, 1440})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
