// Progress: every read and write of saved progress, and the flush rule of each write.
#include "Classes/progress/Progress.h"

#include <algorithm>
#include <climits>

#include "Classes/progress/ProgressKeys.h"
#include "Classes/rules/Counts.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/Modes.h"
#include "Classes/rules/Skills.h"
#include "Classes/rules/Stars.h"
#include "engine/storage/UserDefault.h"

namespace {

using Keys = ProgressKeys;
// Keeps saved progress behind typed reads and writes. A write stores its values first and then
// calls settle, which looks up its row in kWriteRules and flushes the storage or leaves the change
// for the next flush. Reads of balances, tool counts, skill levels and passed levels are held
// within range, while star and score sums come back as stored. Best values go through raiseTo, so
// a sum changes only when its best grows.
constexpr ProgressFlush kAtOnce = ProgressFlush::AtOnce;
constexpr ProgressFlush kLater = ProgressFlush::WithNextFlush;

// settle takes the flush rule from here, so changing the last field of a row changes when that
// write reaches the file. The key lists are not read by settle; they state what each write
// touches, and places left out are null. The array size is fixed by kProgressWriteCount, so a new
// ProgressWrite needs both a row and a higher count.
const std::array<ProgressWriteRule, kProgressWriteCount> kWriteRules = {{
    {ProgressWrite::FirstLaunchGifts, {Keys::kFirstEnterGame, Keys::kMagnifiers, Keys::kExtraTime}, kLater},
    {ProgressWrite::Coins, {Keys::kCoins}, kLater},
    {ProgressWrite::CoinPackCredit, {Keys::kCoins}, kAtOnce},
    {ProgressWrite::ShopBalance, {Keys::kCoins}, kAtOnce},
    {ProgressWrite::ToolBought, {Keys::kMagnifiers, Keys::kExtraTime}, kLater},
    {ProgressWrite::ToolSpent, {Keys::kMagnifiers, Keys::kExtraTime}, kAtOnce},
    {ProgressWrite::Skill, {Keys::kSkillForm}, kAtOnce},
    {ProgressWrite::PassedLevel, {Keys::kPassedLevelForm}, kAtOnce},
    {ProgressWrite::LevelStars, {Keys::kLevelStarForm, Keys::kStageStarForm}, kAtOnce},
    {ProgressWrite::StageStars, {Keys::kStageStarForm}, kAtOnce},
    {ProgressWrite::LevelScore, {Keys::kLevelScoreForm, Keys::kSeasonScoreForm}, kAtOnce},
    {ProgressWrite::SeasonScore, {Keys::kSeasonScoreForm}, kAtOnce},
    {ProgressWrite::ChooserPage, {Keys::kSeasonPageForm, Keys::kStagePageForm}, kAtOnce},
    {ProgressWrite::LevelPage, {Keys::kLevelPageForm}, kAtOnce},
    {ProgressWrite::AudioSwitch, {Keys::kAudioMute, Keys::kMusicMute, Keys::kEffectsMute}, kAtOnce},
    {ProgressWrite::UnlockShown, {Keys::kUnlessUnlockShown, Keys::kMirrorUnlockShown, Keys::kFreeUnlockShown, Keys::kUnlockShownForm},
     kAtOnce},
    {ProgressWrite::FirstFind, {Keys::kFirstFindDone}, kAtOnce},
    {ProgressWrite::OnlineFlag, {}, kLater},
    {ProgressWrite::Pending, {}, kAtOnce},
}};

constexpr int kNeverPagedLevelGrid = 1;
constexpr int kNeverPagedChooser = 0;
// Only the presence of the mark is tested in this class, not this value.
constexpr int kFirstLaunchDone = 233;

engine::UserDefault& storage() { return engine::UserDefault::shared(); }

// Carries the replaced value out of raiseTo, since the stored one is already overwritten when a
// sum has to be adjusted.
struct Raise {
    bool raised;
    int previous;
};
// Stores `value` under `key` only when it beats the stored value.
Raise raiseTo(const std::string& key, int value) {
    const int previous = storage().getInteger(key);
    // A tie is not a raise: with 2 stored, offering 2 writes nothing, while offering 3 stores it
    // and returns {true, 2}.
    if (value <= previous) return {false, previous};
    storage().setInteger(key, value);
    return {true, previous};
}

using rules::heldInInt;

// A stored balance or tool count as the game shows and uses it: one that cannot be a
// count (below 0) is 0. The stored value stays as it is until the game writes it.
int heldCount(int stored) { return std::max(0, stored); }

// The upper bound seasonStars accepts for one stage: the most stars a level can have, on every
// level of the stage.
constexpr int kMaxStageStars = rules::kLevelsPerStage * rules::kMaxStarsPerLevel;

// sum - previous + value, kept within int even when a broken save holds extreme values.
int replacedInSum(int sum, int previous, int value) {
    // The cast comes first so that the whole expression is computed in long long; narrowing to int
    // happens only after the value is held in range.
    return heldInInt(static_cast<long long>(sum) - previous + value);
}

}  // namespace

const std::array<ProgressWriteRule, kProgressWriteCount>& progressWriteRules() { return kWriteRules; }

// Must be called after the values are stored, because a flush writes out what the storage holds at
// that moment. It also carries along earlier changes whose rule was to wait. A write without a row
// would neither flush nor report anything.
void Progress::settle(ProgressWrite write) {
    for (const ProgressWriteRule& rule : kWriteRules)
        if (rule.write == write) {
            if (rule.flush == ProgressFlush::AtOnce) storage().flush();
            return;
        }
}

// ----- balances and skills

int Progress::coins() { return heldCount(storage().getInteger(Keys::kCoins)); }

void Progress::setCoins(int coins) {
    storage().setInteger(Keys::kCoins, coins);
    settle(ProgressWrite::Coins);
}

int Progress::toolCount(rules::Tool tool) { return heldCount(storage().getInteger(Keys::toolCount(tool))); }

// `write` selects only the flush rule, not the key: ToolBought waits for the next flush, while
// ToolSpent is flushed at once.
void Progress::setToolCount(rules::Tool tool, int count, ProgressWrite write) {
    storage().setInteger(Keys::toolCount(tool), count);
    settle(write);
}

int Progress::skillLevel(int skillId) { return rules::heldSkillLevel(storage().getInteger(Keys::skill(skillId))); }

void Progress::setSkillLevel(int skillId, int level) {
    storage().setInteger(Keys::skill(skillId), level);
    settle(ProgressWrite::Skill);
}

int Progress::addCoins(int amount) {
    // Starts from the held balance, not the raw one: with -50 stored, adding 30 gives 30, and that
    // replaces the negative value.
    const int balance = rules::addHeld(coins(), amount);
    setCoins(balance);
    return balance;
}

int Progress::creditCoinPack(int coins) {
    const int balance = addCoins(coins);
    // addCoins has settled as Coins, which does not flush; this second settle is what puts the
    // paid pack into the file at once.
    settle(ProgressWrite::CoinPackCredit);
    return balance;
}

void Progress::saveShopBalance(int coins) {
    setCoins(coins);
    // setCoins alone would leave the balance waiting, so the shop's own rule follows to flush it.
    settle(ProgressWrite::ShopBalance);
}

bool Progress::grantFirstLaunchGifts(int tools) {
    if (storage().has(Keys::kFirstEnterGame)) return false;  // whatever it holds: the gifts were given
    storage().setInteger(Keys::kMagnifiers, tools);
    storage().setInteger(Keys::kExtraTime, tools);
    // Stored together with the gifts and, like them, left for the next flush. Once the mark
    // exists, further calls return false before touching the tool counts.
    storage().setInteger(Keys::kFirstEnterGame, kFirstLaunchDone);
    settle(ProgressWrite::FirstLaunchGifts);
    return true;
}

// ----- cleared levels, stars, scores

int Progress::passedLevel(int mode, int season, int stage) {
    return std::clamp(storage().getInteger(Keys::passedLevel(mode, season, stage)), 0, rules::kLevelsPerStage);
}

void Progress::raisePassedLevel(int level, int mode, int season, int stage) {
    // The comparison uses the stored value, not the clamped one passedLevel returns. Clearing an
    // earlier level again therefore changes nothing and causes no flush.
    if (raiseTo(Keys::passedLevel(mode, season, stage), level).raised) settle(ProgressWrite::PassedLevel);
}

int Progress::levelStars(int mode, int season, int level, int stage) {
    return storage().getInteger(Keys::levelStar(mode, season, stage, level));
}

void Progress::raiseLevelStars(int stars, int mode, int season, int level, int stage) {
    const Raise best = raiseTo(Keys::levelStar(mode, season, stage, level), stars);
    if (!best.raised) return;
    // Moves the stage sum by the gain alone: a level going from 1 to 3 stars takes a sum of 40 to
    // 42.
    const int sum = replacedInSum(stageStars(mode, season, stage), best.previous, stars);
    storage().setInteger(Keys::stageStar(mode, season, stage), sum);
    // One settle after both values are stored, so the level's best and the stage sum go out with
    // the same flush.
    settle(ProgressWrite::LevelStars);
}

int Progress::stageStars(int mode, int season, int stage) {
    return storage().getInteger(Keys::stageStar(mode, season, stage));
}

void Progress::setStageStars(int total, int mode, int season, int stage) {
    storage().setInteger(Keys::stageStar(mode, season, stage), total);
    settle(ProgressWrite::StageStars);
}

int Progress::seasonStars(int season) {
    int total = 0;
    for (const rules::Mode& mode : rules::modes()) {
        if (!mode.countsTowardSeasonStars) continue;
        for (int stage = 1; stage <= rules::kStagesPerSeason; ++stage) {
            const int stars = stageStars(mode.number, season, stage);
            // With stage sums of 12, 95 and 30, the 95 is above the limit of 90 and the total is
            // 42. The stored value itself is not corrected.
            if (stars >= 0 && stars <= kMaxStageStars) total += stars;  // a total no stage can hold is ignored
        }
    }
    return total;
}

int Progress::levelScore(int mode, int season, int level, int stage) {
    return storage().getInteger(Keys::levelScore(mode, season, stage, level));
}

void Progress::raiseLevelScore(int score, int mode, int season, int level, int stage) {
    const Raise best = raiseTo(Keys::levelScore(mode, season, stage, level), score);
    if (!best.raised) return;
    // Same scheme as the stars, but the sum spans all stages of the season in this mode: a best of
    // 20 raised to 35 adds 15.
    storage().setInteger(Keys::seasonScore(mode, season), replacedInSum(seasonScore(mode, season), best.previous, score));
    settle(ProgressWrite::LevelScore);
}

int Progress::seasonScore(int mode, int season) { return storage().getInteger(Keys::seasonScore(mode, season)); }

void Progress::setSeasonScore(int total, int mode, int season) {
    storage().setInteger(Keys::seasonScore(mode, season), total);
    settle(ProgressWrite::SeasonScore);
}

// ----- pages

int Progress::chooserPage(const std::string& key) { return storage().getInteger(key, kNeverPagedChooser); }

// The key is used as given, so it has to be the one chooserPage is later asked with.
void Progress::setChooserPage(const std::string& key, int page) {
    storage().setInteger(key, page);
    settle(ProgressWrite::ChooserPage);
}

int Progress::levelPage(int mode, int season, int stage) {
    return storage().getInteger(Keys::levelPage(mode, season, stage), kNeverPagedLevelGrid);
}

// `page` stands before `stage` here; all four are int, so swapped arguments would compile and
// write to another key.
void Progress::setLevelPage(int mode, int season, int page, int stage) {
    storage().setInteger(Keys::levelPage(mode, season, stage), page);
    settle(ProgressWrite::LevelPage);
}

// ----- switches and flags

bool Progress::audioSwitch(const char* key) { return storage().getBool(key, false); }

bool Progress::toggleAudioSwitch(const char* key) {
    // A switch that was never stored reads as false, so the first toggle stores and returns true,
    // meaning muted.
    const bool muted = !audioSwitch(key);
    storage().setBool(key, muted);
    settle(ProgressWrite::AudioSwitch);
    return muted;
}

bool Progress::unlockShown(int mode) { return storage().getBool(Keys::unlockShown(mode), false); }

// Flushed at once, so an announcement marked as shown is not left waiting for a later write.
void Progress::markUnlockShown(int mode) {
    storage().setBool(Keys::unlockShown(mode), true);
    settle(ProgressWrite::UnlockShown);
}

bool Progress::firstFindDone() { return storage().getBool(Keys::kFirstFindDone, false); }

void Progress::markFirstFindDone() {
    storage().setBool(Keys::kFirstFindDone, true);
    settle(ProgressWrite::FirstFind);
}

// The key comes from the caller, which is why the OnlineFlag row lists none. The flag can only be
// set here, and it waits for the next flush.
void Progress::setOnlineFlag(const std::string& key) {
    storage().setBool(key, true);
    settle(ProgressWrite::OnlineFlag);
}

// The key is tested first, so a null one reads as false and never reaches the storage; onlineInt
// and onlineString guard theirs the same way, with 0 and an empty string.
bool Progress::onlineBool(const char* key) { return key && storage().getBool(key, false); }

int Progress::onlineInt(const char* key) { return key ? storage().getInteger(key, 0) : 0; }

std::string Progress::onlineString(const char* key) { return key ? storage().getString(key, "") : std::string(); }

// Stores nothing itself; the Pending row is AtOnce, so settling it is simply a flush.
void Progress::savePending() { settle(ProgressWrite::Pending); }

std::size_t Progress::storedKeyCount() { return storage().keyCount(); }
