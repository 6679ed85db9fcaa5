// Counters that always show their whole number: a number label whose digits
// would run out of their room shrinks into it, and shows at its described
// scale whenever it fits. Every screen's counters (coins, counts, prices,
// points) go through here, so a value as long as an int stays in its box.
#pragma once

class CKNumberLabel;
namespace engine {
class Node;
}

// Shows `number` on `label` at `scale`, or smaller where its digits would be
// wider than `room` points. Returns the scale it took.
float showNumberIn(CKNumberLabel& label, int number, float room, float scale = 1);
// The same for the number the label shows now, when its room has changed.
float fitNumberIn(CKNumberLabel& label, float room, float scale = 1);
// The width, in points, a label has between `minX` and `maxX` (x in its
// parent) as it stands: a label anchored at its left has what lies right of
// it, one anchored at its middle twice the nearer side.
float roomBetween(const engine::Node& label, float minX, float maxX);
// A label placed by its bottom-left corner that scales about its left middle:
// at full size it stands exactly where it stood, and a shrunk number (or a
// pulse) keeps the middle line of the full-size one.
void scaleAboutMiddleLine(engine::Node& label);
