// One difference of a picture pair as the play scene judges and marks it: its
// place over the right picture, the matching place over the left one (both in
// play-layer coordinates) and who has found it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class DiffDef : public engine::Ref {
public:
    DiffDef() = default;

    // A new autoreleased record; both side flags false.
    static DiffDef* defWithRect(const engine::Rect& first, const engine::Rect& second, bool found);
    // A new autoreleased record. The side flags come first, `found` last.
    static DiffDef* defWithRect(const engine::Rect& first, const engine::Rect& second, bool foundOnRight,
                                bool foundOnLeft, bool found);

    bool initWithRect(const engine::Rect& first, const engine::Rect& second, bool found);
    bool initWithRect(const engine::Rect& first, const engine::Rect& second, bool foundOnRight, bool foundOnLeft,
                      bool found);

    engine::Rect rightRect;
    engine::Rect leftRect;
    bool found = false;
    bool foundOnRight = false;  // Vs: found by the right-hand player
    bool foundOnLeft = false;   // Vs: found by the left-hand player
};
