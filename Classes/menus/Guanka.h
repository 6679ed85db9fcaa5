// Guanka: a stage card of the stage chooser, with the stage's number and its
// star sum in the chosen mode; pressed, it chooses its stage.
#pragma once

#include "engine/scene/Node.h"

class Guanka : public engine::Node {
public:
    static constexpr int kNumberLabelTag = 99;
    static constexpr int kStarSumLabelTag = 100;

    // A new autoreleased card for stage 1 to 3, or null.
    static Guanka* create(int stageId);
    // Takes the stage number through the same operation name as the season card.
    bool initWithSeasonId(int stageId);
    void menuActionPlay(engine::Ref* sender);

    int cardId() const { return cardId_; }

protected:
    Guanka() = default;

private:
    int cardId_ = 0;
};
