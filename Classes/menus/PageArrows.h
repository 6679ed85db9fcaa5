// PageArrows: a left and a right arrow button beside a paged screen's swipe
// hint, turning the page one step as a swipe does, for players who read the
// card under their finger as the only thing to tap.
#pragma once

#include <functional>

#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Node.h"

class PageArrows {
public:
    static constexpr const char* kHintPicture = "swipehint.png";
    static constexpr const char* kLeftPicture = "pageLeft.png";
    static constexpr const char* kRightPicture = "pageRight.png";

    // Adds both buttons in a menu of their own on `screen`, either side of its
    // hint (the child showing the hint picture; the bottom centre without one).
    // `turn` gets -1 for the left arrow, +1 for the right.
    void build(engine::Node& screen, std::function<void(int step)> turn);
    // Places both buttons beside the hint where it stands now (the window changed shape).
    void place(const engine::Node& screen);

    engine::MenuItem* left = nullptr;   // null without its picture
    engine::MenuItem* right = nullptr;
};
