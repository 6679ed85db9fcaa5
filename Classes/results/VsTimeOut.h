// VsTimeOut: the end of a Vs game. It shows both players' points, puts the
// winner's badge on the winning side (the left one on a tie) and a minus
// badge under a side whose points went below zero. It stores nothing.
#pragma once

#include "Classes/results/ResultLayer.h"

class VsTimeOut : public ResultLayer {
public:
    CK_DECLARE_CLASS();
    static VsTimeOut* createNode() { return createLayer<VsTimeOut>(); }
    void initResource() override;
    void followNewShape() override;

    // The left player wins ties.
    static bool leftWins(int leftPoints, int rightPoints) { return leftPoints >= rightPoints; }

protected:
    VsTimeOut() = default;
    friend class CKLayer;

private:
    void placeBadges(bool leftWon);
    void fitCards(bool leftWon);
    bool leftWon_ = true;
    void showWhenNegative(int nodeTag, int points);
};
