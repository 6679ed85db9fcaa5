// The unlock thresholds and their messages, read from the mode table.
#include "Classes/rules/Unlocks.h"

namespace rules {

namespace {
// Answers which modes a star total opens, using the thresholds in the mode table. A threshold of 0
// means no guard, so such a mode has no unlock to report or announce.
bool guarded(const Mode& mode) { return mode.unlock.stars > 0; }
}  // namespace

const ModeUnlock* unlockFor(GameMode mode) {
    const Mode* row = findMode(mode);
    return row && guarded(*row) ? &row->unlock : nullptr;
}

bool modeOpen(GameMode mode, int seasonStars) {
    const ModeUnlock* unlock = unlockFor(mode);
    return unlock == nullptr || seasonStars >= unlock->stars;
}

const Mode* highestUnlockReached(int seasonStars) {
    const Mode* reached = nullptr;
    // At 35 stars both Unless (10) and Mirror (30) qualify, and the larger threshold wins whatever
    // the row order.
    for (const Mode& mode : modes())
        if (guarded(mode) && seasonStars >= mode.unlock.stars && (!reached || mode.unlock.stars > reached->unlock.stars))
            reached = &mode;
    return reached;
}

}  // namespace rules
