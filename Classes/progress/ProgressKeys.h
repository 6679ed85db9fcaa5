// Every key under which the game keeps progress in the user storage.
//
// The numbered keys are built by one function each. Every function takes its
// numbers in the game's usual order (mode before season, stage before level)
// and fills them into its key in that key's own field order, which differs
// from key to key and must never change, or saved progress is lost: season 2,
// Classic (5), stage 3 gives "PASSED_LEVEL_MODE2_season5_GuanKa3". Numbers are
// written in plain decimal, unchecked. Modes: 1 Free, 2 Unless, 3 Vs,
// 4 Mirror, 5 Classic. Stage 0 means no stage was chosen in the run.
#pragma once

#include <array>
#include <string>

#include "Classes/rules/Tools.h"
#include "addon/AudioSwitchKeys.h"

struct ProgressKeys {
    static constexpr const char* kFirstEnterGame = "firstentergame";  // absent until the first-launch grant
    static constexpr const char* kMagnifiers = "magnNum";
    static constexpr const char* kExtraTime = "timeNum";
    static constexpr const char* kCoins = "coinNumber";
    // The audio switches, shared with the toggle items (addon/AudioSwitchKeys.h).
    static constexpr const char* kAudioMute = AudioSwitchKeys::kAudioEngineMute;
    static constexpr const char* kMusicMute = AudioSwitchKeys::kBackgroundMusicMute;
    static constexpr const char* kEffectsMute = AudioSwitchKeys::kSoundEffectsMute;
    // Set once the message that a mode is open has been shown; named after the mode
    // each guards (the stored texts are historical and stay as they are).
    static constexpr const char* kFreeUnlockShown = "UnlockRelax";      // Free, 60 stars
    static constexpr const char* kMirrorUnlockShown = "Unlockendless";  // Mirror, 30 stars
    static constexpr const char* kUnlessUnlockShown = "UnlockVsSold";   // Unless, 10 stars

    // Set at the first difference a player ever finds: the first level's hint no longer shows.
    static constexpr const char* kFirstFindDone = "FirstFindDone";
    // The forms of the numbered keys, filled by the functions below.
    static constexpr const char* kSkillForm = "Skill%d";
    static constexpr const char* kSeasonPageForm = "SeaPageNo%d";
    static constexpr const char* kStagePageForm = "GankaPageNoS%dM%d";
    static constexpr const char* kLevelPageForm = "PageNo%d_MODE%d_GuanKa%d";
    static constexpr const char* kPassedLevelForm = "PASSED_LEVEL_MODE%d_season%d_GuanKa%d";
    static constexpr const char* kLevelStarForm = "star_%d_%d_%d_%d";
    static constexpr const char* kStageStarForm = "STAR_season%d_MODE%d_Guanka%d";
    static constexpr const char* kLevelScoreForm = "score_%d_%d_%d_%d";
    static constexpr const char* kSeasonScoreForm = "SCORE_THEME%d_MODE%d";
    static constexpr const char* kUnlockShownForm = "UnlockShownM%d";

    // Every key and key form above: the key table the write table of Progress matches.
    static const std::array<const char*, 21>& all();

    // The count of a tool: kExtraTime or kMagnifiers.
    static const char* toolCount(rules::Tool tool);
    // The shown flag of the announcement that `mode` is open: the three above for
    // Free, Mirror and Unless, kUnlockShownForm (mode) for any other.
    static std::string unlockShown(int mode);

    // "Skill%d": the level of a skill (1 to 6).
    static std::string skill(int skillId);
    // "SeaPageNo%d" with the constant 1: the season chooser's page.
    static std::string seasonPage();
    // "GankaPageNoS%dM%d" (season, mode): the stage chooser's page.
    static std::string stagePage(int mode, int season);
    // "PageNo%d_MODE%d_GuanKa%d" (season, mode, stage): the level grid's page.
    static std::string levelPage(int mode, int season, int stage);
    // "PASSED_LEVEL_MODE%d_season%d_GuanKa%d" (season, mode, stage): the highest level cleared.
    static std::string passedLevel(int mode, int season, int stage);
    // "star_%d_%d_%d_%d" (mode, season, stage, level): a level's best stars.
    static std::string levelStar(int mode, int season, int stage, int level);
    // "STAR_season%d_MODE%d_Guanka%d" (season, mode, stage): the sum of a stage's best stars.
    static std::string stageStar(int mode, int season, int stage);
    // "score_%d_%d_%d_%d" (mode, season, stage, level): a level's best score.
    static std::string levelScore(int mode, int season, int stage, int level);
    // "SCORE_THEME%d_MODE%d" (season, mode): the sum of a season's best scores in a mode.
    static std::string seasonScore(int mode, int season);
};
