/*
 * Scales number labels down to the width they are given and works out how wide that is. A caller
 * usually measures with roomBetween, then passes the result to one of the fitting functions. The
 * measurement depends on the label's position and anchor, so both must be set first.
 */
#include "Classes/common/NumberFit.h"

#include <algorithm>
#include <limits>

#include "addon/kinds/CKNumberLabel.h"

float showNumberIn(CKNumberLabel& label, int number, float room, float scale) {
    label.setNumber(number);
    return fitNumberIn(label, room, scale);
}

float fitNumberIn(CKNumberLabel& label, float room, float scale) {
    const float width = label.contentSize().width;
    // The width is the unscaled one, so repeated calls do not shrink the label further: 200 points
    // in a room of 150 give 0.75 each time. With no room the asked scale stays, since a scale of 0
    // would hide the number.
    if (width * scale > room && room > 0) scale = room / width;
    label.setScale(scale);
    return scale;
}

float roomBetween(const engine::Node& label, float minX, float maxX) {
    const float anchor = label.anchorPoint().x;
    float x = label.position().x;
    // Here the position names the left edge, so the anchor point lies a share of the width further
    // right.
    if (label.ignoresAnchorForPosition()) x += anchor * label.contentSize().width;
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    // An anchor at an end has nothing on that side, and the unbounded value also avoids dividing
    // by zero. Anchored at 0.5 and x 300 between 0 and 1000, the sides allow 600 and 1400, so the
    // room is 600.
    const float leftward = anchor > 0 ? (x - minX) / anchor : kUnbounded;
    const float rightward = anchor < 1 ? (maxX - x) / (1 - anchor) : kUnbounded;
    return std::max(0.0f, std::min(leftward, rightward));
}

void scaleAboutMiddleLine(engine::Node& label) {
    label.setAnchorPoint({0, 0.5f});
    label.setIgnoresAnchorForPosition(true);
}
