// Points in play: 100 a find in the random-picture modes (Unless, Free, and
// the magnifier there), and in Vs 150 to the player who finds a difference and
// 50 off the player who taps wrong on their own picture, counts that may go
// below 0. Also how the counters show them. Node-free.
#pragma once

namespace play {

constexpr int kPointsPerFind = 100;
constexpr int kVsPointsPerFind = 150;
constexpr int kVsWrongTapCost = 50;

// The score label's scale: 0.65 above 999 points, 0.85 above 99, else 1.
float scoreLabelScale(int score);
// The magnifier count's label scale: 0.85 above 1000, else 1.
float toolCountLabelScale(int count);

// How a Vs counter shows a count: its absolute value, with a minus sign before
// it (and the digits moved right to make room) when the count is below 0.
struct SignedCount {
    int digits = 0;
    bool minus = false;
};
SignedCount signedCount(int count);
// Reference-layout points the digits move right when the minus sign shows.
constexpr float kMinusSignRoom = 20;

}  // namespace play
