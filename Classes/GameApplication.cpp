// Start-up, background and foreground.
#include "Classes/GameApplication.h"

#include "Classes/common/MessageBoxLook.h"
#include "Classes/common/ScreenLayout.h"
#include "Classes/progress/Progress.h"
#include "Classes/progress/ProgressKeys.h"
#include "Classes/shop/CoinPackLedger.h"
#include "addon/CKScene.h"
#include "addon/GameLanguage.h"
#include "addon/GameConfiguration.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace {
constexpr const char* kConfigurationFile = "GameConfiguration.plist";
// Only the height is fixed: a 960 by 640 window gives a design area of 480 by 320 points.
constexpr float kDesignHeight = 320;
constexpr int kFirstLaunchTools = 5;
}  // namespace

// The order matters: the window size is set before the design resolution is derived from it, and
// the configuration is loaded before runFirstScene looks up the opening scene in it. An unreadable
// configuration ends start-up with false before audio, purchase listening or a scene is set up,
// but after the step for the first-launch gifts has run.
bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    // A view that already exists keeps its size; the size from the launch options applies only
    // without one.
    if (!director.hasView()) director.setFrameSize(launchOptions().windowSize);
    engine::FileUtils::shared().setResourceDirectory("normal");
    chooseLanguage();
    applyDesignResolution();
    followWindowShapes();
    grantFirstLaunchGifts();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    if (!GameConfiguration::sharedInstance()->load(kConfigurationFile)) {
        engine::log("GameApplication: cannot start without a readable %s", kConfigurationFile);
        return false;
    }
    initAudio();
    MessageBoxLook::use();
    // A purchase the store reports before any shop opens is credited too.
    CoinPackLedger::listen();
    runFirstScene();
    return true;
}

void GameApplication::chooseLanguage() {
    const engine::LaunchOptions& options = launchOptions();
    GameLanguage::sharedInstance()->use(
        GameLanguage::choose(options.language, GameLanguage::storedChoice(), options.systemLanguage));
}

const std::string& GameApplication::windowTitle() const {
    // Without a text table the front end keeps its own name.
    static const std::string none;
    // The function returns a reference, so the empty fallback is a static that outlives the call.
    return GameLanguage::sharedInstance()->has("window.title") ? gameText("window.title") : none;
}

// 320 points high and as wide as the window's shape, then and after every resize.
void GameApplication::applyDesignResolution() { engine::Director::shared().setDesignHeight(kDesignHeight); }

void GameApplication::grantFirstLaunchGifts() {
    // This runs on every launch without a check of its own, so telling the first launch apart
    // rests with Progress.
    Progress::grantFirstLaunchGifts(kFirstLaunchTools);
}

void GameApplication::initAudio() {
    engine::Audio& audio = engine::Audio::shared();
    // A set switch means muted, so true gives volume 0. AudioSwitches::toggle calls this again
    // after flipping a switch, which rereads both.
    audio.setBackgroundMusicVolume(Progress::audioSwitch(ProgressKeys::kMusicMute) ? 0.0f : 1.0f);
    audio.setEffectsVolume(Progress::audioSwitch(ProgressKeys::kEffectsMute) ? 0.0f : 1.0f);
}

void GameApplication::runFirstScene() {
    // A copy, because the configuration's name replaces it when the launch options name no scene.
    std::string name = launchOptions().firstScene;
    if (name.empty()) name = GameConfiguration::sharedInstance()->stringForKey("FirstScene", "");
    if (name.empty()) {
        engine::log("GameApplication: %s has no \"FirstScene\" (the name of the screen to open first); "
                    "nothing is shown", kConfigurationFile);
        // Start-up still counts as successful here: applicationDidFinishLaunching returns true
        // with no scene run.
        return;
    }
    engine::log("!!!!!!!!!!!! First Scene:%s", name.c_str());
    engine::Director::shared().runWithScene(CKScene::scene(name));
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::shared().pause();
    engine::Audio::shared().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::shared().resume();
    engine::Audio::shared().resumeBackgroundMusic();
}

// The front end has already rebuilt the shaders and reloaded the textures.
void GameApplication::applicationDidRecreateSurface() {
    engine::NotificationCenter::shared().post("event_come_to_foreground");
}

// Nothing here keeps or deletes the object; the pointer passes to the caller.
engine::Application* engine::createApplication() { return new GameApplication; }
