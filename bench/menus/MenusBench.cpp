// The cost of building each menu screen from its description on the real
// game: the scene by name with its described nodes and the cards, pages and
// buttons its code adds, entered (the level grid refreshes from saved
// progress there) and dropped again. Textures are cached after the first
// build, as they are once a player has passed a screen; the start-up run of
// startup_bench.py gives the cold figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "Classes/session/SessionHelper.h"
#include "addon/CKScene.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

std::unique_ptr<engine::Application> launchedGame() {
    engine::setLogSink([](const std::string&) {});  // the registry's log lines would swamp the figures
    engine::LaunchOptions options;
    options.assetsFolder = FINDIFF_ASSETS_DIR;
    options.dataFolder = std::filesystem::temp_directory_path() / "findiff-menus-bench";
    options.headless = true;
    std::string error;
    auto game = engine::launchApplication(options, error);
    if (!game) std::fprintf(stderr, "menus_bench: the game did not start: %s\n", error.c_str());
    SessionHelper* session = SessionHelper::sharedInstance();
    session->mode = 5;
    session->seasonId = 2;
    session->stageId = 3;
    return game;
}

void BM_BuildScreen(benchmark::State& state, const char* name) {
    static std::unique_ptr<engine::Application> game = launchedGame();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene(CKScene::scene(name));
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
        scene->onExit();
        scene->cleanup();
        benchmark::DoNotOptimize(scene.get());
        scene.reset();
        engine::ReleasePool::shared().drain();
    }
    state.SetLabel(name);
}

BENCHMARK_CAPTURE(BM_BuildScreen, CoverLayer, "CoverLayer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScreen, MenuLayer, "MenuLayer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScreen, ChooseSeason, "ChooseSeason")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScreen, ChooseGuanka, "ChooseGuanka")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScreen, LevelLayer, "LevelLayer")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
