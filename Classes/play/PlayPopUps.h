// The short words that float up over the play screen and fade: a signed count
// of seconds ("+30秒" green where time was added, "-10秒" red where a wrong
// tap cost it) and a picture that says why a tool did nothing. Both are
// tagged as flying pictures, so the pause screen hides them with the coins.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace play {

// The pictures the pop-ups are built of.
constexpr const char* kSecondsGainedDigits = "secondsPlus.png";   // "+,-./0123456789", from '+'
constexpr const char* kSecondsLostDigits = "secondsMinus.png";    // the same cells in red
constexpr const char* kSecondsGainedUnit = "secondsPlusUnit.png";  // "秒"
constexpr const char* kSecondsLostUnit = "secondsMinusUnit.png";
constexpr const char* kTimeFullPicture = "timeFull.png";           // "时间已满"

// Where a pop-up goes: centred on `at` in its parent, rising `rise` points as it fades.
struct PopUpPlace {
    engine::Vec2 at;
    float rise = 36;
    int z = 200;
    int tag = engine::kNoTag;
};

// "+N秒" (N > 0) or "-N秒" (N < 0); nothing for 0. Returns the pop-up (owned
// by `parent`) or null when nothing was shown.
engine::Node* floatSeconds(engine::Node& parent, int seconds, const PopUpPlace& place);
// A picture rising and fading like the seconds.
engine::Node* floatPicture(engine::Node& parent, const std::string& file, const PopUpPlace& place);

}  // namespace play
