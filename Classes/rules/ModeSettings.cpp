// The per-mode settings table of the play scene.
#include "Classes/rules/ModeSettings.h"

#include "Classes/rules/Skills.h"

namespace rules {

namespace {
constexpr int kClassicBaseSeconds = 180;
}

int classicTimeLimit(int timeLimitSkillLevel) {
    return kClassicBaseSeconds + skillEffect(SkillId::TimeLimit, timeLimitSkillLevel);
}

ModeSettings modeSettings(GameMode mode, int timeLimitSkillLevel) {
    ModeSettings s;
    switch (mode) {
    case GameModeUnless:
        s.picturesPerLevel = 1, s.diffsPerPicture = 3, s.timeLimit = 60;
        s.timerPerPicture = true, s.randomPictures = true, s.toolsShown = true;
        return s;
    case GameModeFree:
        s.picturesPerLevel = 1, s.diffsPerPicture = 5, s.timeLimit = 999;
        s.randomPictures = true, s.toolsShown = true;
        return s;
    case GameModeVs:
        s.picturesPerLevel = 5, s.diffsPerPicture = 5, s.timeLimit = 60;
        s.timerPerPicture = true, s.randomPictures = true, s.versus = true;
        return s;
    case GameModeMirror:
    case GameModeClassic:
    default:
        s.picturesPerLevel = 3, s.diffsPerPicture = 5, s.timeLimit = classicTimeLimit(timeLimitSkillLevel);
        s.mirrored = mode == GameModeMirror;
        s.toolsShown = true;
        return s;
    }
}

}  // namespace rules
