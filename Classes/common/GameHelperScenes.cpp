// The fading scene change every screen uses, the title screen's sound
// preload and the menu screens' music rule.
#include "Classes/common/GameHelper.h"

#include <string>
#include <vector>

#include "addon/CKScene.h"
#include "addon/GameLanguage.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/AssetPackages.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr Color3B kFadeColour{42, 184, 210};
constexpr const char* kMenuMusic = "sound/cover.mp3";
// The pictures of every screen but the title (a browser fetches them after the title is up).
constexpr const char* kScreensPackage = "interface";
constexpr const char* kPreloadedEffects[] = {
    "sound/button.wav", "sound/JigSawCorrectSound.wav", "sound/ClickError.wav", "sound/Letusgo.wav",
    "sound/321.wav",    "sound/PassGreat.wav",          "sound/PassStage.wav",  "sound/PassLevelSound.wav",
};

}  // namespace

void GameHelper::replaceSceneEffect1(Scene* scene) {
    if (!scene) {
        log("GameHelper: no scene to change to; staying on the current one");
        return;
    }
    // The director receives the transition, which carries the new scene in; the scene itself is
    // never handed over directly.
    Director::shared().replaceScene(TransitionFade::create(kFadeSeconds, scene, kFadeColour));
}

// Changes screens by name in two steps: ask for the picture packages, then build and show the
// scene from the callback. When no scene comes back for the name, the overload above logs it and
// the current screen stays.
void GameHelper::replaceSceneEffect1(const char* name) {
    if (!name) {
        log("GameHelper: no screen name to change to; staying on the current one");
        return;
    }
    // The shared package comes first, followed by those the current language has of its own.
    std::vector<std::string> packages{kScreensPackage};
    for (std::string& own : GameLanguage::picturePackages(GameLanguage::sharedInstance()->code(), {kScreensPackage}))
        packages.push_back(std::move(own));
    // The scene is created inside the callback, so its pictures have been asked for before any
    // node needs them. The name is copied into a string because the caller's pointer may no longer
    // be valid when the callback runs.
    AssetPackages::shared().require(packages, [screen = std::string(name)] {
        replaceSceneEffect1(CKScene::scene(screen.c_str()));
    });
}

void GameHelper::preloadSoundResource() {
    for (const char* effect : kPreloadedEffects) Audio::shared().preloadEffect(effect);
}

void GameHelper::playMenuMusic() {
    Audio& audio = Audio::shared();
    // Music that is already playing is left alone, whichever track it is, so going from one menu
    // screen to another does not start the tune again.
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kMenuMusic, true);
}
