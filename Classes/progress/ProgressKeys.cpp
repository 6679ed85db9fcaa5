// The numbered keys, each format with its field order in one place.
#include "Classes/progress/ProgressKeys.h"

#include <cstdarg>
#include <cstdio>

#include "Classes/rules/GameMode.h"

namespace {

// Turns mode, season, stage and level numbers into the exact key texts of the user storage. Each
// builder passes its arguments to format in the order its key form expects, which often differs
// from its own parameter order. Since all are int, a swapped pair would compile and silently
// address another entry.
constexpr int kSeasonChooserPage = 1;  // the season chooser's page key always carries 1

// Fills a key format (plain decimal fields) into a cleared 100-character buffer.
__attribute__((format(printf, 1, 2))) std::string format(const char* keyFormat, ...) {
    // vsnprintf cuts at 99 characters and ends the text with a null. The longest form stays well
    // below that even with three full-length ints.
    char key[100] = {};
    va_list fields;
    va_start(fields, keyFormat);
    std::vsnprintf(key, sizeof key, keyFormat, fields);
    va_end(fields);
    return key;
}

}  // namespace

const std::array<const char*, 21>& ProgressKeys::all() {
    // The size is part of the type, so adding a key means raising 21 here and in the header.
    static const std::array<const char*, 21> keys = {
        kFirstEnterGame,    kMagnifiers,      kExtraTime,       kCoins,          kAudioMute,     kMusicMute,
        kEffectsMute,       kFreeUnlockShown, kMirrorUnlockShown, kUnlessUnlockShown, kUnlockShownForm,
        kSkillForm,         kSeasonPageForm,  kStagePageForm,   kLevelPageForm,  kPassedLevelForm,
        kLevelStarForm,     kStageStarForm,   kLevelScoreForm,  kSeasonScoreForm, kFirstFindDone,
    };
    return keys;
}

const char* ProgressKeys::toolCount(rules::Tool tool) {
    // Any tool other than Magnifier gets the extra-time key.
    return tool == rules::Tool::Magnifier ? kMagnifiers : kExtraTime;
}

std::string ProgressKeys::unlockShown(int mode) {
    switch (mode) {
    case GameModeFree: return kFreeUnlockShown;
    case GameModeMirror: return kMirrorUnlockShown;
    case GameModeUnless: return kUnlessUnlockShown;
    // Mode 5, for example, gives "UnlockShownM5".
    default: return format(kUnlockShownForm, mode);
    }
}

std::string ProgressKeys::skill(int skillId) { return format(kSkillForm, skillId); }

std::string ProgressKeys::seasonPage() { return format(kSeasonPageForm, kSeasonChooserPage); }

// Season goes first in the key: mode 5, season 2 gives "GankaPageNoS2M5".
std::string ProgressKeys::stagePage(int mode, int season) { return format(kStagePageForm, season, mode); }

std::string ProgressKeys::levelPage(int mode, int season, int stage) {
    return format(kLevelPageForm, season, mode, stage);
}

std::string ProgressKeys::passedLevel(int mode, int season, int stage) {
    return format(kPassedLevelForm, season, mode, stage);
}

std::string ProgressKeys::levelStar(int mode, int season, int stage, int level) {
    // Here mode leads: mode 5, season 2, stage 3, level 7 gives "star_5_2_3_7".
    return format(kLevelStarForm, mode, season, stage, level);
}

std::string ProgressKeys::stageStar(int mode, int season, int stage) {
    // The stage sum puts season before mode, unlike the level key above.
    return format(kStageStarForm, season, mode, stage);
}

std::string ProgressKeys::levelScore(int mode, int season, int stage, int level) {
    return format(kLevelScoreForm, mode, season, stage, level);
}

std::string ProgressKeys::seasonScore(int mode, int season) { return format(kSeasonScoreForm, season, mode); }
