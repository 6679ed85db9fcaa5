// Creating and filling difference records.
#include "Classes/data/DiffDef.h"

DiffDef* DiffDef::defWithRect(const engine::Rect& first, const engine::Rect& second, bool found) {
    return defWithRect(first, second, false, false, found);
}

DiffDef* DiffDef::defWithRect(const engine::Rect& first, const engine::Rect& second, bool foundOnRight,
                              bool foundOnLeft, bool found) {
    auto* def = new DiffDef();
    if (!def->initWithRect(first, second, foundOnRight, foundOnLeft, found)) {
        def->release();
        return nullptr;
    }
    return static_cast<DiffDef*>(def->autorelease());
}

bool DiffDef::initWithRect(const engine::Rect& first, const engine::Rect& second, bool found) {
    return initWithRect(first, second, false, false, found);
}

bool DiffDef::initWithRect(const engine::Rect& first, const engine::Rect& second, bool foundOnRight,
                           bool foundOnLeft, bool found) {
    rightRect = first;
    leftRect = second;
    this->foundOnRight = foundOnRight;
    this->foundOnLeft = foundOnLeft;
    this->found = found;
    return true;
}
