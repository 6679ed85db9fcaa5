/*
 * Turns elapsed time into a step, and platform reports into single background and foreground
 * calls. setAway() keeps one bit per reason and relies on the inBackground_ checks to drop
 * repeats.
 */
#include "engine/app/HostState.h"

#include <algorithm>

#include "engine/app/Application.h"

namespace engine {

float HostState::step(double elapsedSeconds) const {
    if (fixedStep_ > 0) return static_cast<float>(fixedStep_);
    // A clock that ran backwards gives 0, and a 3 second stall gives 0.1.
    return static_cast<float>(std::clamp(elapsedSeconds, 0.0, kLongestStep));
}

bool HostState::enterBackground(Application& application) {
    if (inBackground_) return false;
    inBackground_ = true;
    application.applicationDidEnterBackground();
    return true;
}

bool HostState::enterForeground(Application& application) {
    if (!inBackground_) return false;
    inBackground_ = false;
    application.applicationWillEnterForeground();
    return true;
}

bool HostState::setAway(Application& application, AwayReason reason, bool away) {
    const unsigned bit = static_cast<unsigned>(reason);
    // With Hidden (1) and Upright (2) set the mask is 3; clearing Hidden leaves 2, so the game
    // stays away.
    awayReasons_ = away ? awayReasons_ | bit : awayReasons_ & ~bit;
    return awayReasons_ ? enterBackground(application) : enterForeground(application);
}

}  // namespace engine
