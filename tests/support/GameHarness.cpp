// The real game, headless, driven the way the headless front end drives it.
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Classes/probe/Probe.h"
#include "Classes/session/SessionHelper.h"
#include "addon/CKScene.h"
#include "apps/headless/HeadlessRunner.h"
#include "engine/app/FrameStep.h"
#include "engine/base/Random.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/SavedFile.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSavedFileName = "UserDefault.xml";

// Frames are counted within the script handed to run, and the scripts here start at 1.
headless::InputEvent touch(unsigned frame, headless::InputKind kind, engine::Vec2 windowPixels) {
    headless::InputEvent event;
    event.frame = frame;
    event.kind = kind;
    event.windowPixels = windowPixels;
    return event;
}

headless::InputEvent key(unsigned frame, engine::Key which) {
    headless::InputEvent event;
    event.frame = frame;
    event.kind = headless::InputKind::Key;
    event.key = which;
    return event;
}

}  // namespace

// Two files stand for the whole asset set, so a test can skip itself when the assets have not been
// built.
bool GameHarness::assetsBuilt() {
    const fs::path assets = FINDIFF_ASSETS_DIR;
    return fs::exists(assets / "GameConfiguration.plist") && fs::exists(assets / "coverbg.png");
}

// Gives an empty path when the overlay has no qps folder; used as assetsOverlay, that means no
// overlay at all.
fs::path GameHarness::pseudoLanguageOverlay() {
    const fs::path overlay = FINDIFF_PSEUDO_ASSETS_DIR;
    return fs::exists(overlay / "lang" / "qps") ? overlay : fs::path();
}

// What a launch in a new process finds, whatever an earlier harness left: the
// random sources at their start and a fresh session.
void GameHarness::startAsANewProcess(std::uint64_t seed) {
    engine::resetLrand48ForTesting();
    engine::seedArc4randomForTesting(seed);
    SessionHelper::sharedInstance()->startOver();
}

// The director, the message queue and the session are shared by the whole test process, so they
// are reset before the launch, not after it. The closing step runs one frame, so a test starts
// with the first scene already stepped.
GameHarness::GameHarness(HarnessOptions options) {
    engine::Director::shared().resetForTesting();
    engine::MessageBoxQueue::shared().clear();
    startAsANewProcess(options.seed);
    // Passing an earlier harness's folder lets a second launch work on the same saved file;
    // otherwise scratchDir supplies the folder.
    dataFolder_ = options.dataFolder.empty() ? scratchDir("data") : options.dataFolder;

    engine::LaunchOptions launch;
    launch.assetsFolder = options.assetsFolder.empty() ? fs::path(FINDIFF_ASSETS_DIR) : options.assetsFolder;
    if (!options.assetsOverlay.empty()) {
        // The launch would search the asset set alone.
        engine::FileUtils::shared().setSearchRoots({options.assetsOverlay, launch.assetsFolder});
        // Left empty so that the launch keeps the two roots set above, with the overlay listed
        // ahead of the full set.
        launch.assetsFolder.clear();
    }
    launch.dataFolder = dataFolder_;
    launch.firstScene = options.firstScene;
    launch.windowSize = options.windowSize;
    launch.headless = true;
    launch.language = options.language;
    std::string error;
    application_ = engine::launchApplication(launch, error);
    // A constructor cannot use gtest's fatal assertions, as they return from the function, so the
    // failure is only recorded.
    if (!application_) ADD_FAILURE() << "the game did not start on " << launch.assetsFolder << ": " << error;
    engine::MessageBoxOverlay::shared().attach();
    step();
}

// The application goes first, while the director and file lookup it ran on are still set up; the
// shared state is then cleared for the next test.
GameHarness::~GameHarness() {
    application_.reset();
    engine::MessageBoxQueue::shared().clear();
    engine::Director::shared().resetForTesting();
    engine::FileUtils::shared().setResourceDirectory("");
}

// ----- scenes

void GameHarness::open(const std::string& name) { show(CKScene::scene(name)); }

// A null scene is ignored. With nothing running yet the scene has to be started, not swapped in,
// and the step gives the director a frame to take it up.
void GameHarness::show(engine::Scene* scene) {
    if (!scene) return;
    engine::Director& director = engine::Director::shared();
    if (director.runningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    step();
}

// Only fills in the shared session record and rebuilds nothing on screen, so call it before
// opening the screen that is to use it. A new harness starts the session over.
void GameHarness::setSession(const PlaySession& session) {
    SessionHelper* record = SessionHelper::sharedInstance();
    record->mode = session.mode;
    record->seasonId = session.season;
    record->stageId = session.stage;
    record->levelId = session.level;
}

// Settled means no transition is running and no scene is waiting to take over. It also returns,
// without a failure, when maxFrames run out or the game ends, so check the screen afterwards.
void GameHarness::settle(unsigned maxFrames) {
    for (unsigned frame = 0; frame < maxFrames && !gameEnded(); ++frame) {
        if (!inTransition() && !engine::Director::shared().nextScene()) return;
        step();
    }
}

engine::Scene* GameHarness::runningScene() const { return engine::Director::shared().runningScene(); }

bool GameHarness::inTransition() const {
    engine::Scene* scene = runningScene();
    return scene && scene->isTransition();
}

// Null during a transition, which makes screenClass return an empty string and node and round
// return null; call settle first after a scene change.
engine::Node* GameHarness::screen() const {
    engine::Scene* scene = runningScene();
    return scene && !scene->isTransition() ? probe::screenOf(*scene) : nullptr;
}

std::string GameHarness::screenClass() const {
    engine::Node* layer = screen();
    return layer ? probe::screenName(*layer) : "";
}

const play::Round* GameHarness::round() const {
    engine::Node* layer = screen();
    return layer ? probe::round(*layer) : nullptr;
}

bool GameHarness::gameEnded() const { return engine::Director::shared().hasEnded(); }

// ----- nodes

engine::Node* GameHarness::node(const std::string& tagPath) const {
    engine::Node* layer = screen();
    return layer ? probe::nodeAt(*layer, tagPath) : nullptr;
}

// Aims at the middle of the node's box: an origin of 100 and a width of 40 give x = 120 in design
// points, which the director then turns into window pixels.
engine::Vec2 GameHarness::windowPixelsOf(const engine::Node& node) const {
    engine::Rect box = probe::worldBox(node);
    return windowPixelsOf(engine::Vec2{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
}

engine::Vec2 GameHarness::windowPixelsOf(engine::Vec2 designPoint) const {
    return engine::Director::shared().designToWindow(designPoint);
}

// ----- input

void GameHarness::run(std::vector<headless::InputEvent> script, unsigned frames) {
    headless::RunOptions options;
    options.frames = frames;
    options.frameSeconds = kFrameSeconds;
    options.script = std::move(script);
    headless::run(options);
}

// The finger goes down on frame 1 and lifts on frame 3, so frame 2 passes with it held. The run
// ends with the lift; anything that follows later needs more steps.
void GameHarness::tap(engine::Vec2 windowPixels) {
    run({touch(1, headless::InputKind::Down, windowPixels), touch(3, headless::InputKind::Up, windowPixels)}, 3);
}

// A missing node fails the test and sends no touch. The path is looked up on the current screen,
// so it finds nothing during a transition.
void GameHarness::tap(const std::string& tagPath) {
    engine::Node* target = node(tagPath);
    if (!target) {
        ADD_FAILURE() << "no node at tag path \"" << tagPath << "\" on " << screenClass();
        return;
    }
    tap(windowPixelsOf(*target));
}

void GameHarness::swipe(engine::Vec2 from, engine::Vec2 to, unsigned frames) {
    // Zero frames would leave the swipe without a move, so it gets at least one.
    if (frames == 0) frames = 1;
    std::vector<headless::InputEvent> script{touch(1, headless::InputKind::Down, from)};
    for (unsigned i = 1; i <= frames; ++i) {
        // Runs up to exactly 1, so the last move lands on the end point. With 4 frames the finger
        // goes down on frame 1, moves a quarter of the way on each of frames 2 to 5 and lifts on
        // frame 6.
        float t = float(i) / float(frames);
        script.push_back(touch(i + 1, headless::InputKind::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    }
    script.push_back(touch(frames + 2, headless::InputKind::Up, to));
    run(std::move(script), frames + 2);
}

// These three run one frame each, so a test can hold the finger down and step or look at the
// screen between them.
void GameHarness::touchDown(engine::Vec2 windowPixels) { run({touch(1, headless::InputKind::Down, windowPixels)}, 1); }
void GameHarness::touchMove(engine::Vec2 windowPixels) { run({touch(1, headless::InputKind::Move, windowPixels)}, 1); }
void GameHarness::touchUp(engine::Vec2 windowPixels) { run({touch(1, headless::InputKind::Up, windowPixels)}, 1); }
void GameHarness::pressBack() { run({key(1, engine::Key::Back)}, 1); }
void GameHarness::pressMenu() { run({key(1, engine::Key::Menu)}, 1); }
void GameHarness::step(unsigned frames) { run({}, frames); }
// Rounds to the nearest frame, because a float quotient can fall just short of a whole number:
// 11.9999 must give 12 frames, not 11.
void GameHarness::stepSeconds(float seconds) { step(unsigned(std::lround(seconds / kFrameSeconds))); }

// ----- message boxes

const std::deque<engine::MessageBoxRequest>& GameHarness::messageBoxes() const {
    return engine::MessageBoxQueue::shared().pending();
}

// Presses the button through a real tap, so the overlay handles it as it would a player's touch.
// With no box showing, the test fails and nothing is sent.
void GameHarness::tapMessageBoxOk() {
    engine::MessageBoxOverlay& overlay = engine::MessageBoxOverlay::shared();
    if (!overlay.isShowing()) {
        ADD_FAILURE() << "no message box shows";
        return;
    }
    engine::Rect ok = overlay.okButtonRect();
    tap(windowPixelsOf(engine::Vec2{ok.origin.x + ok.size.width / 2, ok.origin.y + ok.size.height / 2}));
}

// ----- saved progress

engine::RefPtr<engine::Dictionary> GameHarness::savedFile() const { return readSavedFile(dataFolder_ / kSavedFileName); }

// Reads the file again on each call, so it sees what has been written out so far. An absent key
// gives nullopt, which keeps it distinct from a stored empty text.
std::optional<std::string> GameHarness::savedValue(const std::string& key) const {
    engine::RefPtr<engine::Dictionary> saved = savedFile();
    if (const std::string* text = saved->string(key)) return *text;
    return std::nullopt;
}

// An absent key and a text that is no number both give 0; use savedValue to tell them apart.
int GameHarness::savedInt(const std::string& key) const {
    std::optional<std::string> text = savedValue(key);
    return text ? std::atoi(text->c_str()) : 0;
}

// ----- pictures

bool GameHarness::screenshot(const fs::path& file) const {
    engine::FrameStep frame;
    std::string error;
    // A failed write both fails the test and returns false, so callers need not report it again.
    if (headless::defaultScreenshotWriter()({file.string(), 0}, frame.record(), error)) return true;
    ADD_FAILURE() << error;
    return false;
}
