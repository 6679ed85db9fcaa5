// Every key under which the game keeps progress in the user storage.
//
// The numbered keys are printf formats; their fields are in each key's own
// order, which differs from key to key (see the comments) and must never
// change, or saved progress is lost. Modes: 1 Free, 2 Unless, 3 Vs,
// 4 Mirror, 5 Classic. Stage 0 means no stage was chosen in the run.
#pragma once

#include <string>

struct ProgressKeys {
    static constexpr const char* kFirstEnterGame = "firstentergame";  // 0 until the first-launch grant
    static constexpr const char* kMagnifiers = "magnNum";
    static constexpr const char* kExtraTime = "timeNum";
    static constexpr const char* kCoins = "coinNumber";
    static constexpr const char* kAudioMute = "AudioEngineMute";
    static constexpr const char* kMusicMute = "BackgroundMusicMute";
    static constexpr const char* kEffectsMute = "SoundEffectsMute";
    // Set once the message that a mode is open has been shown; named after the mode
    // each guards (the stored texts are historical and stay as they are).
    static constexpr const char* kFreeUnlockShown = "UnlockRelax";       // Free, 60 stars
    static constexpr const char* kMirrorUnlockShown = "Unlockendless";   // Mirror, 30 stars
    static constexpr const char* kUnlessUnlockShown = "UnlockVsSold";    // Unless, 10 stars

    static constexpr const char* kSkillFormat = "Skill%d";                            // skill id
    static constexpr const char* kSeasonPageFormat = "SeaPageNo%d";                   // always 1
    static constexpr const char* kStagePageFormat = "GankaPageNoS%dM%d";              // season, mode
    static constexpr const char* kLevelPageFormat = "PageNo%d_MODE%d_GuanKa%d";       // season, mode, stage
    static constexpr const char* kPassedLevelFormat = "PASSED_LEVEL_MODE%d_season%d_GuanKa%d";  // season, mode, stage
    static constexpr const char* kLevelStarFormat = "star_%d_%d_%d_%d";               // mode, season, stage, level
    static constexpr const char* kStageStarFormat = "STAR_season%d_MODE%d_Guanka%d";  // season, mode, stage
    static constexpr const char* kLevelScoreFormat = "score_%d_%d_%d_%d";             // mode, season, stage, level
    static constexpr const char* kSeasonScoreFormat = "SCORE_THEME%d_MODE%d";         // season, mode

    // Fills a key format (plain decimal fields) into a cleared 100-character buffer.
    static std::string format(const char* keyFormat, ...) __attribute__((format(printf, 1, 2)));
};
