// VsCounters: the Vs match's counters on the play screen's top bar: the
// number of the pair in play, and each player's points beside the player's
// badge, with a minus sign before a count below 0 (the digits move right to
// make room for it).
#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class CKNumberLabel;

class VsCounters {
public:
    // Adds the counters to the play layer, showing `pair` and no points.
    void build(engine::Node& layer, int pair);
    void showPair(int pair);
    void showLeftPoints(int points);
    void showRightPoints(int points);

    CKNumberLabel* pictureLabel = nullptr;
    CKNumberLabel* leftScoreLabel = nullptr;
    CKNumberLabel* rightScoreLabel = nullptr;
    engine::Sprite* leftMinusSign = nullptr;
    engine::Sprite* rightMinusSign = nullptr;
};
