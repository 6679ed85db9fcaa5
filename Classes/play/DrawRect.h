// DrawRect: the play scene's mark layer, which outlines every found difference
// of the current pair on both pictures, redrawn every frame: red, or in Vs
// blue for the right-hand player's finds and red for the left-hand player's.
#pragma once

#include "engine/core/Value.h"
#include "engine/scene/Node.h"

class DrawRect : public engine::Node {
public:
    static constexpr float kLineWidth = 3.8f;

    static DrawRect* create();

    // The current pair's DiffDef records; the play scene hands over each new pair's list.
    void setMarkedDiffs(engine::Array* diffs) { markedDiffs = diffs; }
    void draw(engine::DrawList& list, const engine::AffineTransform& nodeToWorld) override;
    // A closed outline of `rect` with line width 3.8 in the colour (r, g, b), opaque.
    static void drawPoly(engine::DrawList& list, const engine::AffineTransform& nodeToWorld, const engine::Rect& rect,
                         uint8_t r, uint8_t g, uint8_t b);

    engine::RefPtr<engine::Array> markedDiffs;
    bool versusColours = false;

protected:
    DrawRect() = default;
};
