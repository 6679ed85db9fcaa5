// DrawRect: outlines of the found differences.
#include "Classes/play/DrawRect.h"

#include "Classes/data/DiffDef.h"
#include "addon/CreateNode.h"
#include "engine/nodes/primitives/Primitives.h"

// Draws from the shared list of records on each call, so a difference marked as found elsewhere
// gets its outline without this node being told. versusColours chooses between one red for every
// find and a colour by the side that found it; drawPoly then turns each rectangle into a closed
// line through its four corners.
DrawRect* DrawRect::create() { return addon::createNode(new DrawRect()); }

void DrawRect::draw(engine::DrawList& list, const engine::AffineTransform& nodeToWorld) {
    if (!markedDiffs) return;
    for (const auto& item : *markedDiffs) {
        const auto* diff = dynamic_cast<const DiffDef*>(item.get());
        // Entries of another kind are passed over, as are differences not yet found.
        if (!diff || !diff->found) continue;
        if (!versusColours) {
            drawPoly(list, nodeToWorld, diff->rightRect, 255, 0, 0);
            drawPoly(list, nodeToWorld, diff->leftRect, 255, 0, 0);
            continue;
        }
        // The two sides are tested separately: with both flags set the red outline is drawn after
        // the blue one, and with neither set a found difference gets no outline in Vs.
        if (diff->foundOnRight) {
            drawPoly(list, nodeToWorld, diff->rightRect, 0, 0, 255);
            drawPoly(list, nodeToWorld, diff->leftRect, 0, 0, 255);
        }
        if (diff->foundOnLeft) {
            drawPoly(list, nodeToWorld, diff->rightRect, 255, 0, 0);
            drawPoly(list, nodeToWorld, diff->leftRect, 255, 0, 0);
        }
    }
}

void DrawRect::drawPoly(engine::DrawList& list, const engine::AffineTransform& nodeToWorld, const engine::Rect& rect,
                        uint8_t r, uint8_t g, uint8_t b) {
    const engine::Vec2 corners[] = {{rect.minX(), rect.maxY()},
                                    {rect.maxX(), rect.maxY()},
                                    {rect.maxX(), rect.minY()},
                                    {rect.minX(), rect.minY()}};
    engine::drawPoly(list, nodeToWorld, corners, 4, true, kLineWidth, engine::Color4B{r, g, b, 255});
}
