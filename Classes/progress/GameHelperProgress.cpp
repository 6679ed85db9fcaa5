// Saved progress: coins, skills, cleared levels, best stars and scores with
// their running sums, and the level grid's page.
#include "Classes/common/GameHelper.h"

#include <algorithm>
#include <climits>

#include "Classes/progress/ProgressKeys.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/Modes.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

namespace {

// Reads and writes saved progress directly in the user storage under the names ProgressKeys
// builds. Best stars and scores go through raiseTo, which keeps the higher value and reports the
// one it replaced; replacedInSum then moves the stage or season sum by the difference, so the sum
// needs no recount. Except for saveCoin, the operations here that change a value flush the storage
// themselves.
constexpr int kNeverPaged = 1;

UserDefault& storage() { return UserDefault::shared(); }

// `previous` is what the key held before the call. The sums need it, because after a raise the old
// value can no longer be read back.
struct Raise {
    bool raised;
    int previous;
};
// Stores `value` under `key` only when it beats the stored value.
Raise raiseTo(const std::string& key, int value) {
    int previous = storage().getInteger(key);
    // An equal value counts as not raised, so repeating a best result writes nothing and leaves
    // its sum alone.
    if (value <= previous) return {false, previous};
    storage().setInteger(key, value);
    return {true, previous};
}

// sum - previous + value, kept within int even when a broken save holds extreme values.
int replacedInSum(int sum, int previous, int value) {
    // Widened before the arithmetic so that it cannot overflow int: INT_MAX - 1 + 3 is computed in
    // full and then clamped to INT_MAX.
    long long replaced = static_cast<long long>(sum) - previous + value;
    return static_cast<int>(std::clamp<long long>(replaced, INT_MIN, INT_MAX));
}

}  // namespace

int GameHelper::getCoin() { return storage().getInteger(ProgressKeys::kCoins); }

// Leaves the flush to a later operation.
void GameHelper::saveCoin(int coins) { storage().setInteger(ProgressKeys::kCoins, coins); }

int GameHelper::getSkill(int skillId) {
    return storage().getInteger(ProgressKeys::skill(skillId));
}

void GameHelper::addSkill(int level, int skillId) {
    // Replaces the stored level with `level`; it does not add to it.
    storage().setInteger(ProgressKeys::skill(skillId), level);
    storage().flush();
}

int GameHelper::getPassedLevel(int mode, int season, int stage) {
    return storage().getInteger(ProgressKeys::passedLevel(mode, season, stage));
}

void GameHelper::unlockLevel(int level, int mode, int season, int stage) {
    if (raiseTo(ProgressKeys::passedLevel(mode, season, stage), level).raised)
        storage().flush();
}

int GameHelper::getLevelStar(int mode, int season, int level, int stage) {
    return storage().getInteger(ProgressKeys::levelStar(mode, season, stage, level));
}

void GameHelper::setLevelStar(int stars, int mode, int season, int level, int stage) {
    Raise best = raiseTo(ProgressKeys::levelStar(mode, season, stage, level), stars);
    if (!best.raised) return;
    // Only the gain reaches the stage sum: a best of 1 raised to 3 turns a sum of 10 into 12.
    setGuanKaTotalStar(replacedInSum(getGuanKaTotalStar(mode, season, stage), best.previous, stars), mode, season, stage);
    storage().flush();
}

int GameHelper::getGuanKaTotalStar(int mode, int season, int stage) {
    return storage().getInteger(ProgressKeys::stageStar(mode, season, stage));
}

void GameHelper::setGuanKaTotalStar(int total, int mode, int season, int stage) {
    storage().setInteger(ProgressKeys::stageStar(mode, season, stage), total);
    storage().flush();
}

int GameHelper::getTotalStar(int season) {
    int total = 0;
    for (const rules::Mode& mode : rules::modes()) {
        // Modes that don't count are skipped whole; for the others the stored stage sums are
        // added, not the single levels.
        if (!mode.countsTowardSeasonStars) continue;
        for (int stage = 1; stage <= rules::kStagesPerSeason; ++stage)
            total += getGuanKaTotalStar(mode.number, season, stage);
    }
    return total;
}

int GameHelper::getLevelScore(int mode, int season, int level, int stage) {
    return storage().getInteger(ProgressKeys::levelScore(mode, season, stage, level));
}

void GameHelper::setLevelScore(int score, int mode, int season, int level, int stage) {
    Raise best = raiseTo(ProgressKeys::levelScore(mode, season, stage, level), score);
    if (!best.raised) return;
    // Scores are summed per mode and season, across stages, so `stage` takes no part in this key.
    setTotalScore(replacedInSum(getTotalScore(mode, season), best.previous, score), mode, season);
    storage().flush();
}

int GameHelper::getTotalScore(int mode, int season) {
    return storage().getInteger(ProgressKeys::seasonScore(mode, season));
}

void GameHelper::setTotalScore(int total, int mode, int season) {
    storage().setInteger(ProgressKeys::seasonScore(mode, season), total);
    storage().flush();
}

int GameHelper::getPageNo(int mode, int season, int stage) {
    // The default makes a grid that was never paged open on page 1.
    return storage().getInteger(ProgressKeys::levelPage(mode, season, stage), kNeverPaged);
}

void GameHelper::setPageNo(int mode, int season, int page, int stage) {
    storage().setInteger(ProgressKeys::levelPage(mode, season, stage), page);
    storage().flush();
}
