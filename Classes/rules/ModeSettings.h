// What each play mode makes of the play scene: how many picture pairs a level
// has, how many differences a pair shows, the countdown and the mode's flags,
// read from the mode table with the skills applied. Node-free; the play scene
// reads it once when it is built.
#pragma once

#include "Classes/rules/GameMode.h"

namespace rules {

struct ModeSettings {
    int picturesPerLevel = 0;  // pairs in a level; 1 means the pairs never run out
    int diffsPerPicture = 0;   // differences shown on each pair
    int timeLimit = 0;         // seconds of the countdown
    bool mirrored = false;         // the left picture is shown flipped
    bool timerPerPicture = false;  // the countdown restarts with each pair
    bool randomPictures = false;   // pairs are drawn at random and points are counted
    bool versus = false;           // two players compete on one device
    bool toolsShown = false;       // the magnifier and add-time buttons exist

    // True when the level ends after its last pair (Classic, Mirror, Vs), false for the endless modes.
    bool pairsRunOut() const { return picturesPerLevel >= 2; }
};

// The settings of `mode`; Classic and Mirror lengthen the countdown by the level of
// the time-limit skill (skill 1). A number that is no mode gets Classic's settings.
ModeSettings modeSettings(GameMode mode, int timeLimitSkillLevel);

// The countdown of a Classic or Mirror level with the time-limit skill at `level`.
int classicTimeLimit(int timeLimitSkillLevel);

}  // namespace rules
