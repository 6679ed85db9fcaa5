// LevelClearProgress: the progress a cleared level stores.
#include "Classes/results/LevelClearProgress.h"

#include <algorithm>
#include <climits>

#include "Classes/common/GameHelper.h"
#include "Classes/progress/ProgressKeys.h"
#include "Classes/rules/Stars.h"
#include "Classes/rules/Unlocks.h"
#include "engine/storage/UserDefault.h"

namespace {

// balance + reward, held within int when a broken save holds an extreme balance.
int paid(int balance, int reward) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(balance) + reward, INT_MIN, INT_MAX));
}

// The highest unlock `seasonStars` reached, when its announcement was never shown;
// it is flagged as shown. Lower unlocks are never announced afterwards.
const rules::Mode* takeDueAnnouncement(int seasonStars) {
    const rules::Mode* reached = rules::highestUnlockReached(seasonStars);
    if (!reached) return nullptr;
    const std::string shownFlag = ProgressKeys::unlockShown(reached->number);
    engine::UserDefault& storage = engine::UserDefault::shared();
    if (storage.getBool(shownFlag, false)) return nullptr;
    storage.setBool(shownFlag, true);
    storage.flush();
    return reached;
}

}  // namespace

LevelClearOutcome LevelClearProgress::store(int score, int clearRewardLevel, int mode, int season, int level,
                                            int stage) {
    LevelClearOutcome outcome;
    outcome.stars = rules::starsForScore(score);
    outcome.coinsEarned = rules::coinsForClear(outcome.stars, clearRewardLevel);
    outcome.balance = paid(GameHelper::getCoin(), outcome.coinsEarned);
    GameHelper::saveCoin(outcome.balance);
    GameHelper::setLevelStar(outcome.stars, mode, season, level, stage);
    GameHelper::unlockLevel(level, mode, season, stage);
    outcome.announcement = takeDueAnnouncement(GameHelper::getTotalStar(season));
    return outcome;
}
