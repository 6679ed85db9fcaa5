// PictureEffects: the short effects that begin on one of the two pictures
// (the sparkles of a find, the cross of a miss, the seconds and the coins a
// tap sets off). When the window changes shape the pictures move; each
// effect still showing moves with the picture it began on, and one already
// on its way takes its course along (a coin's course ends at the coin box
// wherever that stands now).
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class PictureEffects {
public:
    enum class Side { Left, Right };

    // Keeps `effect` (a node its parent owns) with the picture on `side`; null adds nothing.
    void add(engine::Node* effect, Side side);
    // The pictures moved by these amounts: every effect still showing goes along.
    void follow(engine::Vec2 leftBy, engine::Vec2 rightBy);

private:
    struct Effect {
        engine::RefPtr<engine::Node> node;
        Side side;
    };
    void dropFinished();

    std::vector<Effect> effects_;
};
