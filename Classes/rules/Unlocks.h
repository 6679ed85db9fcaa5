// The modes a season's stars open, as the mode table's unlock rows give them
// (Unless at 10, Mirror at 30, Free at 60; Classic and Vs are always open).
// The mode menu refuses a closed mode with its refusal message; the
// level-cleared screen announces, once ever, the highest threshold a season
// total has reached. Node-free.
#pragma once

#include "Classes/rules/Modes.h"

namespace rules {

// The title of both kinds of message box.
constexpr const char* kUnlockMessageTitle = "确认";

// The unlock guarding `mode`, or null for a mode that is always open.
const ModeUnlock* unlockFor(GameMode mode);
// True when a season with `seasonStars` may play `mode`.
bool modeOpen(GameMode mode, int seasonStars);
// The mode of the highest unlock a season total has reached, or null below the lowest threshold.
const Mode* highestUnlockReached(int seasonStars);

}  // namespace rules
