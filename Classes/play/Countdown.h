// The countdown's arithmetic: whole seconds that tick down once a second and
// end on the tick after the one that reached 0, the bar's starting share when
// it restarts part-way, and the add-time tool. Node-free.
#pragma once

namespace play {

// At or below this many seconds left the "3, 2, 1" warning shows.
constexpr int kLastSecondsWarned = 3;

// The percent of the bar already spent with `secondsLeft` of `timeLimit`:
// 100 − secondsLeft × 100 ÷ timeLimit in whole numbers, kept within 0 to 100.
int spentPercent(int secondsLeft, int timeLimit);

struct Tick {
    int secondsLeft = 0;
    bool warn = false;    // show the warning for `secondsLeft`
    bool timeUp = false;  // the count was already 0: the countdown ends now
};
// One tick of the countdown.
Tick tick(int secondsLeft);

// The countdown restarted after an add-time tool: the seconds it runs and the
// bar's starting percent. Filled up to the limit, it restarts full from 0; a
// count that time bonuses took past the limit keeps its seconds (the tool never
// takes time away).
struct Restart {
    int seconds = 0;
    int fromPercent = 0;
};
Restart afterAddTime(int secondsLeft, int timeLimit);

}  // namespace play
