// Creating and filling difference records.
#include "Classes/data/DiffDef.h"

#include "addon/CreateNode.h"

// The short form fills in both side flags; with three bools in a row, only their order tells them
// apart, and found is the last.
DiffDef* DiffDef::defWithRect(const engine::Rect& first, const engine::Rect& second, bool found) {
    return defWithRect(first, second, false, false, found);
}

DiffDef* DiffDef::defWithRect(const engine::Rect& first, const engine::Rect& second, bool foundOnRight,
                              bool foundOnLeft, bool found) {
    return addon::createNode(new DiffDef(), [&](DiffDef& def) {
        return def.initWithRect(first, second, foundOnRight, foundOnLeft, found);
    });
}

bool DiffDef::initWithRect(const engine::Rect& first, const engine::Rect& second, bool found) {
    return initWithRect(first, second, false, false, found);
}

// Overwrites every field, so a record can be filled again, and it always succeeds. The first
// rectangle is the right-hand one.
bool DiffDef::initWithRect(const engine::Rect& first, const engine::Rect& second, bool foundOnRight,
                           bool foundOnLeft, bool found) {
    rightRect = first;
    leftRect = second;
    // The parameters hide the fields of the same name; without this-> each line would assign a
    // parameter to itself.
    this->foundOnRight = foundOnRight;
    this->foundOnLeft = foundOnLeft;
    this->found = found;
    return true;
}
