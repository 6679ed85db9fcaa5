// Saved progress: the exact keys each operation uses, the running star and
// score sums, and which operations reach the backing file at once.
#include <climits>
#include <functional>
#include <map>
#include <set>

#include "Classes/common/GameHelper.h"
#include "Classes/progress/Progress.h"
#include "Classes/progress/ProgressKeys.h"
#include "Classes/rules/GameMode.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Keys = std::vector<std::string>;

// Inside this namespace the fixture hides the game's own class of the same name, which is why the
// tests below write ::Progress for calls to that class. It adds nothing to StorageTest, so each
// test begins with empty storage.
class Progress : public StorageTest {};

// The keys without an operation of their own, and the field order of every numbered key
// (arguments mode, season, stage, level; each key its own order).
TEST(ProgressKeys, EachKeyFillsItsFieldsInItsOwnOrder) {
    // Field order can't be guessed from the key text. With Classic as mode 5 and season 2,
    // passedLevel gives "MODE2_season5", the season after MODE and the mode after season, while
    // levelPage gives "PageNo2_MODE5". The words in the unlockShown keys don't follow the mode
    // names either. Progress is looked up by these exact texts, so a changed key would make saved
    // values read as absent.
    const std::pair<std::string, std::string> cases[] = {
        {ProgressKeys::skill(6), "Skill6"},
        {ProgressKeys::seasonPage(), "SeaPageNo1"},
        {ProgressKeys::stagePage(GameModeMirror, 2), "GankaPageNoS2M4"},
        {ProgressKeys::levelPage(GameModeClassic, 2, 3), "PageNo2_MODE5_GuanKa3"},
        {ProgressKeys::passedLevel(GameModeClassic, 2, 3), "PASSED_LEVEL_MODE2_season5_GuanKa3"},
        {ProgressKeys::levelStar(GameModeClassic, 2, 3, 17), "star_5_2_3_17"},
        {ProgressKeys::stageStar(GameModeClassic, 2, 3), "STAR_season2_MODE5_Guanka3"},
        {ProgressKeys::levelScore(GameModeUnless, 1, 0, 1), "score_2_1_0_1"},
        {ProgressKeys::seasonScore(GameModeFree, 4), "SCORE_THEME4_MODE1"},
        {ProgressKeys::passedLevel(GameModeMirror, -1, 2), "PASSED_LEVEL_MODE-1_season4_GuanKa2"},
        {ProgressKeys::toolCount(rules::Tool::AddTime), "timeNum"},
        {ProgressKeys::toolCount(rules::Tool::Magnifier), "magnNum"},
        {ProgressKeys::unlockShown(GameModeUnless), "UnlockVsSold"},
        {ProgressKeys::unlockShown(GameModeMirror), "Unlockendless"},
        {ProgressKeys::unlockShown(GameModeFree), "UnlockRelax"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(key, expected);
}

TEST_F(Progress, EachOperationWritesAndReadsItsExactKey) {
    // The calls are held as functions because every operation takes its own arguments in its own
    // order.
    struct Case {
        const char* operation;
        std::function<void()> write;
        std::function<int()> read;
        int value;  // what the read gives back
        Keys keys;  // every key in the file afterwards, sorted
    };
    // Argument order and key order differ. setLevelStar(2, GameModeClassic, 2, 17, 3) takes stars,
    // mode, season, level and stage, yet writes "star_5_2_3_17" with the stage before the level.
    // setLevelStar and setLevelScore each write two keys, the level's own value and the sum it
    // belongs to.
    const Case cases[] = {
        {"saveCoin", [] { GameHelper::saveCoin(120); }, [] { return GameHelper::getCoin(); }, 120, {"coinNumber"}},
        {"addSkill", [] { GameHelper::addSkill(3, 6); }, [] { return GameHelper::getSkill(6); }, 3, {"Skill6"}},
        {"unlockLevel (season 2, Classic, stage 3)", [] { GameHelper::unlockLevel(4, GameModeClassic, 2, 3); },
         [] { return GameHelper::getPassedLevel(GameModeClassic, 2, 3); }, 4, {"PASSED_LEVEL_MODE2_season5_GuanKa3"}},
        {"unlockLevel with a negative season", [] { GameHelper::unlockLevel(1, GameModeMirror, -1, 2); },
         [] { return GameHelper::getPassedLevel(GameModeMirror, -1, 2); }, 1, {"PASSED_LEVEL_MODE-1_season4_GuanKa2"}},
        {"setLevelStar (Classic, season 2, level 17, stage 3)",
         [] { GameHelper::setLevelStar(2, GameModeClassic, 2, 17, 3); },
         [] { return GameHelper::getLevelStar(GameModeClassic, 2, 17, 3); }, 2,
         {"STAR_season2_MODE5_Guanka3", "star_5_2_3_17"}},
        {"setGuanKaTotalStar", [] { GameHelper::setGuanKaTotalStar(9, GameModeMirror, 1, 2); },
         [] { return GameHelper::getGuanKaTotalStar(GameModeMirror, 1, 2); }, 9, {"STAR_season1_MODE4_Guanka2"}},
        {"setLevelScore (Unless, season 1, level 1, no stage)",
         [] { GameHelper::setLevelScore(30, GameModeUnless, 1, 1, 0); },
         [] { return GameHelper::getLevelScore(GameModeUnless, 1, 1, 0); }, 30,
         {"SCORE_THEME1_MODE2", "score_2_1_0_1"}},
        {"setTotalScore", [] { GameHelper::setTotalScore(5, GameModeVs, 4); },
         [] { return GameHelper::getTotalScore(GameModeVs, 4); }, 5, {"SCORE_THEME4_MODE3"}},
        {"setPageNo (Classic, season 2, stage 3)", [] { GameHelper::setPageNo(GameModeClassic, 2, 2, 3); },
         [] { return GameHelper::getPageNo(GameModeClassic, 2, 3); }, 2, {"PageNo2_MODE5_GuanKa3"}},
    };
    for (const Case& c : cases) {
        // Running SetUp again moves the storage to an empty file, so the key list below holds only
        // what this case wrote.
        SetUp();
        c.write();
        // saveCoin doesn't flush on its own, so without this its key would be absent from the
        // file.
        storage().flush();
        // The full list is compared, so an extra key fails as well as a missing one. Capitals sort
        // before small letters, which puts "STAR_..." ahead of "star_...".
        EXPECT_EQ(keysInBackingFile(), c.keys) << c.operation;
        EXPECT_EQ(c.read(), c.value) << c.operation;
    }
}

// Nothing has been written, so these are the values a new player starts from. Zero as the default
// lets the raising operations treat a first result like any better one.
TEST_F(Progress, AbsentKeysReadAsDefaults) {
    EXPECT_EQ(GameHelper::getCoin(), 0);
    EXPECT_EQ(GameHelper::getSkill(1), 0);
    EXPECT_EQ(GameHelper::getPassedLevel(GameModeClassic, 1, 1), 0);
    EXPECT_EQ(GameHelper::getLevelStar(GameModeClassic, 1, 1, 1), 0);
    EXPECT_EQ(GameHelper::getLevelScore(GameModeClassic, 1, 1, 1), 0);
    EXPECT_EQ(GameHelper::getTotalScore(GameModeClassic, 1), 0);
    EXPECT_EQ(GameHelper::getTotalStar(1), 0);
    EXPECT_EQ(GameHelper::getPageNo(GameModeClassic, 1, 1), 1);  // a grid never paged shows its first page
}

// Despite its name, addSkill replaces the stored level: 5 followed by 3 reads as 3, not 8. The
// level comes first and the skill number second.
TEST_F(Progress, AddSkillSetsTheLevel) {
    GameHelper::addSkill(5, 6);
    GameHelper::addSkill(3, 6);
    EXPECT_EQ(GameHelper::getSkill(6), 3);
}

// Results in the order they arrive: stars or score, level, stage.
struct Result { int value, level, stage; };

TEST_F(Progress, StageStarSumFollowsTheBestStarsOfEachLevel) {
    // In stage 3, level 17 keeps its 3 against the later 1, level 2 rises from 1 to 3, level 5
    // gets 2 twice but counts once, and level 6 gets 0. Levels in stages 1 and 2 are mixed in to
    // show that the sums stay apart.
    const Result results[] = {{3, 17, 3}, {1, 17, 3}, {1, 2, 3}, {3, 2, 3}, {2, 5, 3}, {2, 5, 3},
                              {0, 6, 3},  {3, 17, 3}, {2, 1, 1}, {1, 1, 1}, {3, 9, 2}};
    std::map<std::pair<int, int>, int> best;  // (stage, level) -> best stars
    for (const Result& r : results) {
        // Read before the write, so the last check in the loop can show that a worse result never
        // lowers the stored stars.
        int before = GameHelper::getLevelStar(GameModeClassic, 2, r.level, r.stage);
        GameHelper::setLevelStar(r.value, GameModeClassic, 2, r.level, r.stage);
        // A level not seen yet enters the map as 0, the same value the game reads for an absent
        // key.
        int& expected = best[{r.stage, r.level}];
        expected = std::max(expected, r.value);
        EXPECT_EQ(GameHelper::getLevelStar(GameModeClassic, 2, r.level, r.stage), expected);
        EXPECT_GE(expected, before);
    }
    for (int stage = 1; stage <= 3; ++stage) {
        int sum = 0;
        // The first half of the map key is the stage, so levels of other stages add 0. The sums
        // come to 2, 3 and 8 for stages 1, 2 and 3.
        for (const auto& [where, stars] : best) sum += where.first == stage ? stars : 0;
        EXPECT_EQ(GameHelper::getGuanKaTotalStar(GameModeClassic, 2, stage), sum) << "stage " << stage;
    }
    // The expected sum is also spelled out by hand, so a mistake in the bookkeeping above can't
    // hide one in the game code.
    EXPECT_EQ(GameHelper::getGuanKaTotalStar(GameModeClassic, 2, 3), 3 + 3 + 2);
    EXPECT_FALSE(storage().has("star_5_2_3_6"));  // 0 stars is not better than none
}

TEST_F(Progress, RaisingALevelAddsOnlyTheDifference) {
    GameHelper::setLevelStar(1, GameModeMirror, 1, 4, 2);
    GameHelper::setLevelStar(3, GameModeMirror, 1, 4, 2);
    // Going from 1 star to 3 adds 2 to the stage sum. Adding the whole new result would give 4.
    EXPECT_EQ(GameHelper::getGuanKaTotalStar(GameModeMirror, 1, 2), 3);
    GameHelper::setLevelStar(2, GameModeMirror, 1, 5, 2);
    // A level without stars so far adds its full 2, taking the sum from 3 to 5.
    EXPECT_EQ(GameHelper::getGuanKaTotalStar(GameModeMirror, 1, 2), 5);
}

TEST_F(Progress, SeasonScoreSumFollowsTheBestScoresOverAllStages) {
    // The best scores are 55 for level 1 of stage 1, 20 for level 30 of stage 3 and 12 for level 7
    // without a stage, so the season sum is 87. Unlike stars, scores have one sum for all stages
    // of a mode and season.
    const Result results[] = {{40, 1, 1}, {30, 1, 1}, {55, 1, 1}, {20, 30, 3}, {20, 30, 3}, {12, 7, 0}, {5, 7, 0}};
    std::map<std::pair<int, int>, int> best;
    for (const Result& r : results) {
        GameHelper::setLevelScore(r.value, GameModeClassic, 3, r.level, r.stage);
        int& expected = best[{r.stage, r.level}];
        expected = std::max(expected, r.value);
        EXPECT_EQ(GameHelper::getLevelScore(GameModeClassic, 3, r.level, r.stage), expected);
    }
    int sum = 0;
    for (const auto& [where, score] : best) sum += score;
    EXPECT_EQ(GameHelper::getTotalScore(GameModeClassic, 3), sum);
    // The sum belongs to one mode, so Classic results leave Mirror at 0 in the same season.
    EXPECT_EQ(GameHelper::getTotalScore(GameModeMirror, 3), 0);
}

TEST_F(Progress, PassedLevelOnlyGrows) {
    // The stored level goes 3, 3, 7, 7, 7: the lower and equal numbers change nothing.
    for (int level : {3, 1, 7, 7, 2}) GameHelper::unlockLevel(level, GameModeClassic, 1, 1);
    EXPECT_EQ(GameHelper::getPassedLevel(GameModeClassic, 1, 1), 7);
}

TEST_F(Progress, SeasonTotalCountsClassicAndMirrorStagesOnly) {
    const int stageSums[][2] = {{GameModeClassic, 1}, {GameModeClassic, 2}, {GameModeClassic, 3},
                                {GameModeMirror, 1},  {GameModeMirror, 2},  {GameModeMirror, 3}};
    // The six stages get 1 to 6, set directly without any level results, and together make 21.
    int value = 1;
    for (const auto& [mode, stage] : stageSums) GameHelper::setGuanKaTotalStar(value++, mode, 2, stage);
    // The sums that must be left out are 50, more than the expected 21, so a single one slipping
    // in can't go unnoticed.
    for (int mode : {GameModeFree, GameModeUnless, GameModeVs}) GameHelper::setGuanKaTotalStar(50, mode, 2, 1);
    GameHelper::setGuanKaTotalStar(50, GameModeClassic, 2, 0);  // no stage chosen
    GameHelper::setGuanKaTotalStar(50, GameModeClassic, 1, 1);  // another season
    EXPECT_EQ(GameHelper::getTotalStar(2), 1 + 2 + 3 + 4 + 5 + 6);
}

TEST_F(Progress, FlushRulesPerOperation) {
    struct Case {
        const char* operation;
        std::function<void()> run;
        bool flushes;
    };
    // Every case starts from a flushed file holding these results.
    auto seed = [] {
        // The seed values sit at the edge that the cases test: level 5 is passed, so 6 raises it
        // and 5 doesn't; the score is 40, so 41 is better and 39 is lower.
        GameHelper::setLevelStar(2, GameModeClassic, 1, 1, 1);
        GameHelper::setLevelScore(40, GameModeClassic, 1, 1, 1);
        GameHelper::unlockLevel(5, GameModeClassic, 1, 1);
    };
    // Operations that keep the best value flush only when they raise it. The plain setters for
    // sums, skill and page flush whatever the value, and saveCoin leaves the flush to others.
    const Case cases[] = {
        {"saveCoin", [] { GameHelper::saveCoin(1); }, false},
        {"reads",
         [] {
             (void)GameHelper::getTotalStar(1);
             (void)GameHelper::getPageNo(GameModeClassic, 1, 1);
             (void)GameHelper::getCoin();
         },
         false},
        {"addSkill", [] { GameHelper::addSkill(1, 2); }, true},
        {"unlockLevel higher", [] { GameHelper::unlockLevel(6, GameModeClassic, 1, 1); }, true},
        {"unlockLevel not higher", [] { GameHelper::unlockLevel(5, GameModeClassic, 1, 1); }, false},
        {"setLevelStar better", [] { GameHelper::setLevelStar(3, GameModeClassic, 1, 1, 1); }, true},
        {"setLevelStar not better", [] { GameHelper::setLevelStar(2, GameModeClassic, 1, 1, 1); }, false},
        {"setGuanKaTotalStar", [] { GameHelper::setGuanKaTotalStar(0, GameModeClassic, 1, 1); }, true},
        {"setLevelScore better", [] { GameHelper::setLevelScore(41, GameModeClassic, 1, 1, 1); }, true},
        {"setLevelScore lower", [] { GameHelper::setLevelScore(39, GameModeClassic, 1, 1, 1); }, false},
        {"setTotalScore", [] { GameHelper::setTotalScore(0, GameModeClassic, 1); }, true},
        {"setPageNo", [] { GameHelper::setPageNo(GameModeClassic, 1, 2, 1); }, true},
    };
    for (const Case& c : cases) {
        SetUp();
        seed();
        GameHelper::saveCoin(777);  // unflushed: reaches the file only with the next flush
        // Must hold before the case runs. If the coins were already in the file, finding them
        // afterwards would say nothing about a flush.
        ASSERT_EQ(valueInBackingFile("coinNumber"), "");
        c.run();
        // A flush writes all pending values, so the coins act as a marker: they show up in the
        // file exactly when the operation flushed. An absent key reads as an empty text.
        EXPECT_EQ(valueInBackingFile("coinNumber"), c.flushes ? "777" : "") << c.operation;
        // Only the saveCoin case replaces the 777. The name is turned into a std::string because
        // comparing two char pointers would compare addresses, not text.
        EXPECT_EQ(GameHelper::getCoin(), c.operation == std::string("saveCoin") ? 1 : 777) << c.operation;
    }
}

// The write table names every key of the key table, and only those, and each write once.
TEST(ProgressWriteRules, MatchTheKeyTable) {
    // Both calls to all() must refer to the same list, since the set is built from the begin of
    // one and the end of the other.
    const std::set<std::string> keyTable(ProgressKeys::all().begin(), ProgressKeys::all().end());
    // A set drops repeats, so a key listed twice makes it smaller than the list.
    EXPECT_EQ(keyTable.size(), ProgressKeys::all().size()) << "a key listed twice";
    std::set<std::string> written;
    std::set<int> writes;
    for (const ProgressWriteRule& rule : progressWriteRules()) {
        // insert reports false in its second member when the write already had a row.
        EXPECT_TRUE(writes.insert(static_cast<int>(rule.write)).second) << static_cast<int>(rule.write);
        for (const char* key : rule.keys) {
            // A row may hold null in place of a key, and a std::string can't be built from null.
            if (!key) continue;
            EXPECT_TRUE(keyTable.count(key)) << key << " is no key of ProgressKeys";
            written.insert(key);
        }
    }
    // Rows are already known to be unique, so an equal count means that no write is left without
    // one.
    EXPECT_EQ(writes.size(), static_cast<std::size_t>(kProgressWriteCount));
    // The other direction: a key added to the table also needs a row that writes it.
    for (const std::string& key : keyTable) EXPECT_TRUE(written.count(key)) << key << " has no write";
}

// Each write reaches the file at once exactly when its row says so.
TEST_F(Progress, EachWriteFlushesAsItsRowSays) {
    // Each call must really change something, because an operation that raises a value skips both
    // write and flush when the value isn't higher. On empty storage the level, stars and score
    // here are all raises, and the gifts haven't been given yet. A new ProgressWrite needs a row
    // in the rules and a call here.
    const std::map<ProgressWrite, std::function<void()>> writes = {
        {ProgressWrite::FirstLaunchGifts, [] { ::Progress::grantFirstLaunchGifts(5); }},
        {ProgressWrite::Coins, [] { ::Progress::setCoins(3); }},
        {ProgressWrite::CoinPackCredit, [] { ::Progress::creditCoinPack(200); }},
        {ProgressWrite::ShopBalance, [] { ::Progress::saveShopBalance(9); }},
        {ProgressWrite::ToolBought, [] { ::Progress::setToolCount(rules::Tool::Magnifier, 8, ProgressWrite::ToolBought); }},
        {ProgressWrite::ToolSpent, [] { ::Progress::setToolCount(rules::Tool::AddTime, 1, ProgressWrite::ToolSpent); }},
        {ProgressWrite::Skill, [] { ::Progress::setSkillLevel(3, 2); }},
        {ProgressWrite::PassedLevel, [] { ::Progress::raisePassedLevel(4, GameModeClassic, 1, 1); }},
        {ProgressWrite::LevelStars, [] { ::Progress::raiseLevelStars(2, GameModeMirror, 1, 4, 1); }},
        {ProgressWrite::StageStars, [] { ::Progress::setStageStars(7, GameModeClassic, 2, 1); }},
        {ProgressWrite::LevelScore, [] { ::Progress::raiseLevelScore(90, GameModeUnless, 1, 1, 0); }},
        {ProgressWrite::SeasonScore, [] { ::Progress::setSeasonScore(90, GameModeFree, 1); }},
        {ProgressWrite::ChooserPage, [] { ::Progress::setChooserPage(ProgressKeys::seasonPage(), 2); }},
        {ProgressWrite::LevelPage, [] { ::Progress::setLevelPage(GameModeClassic, 1, 2, 1); }},
        {ProgressWrite::AudioSwitch, [] { ::Progress::toggleAudioSwitch(ProgressKeys::kMusicMute); }},
        {ProgressWrite::UnlockShown, [] { ::Progress::markUnlockShown(GameModeMirror); }},
        {ProgressWrite::FirstFind, [] { ::Progress::markFirstFindDone(); }},
        {ProgressWrite::OnlineFlag, [] { ::Progress::setOnlineFlag("adsOff"); }},
        {ProgressWrite::Pending, [] { ::Progress::savePending(); }},
    };
    // Checked first because at() below throws for a write that has no call in this map.
    ASSERT_EQ(writes.size(), progressWriteRules().size());
    for (const ProgressWriteRule& rule : progressWriteRules()) {
        // Empty storage for every row, so neither an earlier flush nor an earlier value can affect
        // this one.
        SetUp();
        storage().setString("pending", "yes");  // unflushed until some write flushes
        writes.at(rule.write)();
        const bool flushed = valueInBackingFile("pending") == "yes";
        // Compared in both directions: a row marked for a later flush fails if its write flushes
        // at once.
        EXPECT_EQ(flushed, rule.flush == ProgressFlush::AtOnce) << static_cast<int>(rule.write);
    }
}

TEST_F(Progress, BalancesAndFlags) {
    // The first call gives 5 of each tool. The magnifiers are then set to 2, so the refused second
    // call would show if it filled them up again.
    EXPECT_TRUE(::Progress::grantFirstLaunchGifts(5));
    ::Progress::setToolCount(rules::Tool::Magnifier, 2, ProgressWrite::ToolSpent);
    EXPECT_FALSE(::Progress::grantFirstLaunchGifts(5)) << "the gifts come once";
    EXPECT_EQ(::Progress::toolCount(rules::Tool::Magnifier), 2);
    EXPECT_EQ(::Progress::toolCount(rules::Tool::AddTime), 5);
    // Written by the gift call, and stored as this exact number rather than as a bool.
    EXPECT_EQ(storage().getInteger("firstentergame"), 233);

    ::Progress::setCoins(INT_MAX - 10);
    // INT_MAX - 10 plus 3000 doesn't fit in an int, and signed overflow is undefined, so the sum
    // stops at INT_MAX.
    EXPECT_EQ(::Progress::creditCoinPack(3000), INT_MAX) << "a broken save's balance is held within int";
    ::Progress::setCoins(INT_MIN + 1);
    EXPECT_EQ(::Progress::coins(), 0) << "a balance below 0 reads as 0";
    // Reading only lifts the returned value to 0 and doesn't write it back.
    EXPECT_EQ(storage().getInteger("coinNumber"), INT_MIN + 1) << "and stays stored until the game writes it";
    // Adding starts from the balance as read, which is 0, so the result is 5 and not INT_MIN + 6.
    EXPECT_EQ(::Progress::addCoins(5), 5);

    EXPECT_FALSE(::Progress::unlockShown(GameModeFree));
    ::Progress::markUnlockShown(GameModeFree);
    EXPECT_TRUE(::Progress::unlockShown(GameModeFree));
    EXPECT_EQ(storage().getBool("UnlockRelax"), true);
    // The return value is the new state: an unset switch turns on first, then off.
    EXPECT_TRUE(::Progress::toggleAudioSwitch(ProgressKeys::kEffectsMute));
    EXPECT_FALSE(::Progress::toggleAudioSwitch(ProgressKeys::kEffectsMute));
    // This page defaults to 0, while the level page read through GameHelper defaults to 1.
    EXPECT_EQ(::Progress::chooserPage(ProgressKeys::seasonPage()), 0);
    // A null key is allowed here and reads as 0 or false.
    EXPECT_EQ(::Progress::onlineInt(nullptr), 0);
    EXPECT_FALSE(::Progress::onlineBool(nullptr));
}

}  // namespace
