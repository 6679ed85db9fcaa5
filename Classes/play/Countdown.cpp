// Countdown arithmetic.
#include "Classes/play/Countdown.h"

#include "Classes/rules/Tools.h"

#include <algorithm>

namespace play {

// Works on whole seconds and keeps no state between calls. The division drops the fraction, so 20
// of 60 seconds left gives 100 - 33 = 67; a count above the limit is held at 0, and a limit of 0
// or less counts as fully spent.
int spentPercent(int secondsLeft, int timeLimit) {
    if (timeLimit <= 0) return 100;
    return std::clamp(100 - secondsLeft * 100 / timeLimit, 0, 100);
}

Tick tick(int secondsLeft) {
    Tick result;
    if (secondsLeft <= 0) {
        result.timeUp = true;
        return result;
    }
    // From 4 the tick gives 3 with the warning; from 1 it gives 0, and only the following tick
    // reports the time as up.
    result.secondsLeft = secondsLeft - 1;
    result.warn = result.secondsLeft <= kLastSecondsWarned;
    return result;
}

Restart afterAddTime(int secondsLeft, int timeLimit) {
    const int raised = secondsLeft + rules::kAddTimeSeconds;
    if (raised < timeLimit) return {raised, spentPercent(raised, timeLimit)};
    return {std::max(timeLimit, secondsLeft), 0};
}

}  // namespace play
