// The screens follow the window's shape: when the design size changes (a
// window dragged or made fullscreen, a browser viewport, a phone surface), the
// running scene lays itself out again at once. Every described node takes its
// described position again for the new size; then each screen or panel that
// places pieces in code (a ShapeFollower) places them again. The play scene
// keeps its own listener (the level goes on as it was).
#pragma once

namespace engine {
class Node;
}

class ShapeFollower {
public:
    // Places the pieces this screen or panel put in code, for the window's size now.
    virtual void followNewShape() = 0;

protected:
    ~ShapeFollower() = default;
};

// Starts listening for new design sizes; once, at start-up.
void followWindowShapes();
// What the listener does to the running scene (for tests and the start-up).
void layOutAgain(engine::Node& scene);
