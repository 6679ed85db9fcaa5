// The numbered keys, each format with its field order in one place.
#include "Classes/progress/ProgressKeys.h"

#include <cstdarg>
#include <cstdio>

#include "Classes/rules/GameMode.h"

namespace {

constexpr int kSeasonChooserPage = 1;  // the season chooser's page key always carries 1

// Fills a key format (plain decimal fields) into a cleared 100-character buffer.
__attribute__((format(printf, 1, 2))) std::string format(const char* keyFormat, ...) {
    char key[100] = {};
    va_list fields;
    va_start(fields, keyFormat);
    std::vsnprintf(key, sizeof key, keyFormat, fields);
    va_end(fields);
    return key;
}

}  // namespace

const char* ProgressKeys::toolCount(rules::Tool tool) {
    return tool == rules::Tool::Magnifier ? kMagnifiers : kExtraTime;
}

std::string ProgressKeys::unlockShown(int mode) {
    switch (mode) {
    case GameModeFree: return kFreeUnlockShown;
    case GameModeMirror: return kMirrorUnlockShown;
    case GameModeUnless: return kUnlessUnlockShown;
    default: return format("UnlockShownM%d", mode);
    }
}

std::string ProgressKeys::skill(int skillId) { return format("Skill%d", skillId); }

std::string ProgressKeys::seasonPage() { return format("SeaPageNo%d", kSeasonChooserPage); }

std::string ProgressKeys::stagePage(int mode, int season) { return format("GankaPageNoS%dM%d", season, mode); }

std::string ProgressKeys::levelPage(int mode, int season, int stage) {
    return format("PageNo%d_MODE%d_GuanKa%d", season, mode, stage);
}

std::string ProgressKeys::passedLevel(int mode, int season, int stage) {
    return format("PASSED_LEVEL_MODE%d_season%d_GuanKa%d", season, mode, stage);
}

std::string ProgressKeys::levelStar(int mode, int season, int stage, int level) {
    return format("star_%d_%d_%d_%d", mode, season, stage, level);
}

std::string ProgressKeys::stageStar(int mode, int season, int stage) {
    return format("STAR_season%d_MODE%d_Guanka%d", season, mode, stage);
}

std::string ProgressKeys::levelScore(int mode, int season, int stage, int level) {
    return format("score_%d_%d_%d_%d", mode, season, stage, level);
}

std::string ProgressKeys::seasonScore(int mode, int season) { return format("SCORE_THEME%d_MODE%d", season, mode); }
