// Progress: the one owner of the game's saved progress in the user storage:
// coins, tools, skills, cleared levels, stars, scores, pages, the audio
// switches, the unlock announcements, the first-launch gifts and the online
// flags. Nothing else in the game includes the storage.
//
// Every write is one row of progressWriteRules(): the keys it writes (as
// ProgressKeys names them) and whether it flushes the storage at once or
// leaves its change for the next flush. Callers pass the mode before the
// season and the level before the stage, as GameHelper's operations do.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "Classes/rules/GameMode.h"
#include "Classes/rules/Tools.h"

// The writes of saved progress, one row each in progressWriteRules().
enum class ProgressWrite {
    FirstLaunchGifts,  // the first launch's tools and its done mark
    Coins,             // the coin balance, set by play, the panels and a cleared level
    CoinPackCredit,    // a bought coin pack added to the balance
    ShopBalance,       // the balance the shop holds after each press on it
    ToolBought,        // a tool count raised by a shop exchange
    ToolSpent,         // a tool used in play
    Skill,             // a skill's level
    PassedLevel,       // the highest level cleared in a stage, when it grows
    LevelStars,        // a level's best stars and the stage sum, when they grow
    StageStars,        // a stage's star sum
    LevelScore,        // a level's best score and the season sum, when they grow
    SeasonScore,       // a season's score sum in a mode
    ChooserPage,       // the season or stage chooser's page
    LevelPage,         // the level grid's page
    AudioSwitch,       // one of the three mute switches
    UnlockShown,       // the announcement that a mode opened was shown
    FirstFind,         // the first difference a player ever found
    OnlineFlag,        // a flag the online parameters set (any key they name)
    Pending,           // nothing of its own: what the others left for the next flush
};

enum class ProgressFlush {
    AtOnce,         // the file holds the write when it returns
    WithNextFlush,  // the write reaches the file with the next write that flushes
};

struct ProgressWriteRule {
    ProgressWrite write;
    std::array<const char*, 4> keys;  // ProgressKeys keys or key forms; unused places are null
    ProgressFlush flush;
};

constexpr int kProgressWriteCount = 19;
const std::array<ProgressWriteRule, kProgressWriteCount>& progressWriteRules();

class Progress {
public:
    Progress() = delete;

    // ----- balances and skills: the one read and the one write of each
    // Reads hold what a hand-edited save may put there: a balance or a tool count
    // below 0 reads as 0, a skill level within 0 to 5; the stored value stays
    // as it is until the game writes it.
    static int coins();
    static void setCoins(int coins);
    static int toolCount(rules::Tool tool);
    static void setToolCount(rules::Tool tool, int count, ProgressWrite write);
    static int skillLevel(int skillId);
    static void setSkillLevel(int skillId, int level);

    // The balance plus `amount`, held within int, stored; the new balance.
    static int addCoins(int amount);
    static int creditCoinPack(int coins);
    static void saveShopBalance(int coins);
    // Gives `tools` of each tool on the first launch only (while the launch mark
    // is absent, whatever it holds); true when it did.
    static bool grantFirstLaunchGifts(int tools);

    // ----- cleared levels, stars, scores: a best only grows, and its sum follows it
    // The highest level cleared in a stage, held within 0 to the stage's last level.
    static int passedLevel(int mode, int season, int stage);
    static void raisePassedLevel(int level, int mode, int season, int stage);
    static int levelStars(int mode, int season, int level, int stage);
    static void raiseLevelStars(int stars, int mode, int season, int level, int stage);
    static int stageStars(int mode, int season, int stage);
    static void setStageStars(int total, int mode, int season, int stage);
    // The stage sums over the season's three stages of the modes that count toward it;
    // a stage sum outside 0 to 90 (a broken save) counts for nothing.
    static int seasonStars(int season);
    static int levelScore(int mode, int season, int level, int stage);
    static void raiseLevelScore(int score, int mode, int season, int level, int stage);
    static int seasonScore(int mode, int season);
    static void setSeasonScore(int total, int mode, int season);

    // ----- pages
    // A chooser's page under its key (ProgressKeys::seasonPage or stagePage); 0 when never paged.
    static int chooserPage(const std::string& key);
    static void setChooserPage(const std::string& key, int page);
    // The level grid's page, 1 when never paged.
    static int levelPage(int mode, int season, int stage);
    static void setLevelPage(int mode, int season, int page, int stage);

    // ----- switches and flags
    static bool audioSwitch(const char* key);
    // Flips a mute switch; the new state.
    static bool toggleAudioSwitch(const char* key);
    static bool unlockShown(int mode);
    static void markUnlockShown(int mode);
    // Whether the player has ever found a difference (the first level's hint is done).
    static bool firstFindDone();
    static void markFirstFindDone();
    static void setOnlineFlag(const std::string& key);
    static bool onlineBool(const char* key);
    static int onlineInt(const char* key);
    static std::string onlineString(const char* key);

    // Writes what the others left for the next flush to the file.
    static void savePending();
    // How many keys the storage holds (the bot's sign that nothing stray was written).
    static std::size_t storedKeyCount();

private:
    static void settle(ProgressWrite write);
};
