// The way from a menu into play.
#include "Classes/menus/PlaySceneEntry.h"

#include "Classes/common/GameHelper.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/play/PairChoice.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/Modes.h"
#include "Classes/session/SessionHelper.h"
#include "engine/audio/Audio.h"
#include "engine/storage/AssetPackages.h"

// Reads the session once and leaves the rest to a callback, so the music stops and the scene
// changes only when the level's pictures are at hand.
void enterPlayScene() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    const rules::Mode& mode = rules::modeFor(session.mode);
    // Copied by value into the callback, which may run after this function has returned, when
    // references to these locals would dangle.
    const int season = session.seasonId, stage = session.stageId, level = session.levelId;
    engine::AssetPackages& packages = engine::AssetPackages::shared();
    packages.require(play::playPackages(mode, season, stage, level), [&packages, &mode, season, stage, level] {
        engine::Audio::shared().stopBackgroundMusic();
        GameHelper::replaceSceneEffect1(FindDiffGameHelper::scene());
        // The next level is prefetched only where its pictures can be told in advance and a next
        // level exists.
        if (!mode.play.randomPictures && rules::hasNextLevel(level))
            packages.prefetch(play::playPackages(mode, season, stage, level + 1));
    });
}
