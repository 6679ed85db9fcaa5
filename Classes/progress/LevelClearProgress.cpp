// LevelClearProgress: the result of a cleared level and what storing it keeps.
#include "Classes/progress/LevelClearProgress.h"

#include "Classes/progress/Progress.h"
#include "Classes/rules/Stars.h"
#include "Classes/rules/Unlocks.h"

namespace {

// The highest unlock `seasonStars` reached, when its announcement was never shown;
// it is flagged as shown. Lower unlocks are never announced afterwards.
const rules::Mode* takeDueAnnouncement(int seasonStars) {
    const rules::Mode* reached = rules::highestUnlockReached(seasonStars);
    if (!reached || Progress::unlockShown(reached->number)) return nullptr;
    Progress::markUnlockShown(reached->number);
    return reached;
}

}  // namespace

LevelClearResult levelClearResult(int score, int clearRewardLevel, int mode, int season, int level, int stage) {
    LevelClearResult result;
    result.mode = mode;
    result.season = season;
    result.stage = stage;
    result.level = level;
    result.stars = rules::starsForScore(score);
    result.coinsEarned = rules::coinsForClear(result.stars, clearRewardLevel);
    return result;
}

LevelClearOutcome LevelClearProgress::store(const LevelClearResult& result) {
    LevelClearOutcome outcome;
    outcome.stars = result.stars;
    outcome.coinsEarned = result.coinsEarned;
    outcome.balance = Progress::addCoins(result.coinsEarned);
    Progress::raiseLevelStars(result.stars, result.mode, result.season, result.level, result.stage);
    Progress::raisePassedLevel(result.level, result.mode, result.season, result.stage);
    outcome.announcement = takeDueAnnouncement(Progress::seasonStars(result.season));
    return outcome;
}
