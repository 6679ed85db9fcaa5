// The unlock thresholds, their flags and their messages.
#include "Classes/rules/Unlocks.h"

#include "Classes/progress/ProgressKeys.h"

namespace rules {

const std::array<ModeUnlock, 3>& modeUnlocks() {
    static const std::array<ModeUnlock, 3> unlocks = {{
        {GameModeUnless, 10, ProgressKeys::kUnlessUnlockShown, "获得10颗星,挑战模式才能开启！",
         "恭喜您获得10颗星！挑战模式已经开启了有木有！"},
        {GameModeMirror, 30, ProgressKeys::kMirrorUnlockShown, "获得30颗星,镜面模式才能开启！",
         "恭喜您获得30颗星！镜面模式已经开启了有木有！"},
        {GameModeFree, 60, ProgressKeys::kFreeUnlockShown, "获得60颗星!休闲模式才能开启！",
         "恭喜您获得60颗星！休闲模式已经开启了有木有！"},
    }};
    return unlocks;
}

const ModeUnlock* unlockFor(GameMode mode) {
    for (const ModeUnlock& unlock : modeUnlocks())
        if (unlock.mode == mode) return &unlock;
    return nullptr;
}

bool modeOpen(GameMode mode, int seasonStars) {
    const ModeUnlock* unlock = unlockFor(mode);
    return unlock == nullptr || seasonStars >= unlock->stars;
}

const ModeUnlock* highestUnlockReached(int seasonStars) {
    const ModeUnlock* reached = nullptr;
    for (const ModeUnlock& unlock : modeUnlocks())
        if (seasonStars >= unlock.stars) reached = &unlock;
    return reached;
}

}  // namespace rules
