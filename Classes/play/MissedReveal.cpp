// MissedReveal: outlines of the differences a pair's end left unfound.
#include "Classes/play/MissedReveal.h"

#include "addon/CreateNode.h"
#include "engine/nodes/primitives/Primitives.h"

namespace {

// Draws each rectangle it holds as a closed yellow line over a wider dark one, placed by the
// node's own transform.
constexpr engine::Color4B kEdge{70, 40, 0, 255};
constexpr engine::Color4B kMissed{255, 220, 0, 255};
constexpr float kEdgeWidth = 7.0f;
constexpr float kLineWidth = 3.8f;

void outline(engine::DrawList& list, const engine::AffineTransform& nodeToWorld, const engine::Rect& rect, float width,
             engine::Color4B colour) {
    // The corners run round the rectangle in order, and the closing flag joins the last to the
    // first; another order would draw crossing lines.
    const engine::Vec2 corners[] = {{rect.minX(), rect.maxY()},
                                    {rect.maxX(), rect.maxY()},
                                    {rect.maxX(), rect.minY()},
                                    {rect.minX(), rect.minY()}};
    engine::drawPoly(list, nodeToWorld, corners, 4, true, width, colour);
}

}  // namespace

MissedReveal* MissedReveal::create(std::vector<engine::Rect> outlines) {
    MissedReveal* reveal = addon::createNode(new MissedReveal());
    if (reveal) reveal->outlines_ = std::move(outlines);
    return reveal;
}

void MissedReveal::draw(engine::DrawList& list, const engine::AffineTransform& nodeToWorld) {
    for (const engine::Rect& rect : outlines_) {
        // The dark line goes first, as the yellow one covers its middle: (7 - 3.8) / 2 leaves 1.6
        // of edge showing on either side.
        outline(list, nodeToWorld, rect, kEdgeWidth, kEdge);
        outline(list, nodeToWorld, rect, kLineWidth, kMissed);
    }
}
