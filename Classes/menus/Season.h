// Season: a season card of the season chooser; pressed, it chooses its season.
#pragma once

#include "engine/scene/Node.h"

class Season : public engine::Node {
public:
    // A new autoreleased card for season 1 to 4, or null.
    static Season* create(int seasonId);
    bool initWithSeasonId(int seasonId);
    void menuActionPlay(engine::Ref* sender);

    int cardId() const { return cardId_; }

protected:
    Season() = default;

private:
    int cardId_ = 0;
};
