// The way from a menu into play.
#include "Classes/menus/PlaySceneEntry.h"

#include "Classes/common/GameHelper.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"

#if __has_include("Classes/play/FindDiffGameHelper.h")
#include "Classes/play/FindDiffGameHelper.h"
#define FINDIFF_HAVE_PLAY_SCENE 1
#endif

void enterPlayScene() {
    engine::Audio::shared().stopBackgroundMusic();
#ifdef FINDIFF_HAVE_PLAY_SCENE
    GameHelper::replaceSceneEffect1(FindDiffGameHelper::scene());
#else
    engine::log("menus: the play scene is not part of this build yet");
#endif
}
