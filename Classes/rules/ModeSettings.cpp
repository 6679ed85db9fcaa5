// The play settings of a mode row, with the time-limit skill applied.
#include "Classes/rules/ModeSettings.h"

#include "Classes/rules/Modes.h"
#include "Classes/rules/Skills.h"

namespace rules {

namespace {
// The skill's effect is added as whole seconds, not as a factor: a limit of 60 with an effect of 5
// gives 65.
int lengthenedBySkill(int seconds, int timeLimitSkillLevel) {
    return seconds + skillEffect(SkillId::TimeLimit, timeLimitSkillLevel);
}
}  // namespace

// Reads the Classic row and adds the skill without asking its timeLimitSkill flag, unlike
// modeSettings.
int classicTimeLimit(int timeLimitSkillLevel) {
    return lengthenedBySkill(modeFor(GameModeClassic).play.timeLimit, timeLimitSkillLevel);
}

ModeSettings modeSettings(GameMode mode, int timeLimitSkillLevel) {
    const ModePlay& play = modeFor(mode).play;
    ModeSettings s;
    s.picturesPerLevel = play.picturesPerLevel;
    s.diffsPerPicture = play.diffsPerPicture;
    // The row's flag decides whether the skill counts; without it the level passed in has no
    // influence.
    s.timeLimit = play.timeLimitSkill ? lengthenedBySkill(play.timeLimit, timeLimitSkillLevel) : play.timeLimit;
    s.mirrored = play.mirrored;
    s.timerPerPicture = play.timerPerPicture;
    s.randomPictures = play.randomPictures;
    s.versus = play.versus;
    s.toolsShown = play.toolsShown;
    return s;
}

}  // namespace rules
