// MissedReveal: at the end of a pair that was not cleared, the differences
// still unfound outlined on both pictures in yellow with a dark edge (found
// ones are red, and the Vs players' red and blue), for a moment before play
// moves on. It shows; the play scene decides how long and what comes next.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class MissedReveal : public engine::Node {
public:
    // The seconds the reveal stays when no tap skips it.
    static constexpr float kSeconds = 1.5f;

    // `outlines`: the rectangles to outline, in the parent's space (each
    // missed difference once on each picture).
    static MissedReveal* create(std::vector<engine::Rect> outlines);
    void draw(engine::DrawList& list, const engine::AffineTransform& nodeToWorld) override;
    const std::vector<engine::Rect>& outlines() const { return outlines_; }
    // The same differences where they stand now (the pictures moved).
    void setOutlines(std::vector<engine::Rect> outlines) { outlines_ = std::move(outlines); }

protected:
    MissedReveal() = default;

private:
    std::vector<engine::Rect> outlines_;
};
