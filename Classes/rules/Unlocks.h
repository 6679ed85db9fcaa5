// The modes a season's stars open: Unless at 10, Mirror at 30, Free at 60
// (Classic and Vs are always open). The mode menu refuses a closed mode with
// its refusal message; the level-cleared screen announces, once ever, the
// highest threshold a season total has reached. Node-free.
#pragma once

#include <array>

#include "Classes/common/GameMode.h"

namespace rules {

struct ModeUnlock {
    GameMode mode;
    int stars;                    // the season total that opens the mode (inclusive)
    const char* shownFlagKey;     // stored true once `unlockedMessage` has been shown
    const char* refusedMessage;   // the mode menu's message while the mode is closed
    const char* unlockedMessage;  // the level-cleared screen's announcement
};

// The title of both kinds of message box.
constexpr const char* kUnlockMessageTitle = "确认";

// The three unlocks, lowest threshold first.
const std::array<ModeUnlock, 3>& modeUnlocks();
// The unlock guarding `mode`, or null for a mode that is always open.
const ModeUnlock* unlockFor(GameMode mode);
// True when a season with `seasonStars` may play `mode`.
bool modeOpen(GameMode mode, int seasonStars);
// The highest unlock a season total has reached, or null below the lowest threshold.
const ModeUnlock* highestUnlockReached(int seasonStars);

}  // namespace rules
