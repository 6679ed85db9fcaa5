// The way from a menu into play.
#include "Classes/menus/PlaySceneEntry.h"

#include "Classes/common/GameHelper.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "engine/audio/Audio.h"

void enterPlayScene() {
    engine::Audio::shared().stopBackgroundMusic();
    GameHelper::replaceSceneEffect1(FindDiffGameHelper::scene());
}
