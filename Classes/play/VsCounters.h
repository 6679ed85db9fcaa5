// VsCounters: the Vs match's counters on the play screen's top bar: the
// number of the pair in play, and each player's points beside the player's
// badge, with a minus sign before a count below 0 (the digits move right to
// make room for it).
#pragma once

#include <vector>

#include "Classes/play/PlayNodes.h"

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

    // Layout: the pair counter held to the left corner; each player's side
    // (badge, points, minus sign) as pieces at their described points that
    // the play layer fits between the corners; keepSlides() remembers where
    // the sides ended up, so a later count stands with its side.
    void placePairCounter();
    // The pair's number and its "/5" badge as pieces at their reference points.
    std::vector<play::HudPiece> pairCounter() const;
    std::vector<play::HudPiece> leftSide() const;
    std::vector<play::HudPiece> rightSide() const;
    void keepSlides();
    // The points at their full size, and shrunk by `excess` points of width in
    // all where the top bar has no room for them at full size.
    void showPointsWhole();
    void shrinkPoints(float excess);

    CKNumberLabel* pictureLabel = nullptr;
    CKNumberLabel* leftScoreLabel = nullptr;
    CKNumberLabel* rightScoreLabel = nullptr;
    engine::Sprite* leftMinusSign = nullptr;
    engine::Sprite* rightMinusSign = nullptr;
    engine::Sprite* pairBadge = nullptr;
    engine::Sprite* leftBadge = nullptr;
    engine::Sprite* rightBadge = nullptr;

private:
    float leftSlide_ = 0, rightSlide_ = 0;  // how far each side stands from its described place, in points
};
