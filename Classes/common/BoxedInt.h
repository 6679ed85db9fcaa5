// A reference-counted int, so that lists of numbers can live in the engine's
// object containers (the play scene's drawn difference numbers, for example).
#pragma once

#include "engine/core/Ref.h"

class BoxedInt : public engine::Ref {
public:
    explicit BoxedInt(int value) : value_(value) {}
    // A new autoreleased box holding `value`.
    static BoxedInt* create(int value) { return engine::createAutoreleased<BoxedInt>(value); }

    int id() const { return value_; }

private:
    int value_;
};
