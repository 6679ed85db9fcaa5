// GameHarness: the real game, headless, for screen and scenario tests.
//
// It starts the real GameApplication on the built assets (FINDIFF_ASSETS_DIR)
// with an empty scratch data folder, exactly as `findiff --headless` does
// (engine::launchApplication), then lets a test open scenes, tap and swipe at
// WINDOW PIXELS (top-left origin, like a mouse) through the same touch path as
// the headless script and the desktop window, press Back and Menu, step fixed
// 1/60 s frames, and look at what came of it: the running screen and its class,
// nodes by tag path, pending message boxes, the saved file.
//
//   TEST(CoverScreen, StartOpensTheSeasonChooser) {
//       GameHarness game;                       // launched on its first scene
//       game.open("CoverLayer");                // by registry name, at once (no fade)
//       game.tap("4-1");                        // the centre of the node at tag path "4-1"
//       game.settle();                          // lets the 0.5 s fade run out
//       EXPECT_EQ(game.screenClass(), "ChooseSeason");
//       EXPECT_EQ(game.savedInt("coinNumber"), 0);
//   }
//
// (tests/support/GameHarnessTest.cpp runs this one and a few more.)
//
//   game.openPlay<FindDiffGameHelper>({GameModeClassic, 2, 3, 7});   // the play scene
//   game.tap(300, 200); game.pressBack(); game.step(60);
//   game.messageBoxes().front().text;  game.tapMessageBoxOk();
//
// Every input call ends with the frames it takes stepped: a tap is the touch
// down, two frames, the touch up and one more frame (the script's "tap"); a
// key press is one frame. Screen changes through GameHelper::replaceSceneEffect1
// fade for 0.5 s: call `settle()` (or `step`) before looking at the new screen.
// Message boxes are modal as in a window: while one is pending, taps go to it.
//
// One harness at a time (the director, the storage and the session are the
// process's own). Each harness starts the game as a new process would: a fresh
// session, lrand48 at its unseeded start and arc4random seeded (`seed`), so
// pictures, differences and coin rolls repeat from run to run and do not
// depend on which tests ran before in the same process.
// Without a built asset set the constructor fails the test; guard a test that
// may run without one with `if (!GameHarness::assetsBuilt()) GTEST_SKIP();`.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/headless/Script.h"
#include "engine/app/Application.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace play {
class Round;
}

struct HarnessOptions {
    engine::Size windowSize{1136, 640};       // pixels, as the desktop's default window
    std::filesystem::path assetsFolder;       // empty: the build's asset set
    std::filesystem::path assetsOverlay;      // searched before the asset set (e.g. a test language's pictures)
    std::filesystem::path dataFolder;         // empty: a fresh scratch folder of the test
    std::string firstScene;                   // empty: the configured "FirstScene" (the title screen)
    std::uint64_t seed = 1;                   // arc4random's seed
    std::string language;                     // this run's language ("--lang"); empty: the stored choice, else Chinese
};

// The session values that take the play scene to one level.
struct PlaySession {
    int mode = 5;  // a GameMode
    int season = 1;
    int stage = 1;
    int level = 1;
};

class GameHarness {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // True when the build made an asset set the game can start on.
    static bool assetsBuilt();
    // The test language's pictures, to give as `assetsOverlay` with the language
    // "qps"; empty when the build painted none.
    static std::filesystem::path pseudoLanguageOverlay();

    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // ----- scenes
    // Replaces the running scene at once with the scene built for `name` (CKScene::scene:
    // "MenuLayer", or "Layer-CoverLayer" for a description with the plain layer class)
    // and steps one frame.
    void open(const std::string& name);
    // The same with a ready scene (nullptr changes nothing).
    void show(engine::Scene* scene);
    // Writes the session's mode, season, stage and level, then shows `Play::scene()`.
    template <class Play>
    void openPlay(const PlaySession& session) {
        setSession(session);
        show(Play::scene());
    }
    void setSession(const PlaySession& session);
    // Steps until no transition runs and no scene change waits (at most `maxFrames`).
    void settle(unsigned maxFrames = 120);

    engine::Scene* runningScene() const;
    bool inTransition() const;
    // The running scene's screen: its child with tag 1 (scenes by name), else its first child.
    engine::Node* screen() const;
    // The screen's class name ("CoverLayer", "FindDiffGameHelper"), "" when there is none.
    std::string screenClass() const;
    // The play scene's round (pairs, differences, countdown, points), null on other screens.
    const play::Round* round() const;
    bool gameEnded() const;

    // ----- nodes (from the screen)
    // The node at a "-"-joined tag path ("4-1"), or nullptr.
    engine::Node* node(const std::string& tagPath) const;
    template <class T>
    T* node(const std::string& tagPath) const {
        return dynamic_cast<T*>(node(tagPath));
    }
    // Where a node's centre, or a design point, lies in window pixels (top-left origin).
    engine::Vec2 windowPixelsOf(const engine::Node& node) const;
    engine::Vec2 windowPixelsOf(engine::Vec2 designPoint) const;

    // ----- input, in window pixels
    void tap(float x, float y) { tap(engine::Vec2{x, y}); }
    void tap(engine::Vec2 windowPixels);
    // Taps the centre of the node at `tagPath`; fails the test when there is none.
    void tap(const std::string& tagPath);
    // Down at `from`, `frames` moves on the straight line to `to`, up at `to`.
    void swipe(engine::Vec2 from, engine::Vec2 to, unsigned frames = 10);
    void touchDown(engine::Vec2 windowPixels);
    void touchMove(engine::Vec2 windowPixels);
    void touchUp(engine::Vec2 windowPixels);
    void pressBack();
    void pressMenu();
    void step(unsigned frames = 1);
    void stepSeconds(float seconds);

    // ----- message boxes
    // The boxes asked for and not yet dismissed, oldest first.
    const std::deque<engine::MessageBoxRequest>& messageBoxes() const;
    // Taps OK on the box that shows (fails the test when none does).
    void tapMessageBoxOk();

    // ----- saved progress
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The storage's backing file as a dictionary: what the game's flushes wrote,
    // nothing of what it stored since its last flush (empty before any flush).
    engine::RefPtr<engine::Dictionary> savedFile() const;
    // One value of the backing file, as its text, or nothing when it is absent.
    std::optional<std::string> savedValue(const std::string& key) const;
    // The same read as an integer (0 when absent or not a number).
    int savedInt(const std::string& key) const;

    // ----- pictures
    // Writes what the window shows now as a PNG; false when it cannot.
    bool screenshot(const std::filesystem::path& file) const;

private:
    static void startAsANewProcess(std::uint64_t seed);
    // Runs `frames` frames of the headless loop with `script` (frames numbered from 1).
    void run(std::vector<headless::InputEvent> script, unsigned frames);

    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::Application> application_;
};
